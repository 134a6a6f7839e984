/*
 * Builds the four global parameters in the fixed order hosts know them by. Mix runs from 0 to 100
 * with a default of 100, and output runs from -18 to 18 with a default of 0.
 */
#include "Parameters.h"

juce::AudioProcessorValueTreeState::ParameterLayout Parameters::createLayout()
{
    constexpr int versionHint = 1;

    return {
        std::make_unique<juce::AudioParameterBool> (juce::ParameterID { power, versionHint }, "Power", true),
        std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { defaultMode, versionHint }, "Default Mode", juce::StringArray { "Static", "Dynamic" }, 0),
        std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { mix, versionHint }, "Mix", juce::NormalisableRange<float> { 0.0f, 100.0f, 0.01f }, 100.0f),
        std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { output, versionHint }, "Output", juce::NormalisableRange<float> { -18.0f, 18.0f, 0.01f }, 0.0f),
    };
}
