#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The four host parameters: IDs, names, ranges and defaults in one place. */
namespace Parameters
{
    inline constexpr const char* power = "power";
    inline constexpr const char* defaultMode = "defaultMode";
    inline constexpr const char* mix = "mix";
    inline constexpr const char* output = "output";

    inline constexpr std::array<const char*, 4> allIds { power, defaultMode, mix, output };

    juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
} // namespace Parameters
