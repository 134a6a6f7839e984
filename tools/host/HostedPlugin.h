#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads the bundle through JUCE's VST3 hosting, the way a DAW does. */
namespace HostedPlugin
{
    struct Loaded
    {
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        juce::String error;

        explicit operator bool() const noexcept { return instance != nullptr; }
    };

    /** The user's installed bundle, where `setup.sh` puts it. */
    juce::File getDefaultBundle();

    Loaded load (const juce::File& bundle, double sampleRate, int blockSize);

    /** Switches the instance to a mono or stereo main bus pair; false if it refuses. Any other
        bus keeps its layout. */
    bool setChannelCount (juce::AudioPluginInstance& instance, int numChannels);

    /** Switches the side-chain input (the second input bus) on with one or two channels, or off
        with none; false if the plug-in has no such bus or refuses. */
    bool setSidechainChannelCount (juce::AudioPluginInstance& instance, int numChannels);

    /** Hands the plug-in's own state block to its VST3 component (IComponent::setState), as a
        host restoring a project does. JUCE's hosting side keeps its own wrapper around the
        component and controller states; this builds that wrapper around the block.
    */
    void setComponentState (juce::AudioPluginInstance& instance, const void* data, size_t size);

    /** Listens to one band (0 to 9) through the plug-in's `IListenControl` extension of its VST3
        component, as the editor's headphones button does; returns an error, or empty. */
    juce::String listenToBand (juce::AudioPluginInstance& instance, int band);

    /** Sets what the analyser shows (0 off, 1 output, 2 input and output) through the plug-in's
        `ISpectrumControl` extension of its VST3 component; returns an error, or empty. */
    juce::String setSpectrumMode (juce::AudioPluginInstance& instance, int mode);

    /** The hosted parameter whose name matches the product parameter with this ID, or nullptr. */
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& parameterId);
} // namespace HostedPlugin
