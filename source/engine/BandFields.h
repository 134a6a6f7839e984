#pragma once

#include "BandSettings.h"
#include "BandValueText.h"

#include <array>

/** The fields of a band as data: one row per field of `BandSettings`, in the order of the struct.
    Everything that lists a band's fields goes through this table: sanitising and comparing a band,
    publishing it to the audio thread, the state tree, the knobs. A new field is the member in
    `BandSettings`, one row here, and the control that edits it.
*/
enum class BandFieldId
{
    active,
    frequency,
    gain,
    q,
    type,
    mode,
    threshold,
    range,
    attack,
    release,
    bypassed,
    placement,
    slope,
    detectorSource
};

constexpr int kNumBandFields = 14;

enum class BandFieldKind
{
    toggle,    // on or off, held as 0 or 1
    choice,    // one of `choices`, held as its index
    continuous // a number, clamped into `limit` whenever a band is stored
};

/** How a field is written into a band's node of the state tree. The fields that version 1.1.1
    saved are written always, as every state it saved holds them; a field added later is written
    only where it differs from its default, so a state that uses none of the newer fields is saved
    byte for byte as 1.1.1 saved it, and still loads there. Absent always reads as the default.
*/
enum class BandFieldSaving
{
    always,
    unlessDefault
};

struct BandField
{
    BandFieldId id;
    const char* key;  // the attribute in the state tree; the host parameter ID ends with it
    const char* name; // "Frequency": the knob's title, and the host's "Band 3 Frequency"
    BandFieldKind kind;
    BandLimit limit;            // continuous: the limits applied on store; a choice: 0 to its last index
    const char* const* choices; // the names of a choice, in the order of their numbers
    const char* unit;           // "Hz", "dB", "ms", or empty
    double step;                // the finest step of a knob or a host parameter; a double, as a knob snaps in doubles
    float skewMidPoint;         // the value at the middle of a knob's travel; 0 for a linear knob
    BandFieldSaving saving;

    /** The field of a band as a number. */
    float (*get) (const BandSettings&) noexcept;

    /** Sets the field from a number. A toggle is on from 0.5; a choice reads any number that names
        none of its entries as the first, as the state always has. */
    void (*set) (BandSettings&, float) noexcept;

    juce::String (*valueToText) (double);        // nullptr for a toggle or a choice
    double (*textToValue) (const juce::String&); // nullptr: the leading number, any unit ignored

    float getDefault() const noexcept { return get (kDefaultBand); }
    int getNumChoices() const noexcept { return kind == BandFieldKind::choice ? (int) limit.maximum + 1 : 0; }
};

namespace BandFieldAccess
{
    template <float BandSettings::*member>
    constexpr float getFloat (const BandSettings& band) noexcept
    {
        return band.*member;
    }

    template <float BandSettings::*member>
    constexpr void setFloat (BandSettings& band, float value) noexcept
    {
        band.*member = value;
    }

    template <bool BandSettings::*member>
    constexpr float getToggle (const BandSettings& band) noexcept
    {
        return band.*member ? 1.0f : 0.0f;
    }

    template <bool BandSettings::*member>
    constexpr void setToggle (BandSettings& band, float value) noexcept
    {
        band.*member = value >= 0.5f;
    }

    constexpr float getType (const BandSettings& band) noexcept { return (float) static_cast<int> (band.type); }
    void setType (BandSettings& band, float value) noexcept;

    constexpr float getMode (const BandSettings& band) noexcept { return (float) static_cast<int> (band.mode); }
    void setMode (BandSettings& band, float value) noexcept;

    constexpr float getPlacement (const BandSettings& band) noexcept { return (float) static_cast<int> (band.placement); }
    void setPlacement (BandSettings& band, float value) noexcept;

    constexpr float getSlope (const BandSettings& band) noexcept { return (float) static_cast<int> (band.slope); }
    void setSlope (BandSettings& band, float value) noexcept;

    constexpr float getDetectorSource (const BandSettings& band) noexcept { return (float) static_cast<int> (band.detectorSource); }
    void setDetectorSource (BandSettings& band, float value) noexcept;
} // namespace BandFieldAccess

