#pragma once

#include "engine/BandSettings.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** The twelve built-in presets: bands added in order to an emptied band model, with the host
    parameters reset to fixed values.
*/
namespace FactoryPresets
{
    struct Preset
    {
        const char* name;
        std::vector<BandSettings> bands;
    };

    struct ParameterValue
    {
        const char* id;
        float plainValue;
    };

    constexpr int numPresets = 12;

    /** In menu order. */
    const std::array<Preset, numPresets>& getPresets();

    /** The preset whose name matches exactly (case-sensitive), or nullptr. */
    const Preset* find (const juce::String& name);

    /** Every factory preset sets these, in this order. */
    const std::array<ParameterValue, 4>& getParameterValues();
} // namespace FactoryPresets
