#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What a render sets on the plug-in before the first block: a state block (from a factory preset
    or a user preset file) and then individual host parameters.
*/
struct RenderSettings
{
    struct ParameterValue
    {
        juce::String id;
        float plainValue = 0.0f;
    };

    juce::MemoryBlock state;
    juce::String stateSource;
    std::vector<ParameterValue> parameters;

    /** Each returns an empty string on success, else the error to print. */
    juce::String useFactoryPreset (const juce::String& name);
    juce::String usePresetFile (const juce::File& file);
    juce::String addParameter (const juce::String& assignment);

    /** Hands the state, then the parameters, to a hosted instance; returns an error or empty. */
    juce::String applyTo (juce::AudioPluginInstance& instance) const;
};
