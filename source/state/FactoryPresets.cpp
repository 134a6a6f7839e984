#include "FactoryPresets.h"

namespace
{
    constexpr auto Bell = BandType::Bell;
    constexpr auto LowShelf = BandType::LowShelf;
    constexpr auto HighShelf = BandType::HighShelf;
    constexpr auto HighPass = BandType::HighPass;
    constexpr auto Static = BandMode::Static;
    constexpr auto Dynamic = BandMode::Dynamic;

    BandSettings band (BandType type, BandMode mode, float frequency, float gain, float q,
                       float threshold, float range, float attack, float release)
    {
        return { true, frequency, gain, q, type, mode, threshold, range, attack, release };
    }
} // namespace

const std::array<FactoryPresets::Preset, FactoryPresets::numPresets>& FactoryPresets::getPresets()
{
    // type, mode, frequency (Hz), gain (dB), quality, threshold (dB), range (dB), attack (ms), release (ms)
    // clang-format off
    static const std::array<Preset, numPresets> presets { {
        { "Blank Canvas", {
            band (Bell, Static, 1000.0f, 0.0f, 1.0f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Weight + Air", {
            band (LowShelf, Static, 90.0f, 1.6f, 0.72f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 2800.0f, -1.1f, 1.45f, -27.0f, -2.8f, 10.0f, 95.0f),
            band (HighShelf, Static, 12000.0f, 1.8f, 0.68f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Surgical Control", {
            band (HighPass, Static, 95.0f, 0.0f, 0.82f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 320.0f, -2.4f, 3.0f, -31.0f, -4.2f, 9.0f, 105.0f),
            band (Bell, Dynamic, 4100.0f, -2.3f, 3.2f, -29.0f, -5.5f, 4.0f, 80.0f) } },
        { "Vocal Tuck", {
            band (HighPass, Static, 120.0f, 0.0f, 0.78f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Static, 360.0f, -1.4f, 1.15f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 2900.0f, -2.0f, 2.3f, -29.0f, -3.5f, 4.0f, 75.0f),
            band (HighShelf, Static, 12500.0f, 1.3f, 0.68f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Punch Shelf", {
            band (HighPass, Static, 60.0f, 0.0f, 0.85f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (LowShelf, Dynamic, 90.0f, 2.4f, 0.8f, -24.0f, -2.3f, 14.0f, 150.0f),
            band (Bell, Static, 1800.0f, 1.0f, 0.95f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "De-Harsh Dynamic", {
            band (Bell, Dynamic, 6800.0f, -1.0f, 2.2f, -31.0f, -6.0f, 2.5f, 60.0f),
            band (Bell, Dynamic, 10500.0f, -0.8f, 2.0f, -33.0f, -4.5f, 1.8f, 55.0f),
            band (HighShelf, Static, 12500.0f, 0.8f, 0.7f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Master Polish", {
            band (LowShelf, Static, 80.0f, 1.0f, 0.75f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 300.0f, -1.0f, 1.1f, -30.0f, -2.5f, 14.0f, 130.0f),
            band (Bell, Dynamic, 3200.0f, -0.8f, 1.9f, -28.0f, -2.2f, 6.0f, 85.0f),
            band (HighShelf, Static, 14500.0f, 1.2f, 0.62f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Low-End Control", {
            band (HighPass, Static, 35.0f, 0.0f, 0.78f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 75.0f, -1.1f, 1.15f, -27.0f, -3.0f, 18.0f, 180.0f),
            band (Bell, Dynamic, 220.0f, -1.4f, 1.45f, -30.0f, -3.2f, 12.0f, 130.0f),
            band (Bell, Static, 2800.0f, 0.8f, 0.9f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Presence Lift", {
            band (HighPass, Static, 140.0f, 0.0f, 0.8f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 2100.0f, -0.8f, 1.5f, -28.0f, -2.2f, 7.0f, 90.0f),
            band (Bell, Static, 4300.0f, 1.6f, 1.05f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (HighShelf, Static, 11800.0f, 0.9f, 0.7f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Air Tamer", {
            band (Bell, Static, 4200.0f, -0.8f, 1.5f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 8300.0f, -1.1f, 2.5f, -31.0f, -5.0f, 2.0f, 58.0f),
            band (HighShelf, Static, 14500.0f, 1.0f, 0.62f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Acoustic Gloss", {
            band (HighPass, Static, 85.0f, 0.0f, 0.8f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Static, 240.0f, -1.0f, 1.2f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Static, 3200.0f, 1.1f, 1.0f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 8700.0f, -0.9f, 2.1f, -30.0f, -3.2f, 3.0f, 65.0f),
            band (HighShelf, Static, 13500.0f, 1.5f, 0.65f, -24.0f, -6.0f, 15.0f, 140.0f) } },
        { "Kick Tightener", {
            band (HighPass, Static, 28.0f, 0.0f, 0.75f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Static, 62.0f, 1.4f, 0.95f, -24.0f, -6.0f, 15.0f, 140.0f),
            band (Bell, Dynamic, 245.0f, -2.0f, 1.6f, -26.0f, -4.0f, 8.0f, 105.0f),
            band (Bell, Static, 3300.0f, 1.1f, 1.1f, -24.0f, -6.0f, 15.0f, 140.0f) } },
    } };
    // clang-format on

    return presets;
}

const FactoryPresets::Preset* FactoryPresets::find (const juce::String& name)
{
    for (const auto& preset : getPresets())
        if (name == preset.name)
            return &preset;

    return nullptr;
}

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
