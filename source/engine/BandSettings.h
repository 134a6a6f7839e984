#pragma once

#include "DetectorSource.h"
#include "PassSlope.h"
#include "StereoPlacement.h"

#include <array>

/** The band record shared by the audio path, the state, the presets and the editor. Its fields
    are described, one row each, in `kBandFields` (BandFields.h), which every place that lists them
    follows.
*/
enum class BandType : int
{
    Bell = 0,
    LowShelf = 1,
    HighShelf = 2,
    HighPass = 3,
    LowPass = 4,
    Notch = 5
};

enum class BandMode : int
{
    Static = 0,
    Dynamic = 1
};

constexpr int kNumBandSlots = 10;
constexpr int kNumBandTypes = 6;

/** Every band type, in the order of their numbers. */
constexpr std::array<BandType, kNumBandTypes> kBandTypes { BandType::Bell, BandType::LowShelf, BandType::HighShelf,
                                                           BandType::HighPass, BandType::LowPass, BandType::Notch };

struct BandSettings
{
    bool active = false;
    float frequency = 1000.0f;
    float gain = 0.0f;
    float q = 1.0f;
    BandType type = BandType::Bell;
    BandMode mode = BandMode::Static;
    float threshold = -24.0f;
    float range = -6.0f;
    float attack = 15.0f;
    float release = 140.0f;

    /** Switched off but kept: the band keeps its slot and its settings and is not processed. */
    bool bypassed = false;
    BandPlacement placement = BandPlacement::Stereo;
    PassSlope slope = PassSlope::db12; // High-pass and Low-pass only
    DetectorSource detectorSource = DetectorSource::thisTrack;
};

bool operator== (const BandSettings& a, const BandSettings& b) noexcept;
inline bool operator!= (const BandSettings& a, const BandSettings& b) noexcept { return ! (a == b); }

/** A band as the editor reads it: the stored record plus its live dynamic readouts. */
struct BandReadout
{
    BandSettings settings;
    float dynamicGainDb = 0.0f;
    float detectorLevelDb = -72.0f;
};

struct BandLimit
{
    float minimum, maximum;

    float clamp (float value) const noexcept
    {
        // Written out rather than std::clamp so NaN lands on the lower limit instead of passing through.
        if (! (value >= minimum))
            return minimum;

        return value > maximum ? maximum : value;
    }
};

constexpr float kDetectorFloorDb = -72.0f;

inline const BandSettings kDefaultBand {};

/** kDefaultBand switched on: the neutral band of a fresh instance. */
BandSettings makeDefaultActiveBand() noexcept;

/** A band switched on with this shape; every other field keeps its default. */
BandSettings makeActiveBand (BandType type, float frequency, float gain = 0.0f, float q = 1.0f) noexcept;

/** The band made dynamic, with these detector settings. */
BandSettings makeDynamic (BandSettings band, float threshold, float range, float attack, float release) noexcept;

/** The type a band is processed as: Low Shelf to Notch stay as they are, anything else is a Bell. */
BandType sanitiseBandType (BandType type) noexcept;

/** True for the types whose response ignores the band's gain and which are always static. */
bool isPassFilterType (BandType type) noexcept;

/** Where a band type or mode is kept as a number (the state file, a component property): any
    number but 1 to 5 reads as a Bell, and any mode but 1 as Static.
*/
BandType bandTypeFromInt (int type) noexcept;
BandMode bandModeFromInt (int mode) noexcept;

/** A copy with every limit applied; High-pass and Low-pass bands get gain 0 and Static mode. */
BandSettings sanitiseBand (const BandSettings& settings) noexcept;

/** "Bell", "Low Shelf", ...; the editor's texts, indexed by BandType. */
inline constexpr std::array<const char*, kNumBandTypes> kBandTypeNames { "Bell", "Low Shelf", "High Shelf", "High-pass", "Low-pass", "Notch" };
inline constexpr std::array<const char*, 2> kBandModeNames { "Static", "Dynamic" };

/** The editor's text for a type; a type outside the six reads "Bell", as it is processed. */
const char* getBandTypeName (BandType type) noexcept;