// clang-format off
inline constexpr std::array<BandField, kNumBandFields> kBandFields { {
    //  id                        key          name         kind                      limit                 choices            unit   step    skew     saving
    { BandFieldId::active,    "active",    "Active",    BandFieldKind::toggle,     { 0.0f, 1.0f },       nullptr,           "",    1.0,    0.0f,    BandFieldSaving::always,
      BandFieldAccess::getToggle<&BandSettings::active>, BandFieldAccess::setToggle<&BandSettings::active>, nullptr, nullptr },
    { BandFieldId::frequency, "frequency", "Frequency", BandFieldKind::continuous, { 20.0f, 20000.0f },  nullptr,           "Hz",  0.01,   1000.0f, BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::frequency>, BandFieldAccess::setFloat<&BandSettings::frequency>, BandValueText::frequencyToText, BandValueText::frequencyFromText },
    { BandFieldId::gain,      "gain",      "Gain",      BandFieldKind::continuous, { -18.0f, 18.0f },    nullptr,           "dB",  0.01,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::gain>, BandFieldAccess::setFloat<&BandSettings::gain>, BandValueText::decibelsToText, nullptr },
    { BandFieldId::q,         "q",         "Q",         BandFieldKind::continuous, { 0.2f, 12.0f },      nullptr,           "",    0.001,  2.0f,    BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::q>, BandFieldAccess::setFloat<&BandSettings::q>, BandValueText::qToText, nullptr },
    { BandFieldId::type,      "type",      "Type",      BandFieldKind::choice,     { 0.0f, 5.0f },       kBandTypeNames.data(), "", 1.0,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getType, BandFieldAccess::setType, nullptr, nullptr },
    { BandFieldId::mode,      "mode",      "Mode",      BandFieldKind::choice,     { 0.0f, 1.0f },       kBandModeNames.data(), "", 1.0,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getMode, BandFieldAccess::setMode, nullptr, nullptr },
    { BandFieldId::threshold, "threshold", "Threshold", BandFieldKind::continuous, { -60.0f, 0.0f },     nullptr,           "dB",  0.01,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::threshold>, BandFieldAccess::setFloat<&BandSettings::threshold>, BandValueText::decibelsToText, nullptr },
    { BandFieldId::range,     "range",     "Range",     BandFieldKind::continuous, { -18.0f, 18.0f },    nullptr,           "dB",  0.01,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::range>, BandFieldAccess::setFloat<&BandSettings::range>, BandValueText::decibelsToText, nullptr },
    { BandFieldId::attack,    "attack",    "Attack",    BandFieldKind::continuous, { 1.0f, 250.0f },     nullptr,           "ms",  0.01,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::attack>, BandFieldAccess::setFloat<&BandSettings::attack>, BandValueText::millisecondsToText, nullptr },
    { BandFieldId::release,   "release",   "Release",   BandFieldKind::continuous, { 5.0f, 900.0f },     nullptr,           "ms",  0.01,   0.0f,    BandFieldSaving::always,
      BandFieldAccess::getFloat<&BandSettings::release>, BandFieldAccess::setFloat<&BandSettings::release>, BandValueText::millisecondsToText, nullptr },
    { BandFieldId::bypassed,  "bypass",    "Bypass",    BandFieldKind::toggle,     { 0.0f, 1.0f },       nullptr,           "",    1.0,    0.0f,    BandFieldSaving::unlessDefault,
      BandFieldAccess::getToggle<&BandSettings::bypassed>, BandFieldAccess::setToggle<&BandSettings::bypassed>, nullptr, nullptr },
    { BandFieldId::placement, "placement", "Placement", BandFieldKind::choice,     { 0.0f, 4.0f },       kBandPlacementNames.data(), "", 1.0, 0.0f, BandFieldSaving::unlessDefault,
      BandFieldAccess::getPlacement, BandFieldAccess::setPlacement, nullptr, nullptr },
    { BandFieldId::slope,     "slope",     "Slope",     BandFieldKind::choice,     { 0.0f, 3.0f },       kPassSlopeNames.data(), "", 1.0, 0.0f, BandFieldSaving::unlessDefault,
      BandFieldAccess::getSlope, BandFieldAccess::setSlope, nullptr, nullptr },
    { BandFieldId::detectorSource, "detectorSource", "Detector Source", BandFieldKind::choice, { 0.0f, 1.0f }, kDetectorSourceNames.data(), "", 1.0, 0.0f, BandFieldSaving::unlessDefault,
      BandFieldAccess::getDetectorSource, BandFieldAccess::setDetectorSource, nullptr, nullptr },
} };
// clang-format on

/** The row of a field. */
constexpr const BandField& getBandField (BandFieldId id) noexcept
{
    return kBandFields[(size_t) id];
}

namespace BandFieldChecks
{
    constexpr bool rowsFollowTheirIds()
    {
        for (size_t i = 0; i < kBandFields.size(); ++i)
            if ((size_t) kBandFields[i].id != i)
                return false;

        return true;
    }

    static_assert (rowsFollowTheirIds(), "kBandFields must list the fields in the order of BandFieldId");
} // namespace BandFieldChecks
