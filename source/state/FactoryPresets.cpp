/*
 * Builds the twelve factory presets once, in a function-local static array filled on the first
 * call, and hands them out by reference. Each preset lists its bands through staticBand or
 * dynamicBand, which differ only in whether makeDynamic is applied on top of makeActiveBand. find
 * scans that array for a name, and getParameterValues gives the fixed host parameter values that
 * go with every preset.
 */
#include "FactoryPresets.h"

namespace
{
    // Short aliases keep each row of the table readable.
    constexpr auto Bell = BandType::Bell;
    constexpr auto LowShelf = BandType::LowShelf;
    constexpr auto HighShelf = BandType::HighShelf;
    constexpr auto HighPass = BandType::HighPass;

    /** A static band keeps the default dynamic settings, ready for when the user switches it over. */
    BandSettings staticBand (BandType type, float frequency, float gain, float q)
    {
        return makeActiveBand (type, frequency, gain, q);
    }

    // Arguments follow the table's order: the four static values, then threshold, range, attack
    // and release, passed to makeDynamic unchanged.
    BandSettings dynamicBand (BandType type, float frequency, float gain, float q,
                              float threshold, float range, float attack, float release)
    {
        return makeDynamic (makeActiveBand (type, frequency, gain, q), threshold, range, attack, release);
    }
} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A list longer than numPresets does not compile. Example: Weight + Air is a 90 Hz low shelf at
// +1.6 dB, a 2800 Hz bell at -1.1 dB made dynamic with a -27 dB threshold, -2.8 dB range, 10 ms
// attack and 95 ms release, then a 12 kHz high shelf at +1.8 dB. Every high-pass band is given 0
// dB gain.
const std::array<FactoryPresets::Preset, FactoryPresets::numPresets>& FactoryPresets::getPresets()
{
    // type, frequency (Hz), gain (dB), quality; then for a dynamic band threshold (dB), range (dB),
    // attack (ms) and release (ms)
    // clang-format off
    static const std::array<Preset, numPresets> presets { {
        { "Blank Canvas", {
            staticBand (Bell, 1000.0f, 0.0f, 1.0f) } },
        { "Weight + Air", {
            staticBand (LowShelf, 90.0f, 1.6f, 0.72f),
            dynamicBand (Bell, 2800.0f, -1.1f, 1.45f, -27.0f, -2.8f, 10.0f, 95.0f),
            staticBand (HighShelf, 12000.0f, 1.8f, 0.68f) } },
        { "Surgical Control", {
            staticBand (HighPass, 95.0f, 0.0f, 0.82f),
            dynamicBand (Bell, 320.0f, -2.4f, 3.0f, -31.0f, -4.2f, 9.0f, 105.0f),
            dynamicBand (Bell, 4100.0f, -2.3f, 3.2f, -29.0f, -5.5f, 4.0f, 80.0f) } },
        { "Vocal Tuck", {
            staticBand (HighPass, 120.0f, 0.0f, 0.78f),
            staticBand (Bell, 360.0f, -1.4f, 1.15f),
            dynamicBand (Bell, 2900.0f, -2.0f, 2.3f, -29.0f, -3.5f, 4.0f, 75.0f),
            staticBand (HighShelf, 12500.0f, 1.3f, 0.68f) } },
        { "Punch Shelf", {
            staticBand (HighPass, 60.0f, 0.0f, 0.85f),
            dynamicBand (LowShelf, 90.0f, 2.4f, 0.8f, -24.0f, -2.3f, 14.0f, 150.0f),
            staticBand (Bell, 1800.0f, 1.0f, 0.95f) } },
        { "De-Harsh Dynamic", {
            dynamicBand (Bell, 6800.0f, -1.0f, 2.2f, -31.0f, -6.0f, 2.5f, 60.0f),
            dynamicBand (Bell, 10500.0f, -0.8f, 2.0f, -33.0f, -4.5f, 1.8f, 55.0f),
            staticBand (HighShelf, 12500.0f, 0.8f, 0.7f) } },
        { "Master Polish", {
            staticBand (LowShelf, 80.0f, 1.0f, 0.75f),
            dynamicBand (Bell, 300.0f, -1.0f, 1.1f, -30.0f, -2.5f, 14.0f, 130.0f),
            dynamicBand (Bell, 3200.0f, -0.8f, 1.9f, -28.0f, -2.2f, 6.0f, 85.0f),
            staticBand (HighShelf, 14500.0f, 1.2f, 0.62f) } },
        { "Low-End Control", {
            staticBand (HighPass, 35.0f, 0.0f, 0.78f),
            dynamicBand (Bell, 75.0f, -1.1f, 1.15f, -27.0f, -3.0f, 18.0f, 180.0f),
            dynamicBand (Bell, 220.0f, -1.4f, 1.45f, -30.0f, -3.2f, 12.0f, 130.0f),
            staticBand (Bell, 2800.0f, 0.8f, 0.9f) } },
        { "Presence Lift", {
            staticBand (HighPass, 140.0f, 0.0f, 0.8f),
            dynamicBand (Bell, 2100.0f, -0.8f, 1.5f, -28.0f, -2.2f, 7.0f, 90.0f),
            staticBand (Bell, 4300.0f, 1.6f, 1.05f),
            staticBand (HighShelf, 11800.0f, 0.9f, 0.7f) } },
        { "Air Tamer", {
            staticBand (Bell, 4200.0f, -0.8f, 1.5f),
            dynamicBand (Bell, 8300.0f, -1.1f, 2.5f, -31.0f, -5.0f, 2.0f, 58.0f),
            staticBand (HighShelf, 14500.0f, 1.0f, 0.62f) } },
        { "Acoustic Gloss", {
            staticBand (HighPass, 85.0f, 0.0f, 0.8f),
            staticBand (Bell, 240.0f, -1.0f, 1.2f),
            staticBand (Bell, 3200.0f, 1.1f, 1.0f),
            dynamicBand (Bell, 8700.0f, -0.9f, 2.1f, -30.0f, -3.2f, 3.0f, 65.0f),
            staticBand (HighShelf, 13500.0f, 1.5f, 0.65f) } },
        { "Kick Tightener", {
            staticBand (HighPass, 28.0f, 0.0f, 0.75f),
            staticBand (Bell, 62.0f, 1.4f, 0.95f),
            dynamicBand (Bell, 245.0f, -2.0f, 1.6f, -26.0f, -4.0f, 8.0f, 105.0f),
            staticBand (Bell, 3300.0f, 1.1f, 1.1f) } },
    } };
    // clang-format on

    return presets;
}

// A linear scan in menu order: the first exact match wins, and the pointer refers into the static
// table, so it stays valid for the program's life. An empty or unknown name gives nullptr.
const FactoryPresets::Preset* FactoryPresets::find (const juce::String& name)
{
    for (const auto& preset : getPresets())
        if (name == preset.name)
            return &preset;

    return nullptr;
}

// Built once on the first call, like the preset table. Preset holds only a name and bands, so
// these values are the same for every factory preset.
const std::array<FactoryPresets::ParameterValue, 4>& FactoryPresets::getParameterValues()
{
    static const std::array<ParameterValue, 4> values { {
        { "power", 1.0f },
        { "mix", 100.0f },
        { "output", 0.0f },
        { "defaultMode", 0.0f },
    } };

    return values;
}
