#pragma once

#include <array>

/** The band record shared by the audio path, the state, the presets and the editor.
    The field names double as the keys under which a band is saved.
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

struct BandSettings
{
    bool active = false;
    float frequency = 1000.0f;
    float gain = 0.0f;
    float q = 1.0f;
    int type = static_cast<int> (BandType::Bell);
    int mode = static_cast<int> (BandMode::Static);
    float threshold = -24.0f;
    float range = -6.0f;
    float attack = 15.0f;
    float release = 140.0f;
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

namespace BandLimits
{
    constexpr BandLimit frequency { 20.0f, 20000.0f };
    constexpr BandLimit gain { -18.0f, 18.0f };
    constexpr BandLimit q { 0.2f, 12.0f };
    constexpr BandLimit threshold { -60.0f, 0.0f };
    constexpr BandLimit range { -18.0f, 18.0f };
    constexpr BandLimit attack { 1.0f, 250.0f };
    constexpr BandLimit release { 5.0f, 900.0f };
} // namespace BandLimits

constexpr float kDetectorFloorDb = -72.0f;

inline const BandSettings kDefaultBand {};

/** kDefaultBand switched on: the neutral band of a fresh instance. */
BandSettings makeDefaultActiveBand() noexcept;

/** Types 1 to 5 stay as they are; any other number is processed as a Bell. */
int sanitiseBandType (int type) noexcept;

/** True for the types whose response ignores the band's gain and which are always static. */
bool isPassFilterType (int type) noexcept;

/** A copy with every limit applied; High-pass and Low-pass bands get gain 0 and Static mode. */
BandSettings sanitiseBand (const BandSettings& settings) noexcept;

/** "Bell", "Low Shelf", ...; the editor's texts, indexed by BandType. */
extern const std::array<const char*, kNumBandTypes> kBandTypeNames;
extern const std::array<const char*, 2> kBandModeNames;
