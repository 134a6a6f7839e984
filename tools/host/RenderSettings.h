#pragma once

#include "CommandOptions.h"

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

    /** The state block of every factory preset, as a host hands them back. */
    static std::vector<juce::MemoryBlock> getFactoryPresetStates();

    /** The options that fill these settings from a command line, as render and snapshot take
        them: --factory NAME or --preset FILE (not both), then any number of --param ID=VALUE. */
    void addOptions (CommandOptions& options);

    /** Hands the state, then the parameters, to a hosted instance; returns an error or empty. */
    juce::String applyTo (juce::AudioPluginInstance& instance) const;
};
