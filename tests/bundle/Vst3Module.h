#pragma once

#include <juce_core/juce_core.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wzero-as-null-pointer-constant")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <vector>

/*  The bundle's binary loaded as a host loads it and driven through the VST3 SDK's interfaces
    alone: no framework hosting in between, so each call reaches the plug-in's VST3 client exactly
    as the test makes it. Nothing here allocates while a block is processed.
*/

/** The module binary of a .vst3 bundle, entered and with its factory at hand. */
class Vst3Module
{
public:
    explicit Vst3Module (const juce::File& bundleOrBinary);
    ~Vst3Module();

    bool isLoaded() const noexcept { return factory != nullptr; }
    const juce::String& getError() const noexcept { return error; }
    Steinberg::IPluginFactory* getFactory() const noexcept { return factory; }

    /** The class ID of the first class in this category ("Audio Module Class"); false if none. */
    bool findClass (const char* category, Steinberg::TUID classId) const;

private:
    juce::DynamicLibrary library;
    Steinberg::IPluginFactory* factory = nullptr;
    bool entered = false;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};

//==============================================================================
/** One instance: the audio module and its edit controller, connected, with stereo buses active,
    set up for 32-bit processing and processing.
*/
class Vst3Instance
{
public:
    Vst3Instance (const Vst3Module&, double sampleRate, int maxSamplesPerBlock);
    ~Vst3Instance();

    bool isReady() const noexcept { return processor != nullptr; }

    /** IComponent::setState with the plug-in's own state block, as a host restoring a project. */
    bool setState (const juce::MemoryBlock&);

    /** The host's ID of the parameter shown with this title ("Mix"), or -1. */
    Steinberg::int64 findParameter (const juce::String& title) const;

    Steinberg::tresult process (Steinberg::Vst::ProcessData& data) { return processor->process (data); }

    /** The component's answer to `queryInterface`, as a host asking for an extension gets it. */
    Steinberg::tresult queryComponent (const Steinberg::TUID iid, void** object) { return component->queryInterface (iid, object); }

private:
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    bool connected = false;

    JUCE_DECLARE_NON_COPYABLE (Vst3Instance)
};

//==============================================================================
/** Automation for one call: points of (parameter, sample offset, value), in the queues a host
    hands over. Built before the call; the plug-in only reads it.
*/
class ParameterPoints final : public Steinberg::Vst::IParameterChanges
{
public:
    void add (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, double value);

    /** The points in [start, start + length), moved by -start: the same automation cut to a block. */
    ParameterPoints slice (int start, int length) const;

    bool isEmpty() const noexcept { return queues.empty(); }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }
    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) queues.size(); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&, Steinberg::int32&) override { return nullptr; }

private:
    class Queue final : public Steinberg::Vst::IParamValueQueue
    {
    public:
        explicit Queue (Steinberg::Vst::ParamID idToUse)
            : id (idToUse) {}

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** object) override;
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }
        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override { return (Steinberg::int32) points.size(); }
        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset, Steinberg::Vst::ParamValue& value) override;
        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue, Steinberg::int32&) override { return Steinberg::kResultFalse; }

        Steinberg::Vst::ParamID id;
        std::vector<std::pair<Steinberg::int32, double>> points;
    };

    std::vector<Queue> queues;
};

//==============================================================================
/** A stereo call to IAudioProcessor::process over the caller's buffers, from a sample onwards. */
struct StereoCall
{
    StereoCall (const float* const* input, float* const* output, int startSample, int numSamples);

    float* inputChannels[2];
    float* outputChannels[2];
    Steinberg::Vst::AudioBusBuffers inputBus, outputBus;
    Steinberg::Vst::ProcessData data;
};
