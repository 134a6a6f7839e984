#pragma once

#include <juce_core/juce_core.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wzero-as-null-pointer-constant")
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <vector>

/*  What a test hands to a plug-in's IAudioProcessor::process when it plays the host itself: the
    buses over its own buffers and the automation for the call. Nothing here allocates once made,
    so a call can be set up inside a block whose allocations are counted.
*/

/** One call over the caller's channels, one input and one output bus, from a sample onwards. */
struct ProcessCall
{
    static constexpr int maxChannels = 8;

    ProcessCall (const float* const* input, float* const* output, int numChannels, int startSample, int numSamples);

    /** Hands over a second input bus, the side-chain, over the caller's channels from the same
        sample as the main ones. */
    void addSidechain (const float* const* channels, int numChannels, int startSample);

    float* inputChannels[maxChannels];
    float* outputChannels[maxChannels];
    float* sidechainChannels[maxChannels];
    Steinberg::Vst::AudioBusBuffers inputBuses[2], outputBus;
    Steinberg::Vst::ProcessData data;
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
