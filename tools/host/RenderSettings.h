#pragma once

#include "AutomationLane.h"
#include "CommandOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a render sets on the plug-in: before the first block a state block (from a factory preset
    or a user preset file) and then individual host parameters; before every block the automated
    parameters' values at its start.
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
    std::vector<AutomationLane> automation;

    /** Each returns an empty string on success, else the error to print. */
    juce::String useFactoryPreset (const juce::String& name);
    juce::String usePresetFile (const juce::File& file);
    juce::String addParameter (const juce::String& assignment);
    juce::String addAutomation (const juce::String& text);

    /** The state block of every factory preset, as a host hands them back. */
    static std::vector<juce::MemoryBlock> getFactoryPresetStates();

    /** The options that fill these settings from a command line, as render and snapshot take
        them: --factory NAME or --preset FILE (not both), then any number of --param ID=VALUE. */
    void addOptions (CommandOptions& options);

    /** Hands the state, then the parameters and the automation's first values, to a hosted
        instance; returns an error or empty. */
    juce::String applyTo (juce::AudioPluginInstance& instance) const;

    /** A product parameter of a hosted instance, found once, set by its plain value. */
    struct HostedValue
    {
        juce::AudioProcessorParameter* hosted = nullptr;
        juce::NormalisableRange<float> range;

        void set (float plainValue) const;
    };

    /** The automated parameters of the hosted instance, lane by lane; empty if one is missing. */
    std::vector<HostedValue> findAutomated (juce::AudioPluginInstance& instance) const;
};
