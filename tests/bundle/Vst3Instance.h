#pragma once

#include "Vst3Module.h"
#include "Vst3ProcessCall.h"

#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wzero-as-null-pointer-constant")
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

/*  The bundle's binary loaded as a host loads it and driven through the VST3 SDK's interfaces
    alone: no framework hosting in between, so each call reaches the plug-in's VST3 client exactly
    as the test makes it. Nothing here allocates while a block is processed.
*/

/** One instance: the audio module and its edit controller, connected, with its main buses active
    (stereo unless asked otherwise) and the side-chain input active if asked for, set up for
    32-bit processing and processing.
*/
class Vst3Instance
{
public:
    /** The arrangements a host asks for: the main input and output alike, and the side-chain's,
        or none to leave that bus off. */
    struct Buses
    {
        Steinberg::Vst::SpeakerArrangement main = Steinberg::Vst::SpeakerArr::kStereo;
        Steinberg::Vst::SpeakerArrangement sidechain = Steinberg::Vst::SpeakerArr::kEmpty;
    };

    Vst3Instance (const Vst3Module&, double sampleRate, int maxSamplesPerBlock, Buses buses);

    Vst3Instance (const Vst3Module& module, double sampleRate, int maxSamplesPerBlock)
        : Vst3Instance (module, sampleRate, maxSamplesPerBlock, Buses {}) {}
    ~Vst3Instance();

    bool isReady() const noexcept { return processor != nullptr; }

    /** IComponent::setState with the plug-in's own state block, as a host restoring a project. */
    bool setState (const juce::MemoryBlock&);

    /** A parameter as the edit controller lists it to a host. */
    struct Parameter
    {
        Steinberg::Vst::ParamID id;
        juce::String title;
    };

    /** Every parameter the edit controller lists, in its order. */
    std::vector<Parameter> getParameters() const;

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
