/*
 * Hosts one effect from a loaded VST3 module the way a host does: it creates the component,
 * connects its edit controller, sets up buses and processing, and then lets the tests load state
 * and list parameters. The constructor runs the setup in a fixed order (initialize, connect, set
 * bus arrangements, activate buses, set up processing, activate, start processing) and returns at
 * the first failure. `processor` is only set once every step has succeeded. The destructor undoes
 * whatever was reached, in reverse order. `ReadStream` presents a memory block as the stream that
 * `IComponent::setState` reads from.
 */
#include "Vst3Instance.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wzero-as-null-pointer-constant")
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstmessage.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <cstring>

namespace
{
    namespace Vst = Steinberg::Vst;
    using Steinberg::kResultOk;
    using Steinberg::kResultTrue;
    using Steinberg::tresult;

    // Interface IDs are compared as their raw bytes, all sizeof (TUID) of them.
    bool isInterface (const Steinberg::TUID asked, const Steinberg::TUID offered)
    {
        return std::memcmp (asked, offered, sizeof (Steinberg::TUID)) == 0;
    }

    /** A state block as the stream a host reads a project's chunk from. */
    class ReadStream : public Steinberg::IBStream
    {
    public:
        // Only a reference is kept, so the block must outlive the stream; `setState` keeps both
        // alive for the length of a single call.
        explicit ReadStream (const juce::MemoryBlock& blockToRead)
            : block (blockToRead) {}

        tresult PLUGIN_API queryInterface (const Steinberg::TUID asked, void** object) override
        {
            const auto offered = isInterface (asked, INLINE_UID_OF (Steinberg::IBStream)) || isInterface (asked, INLINE_UID_OF (Steinberg::FUnknown));
            *object = offered ? this : nullptr;
            return offered ? kResultOk : Steinberg::kNoInterface;
        }

        // The reference count is fixed: the stream lives on the stack of `setState` and is never
        // deleted through `release`.
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

        tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
        {
            // The count is clamped to the bytes that remain. For example, a 100-byte block read at
            // position 90 for 32 bytes yields 10; a read at the end yields 0 and still returns
            // kResultTrue.
            const auto count = juce::jlimit ((Steinberg::int64) 0, (Steinberg::int64) block.getSize() - position, (Steinberg::int64) numBytes);
            std::memcpy (buffer, static_cast<const char*> (block.getData()) + position, (size_t) count);
            position += count;

            if (numBytesRead != nullptr)
                *numBytesRead = (Steinberg::int32) count;

            return kResultTrue;
        }

        tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override { return Steinberg::kNotImplemented; }

        tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
        {
            // The seek base comes from the mode, and the new position is clamped to [0, size]. For
            // example, with a 100-byte block, kIBSeekEnd with pos 5 lands at 100.
            const auto base = mode == kIBSeekCur ? position : mode == kIBSeekEnd ? (Steinberg::int64) block.getSize()
                                                                                 : 0;
            position = juce::jlimit ((Steinberg::int64) 0, (Steinberg::int64) block.getSize(), base + pos);

            if (result != nullptr)
                *result = position;

            return kResultTrue;
        }

        tresult PLUGIN_API tell (Steinberg::int64* pos) override
        {
            if (pos != nullptr)
                *pos = position;

            return kResultTrue;
        }

    private:
        const juce::MemoryBlock& block;
        Steinberg::int64 position = 0;
    };

    // Returns null for a null object or a failed query. Otherwise the pointer carries a reference
    // that the caller must release, as the constructor and destructor do.
    template <typename Interface>
    Interface* queryFrom (Steinberg::FUnknown* object, const Steinberg::TUID iid)
    {
        void* found = nullptr;

        if (object == nullptr || object->queryInterface (iid, &found) != kResultOk)
            return nullptr;

        return static_cast<Interface*> (found);
    }

    // `String128` holds UTF-16 characters and is read up to its terminator.
    juce::String fromString128 (const Vst::String128 text)
    {
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }
} // namespace

//==============================================================================
Vst3Instance::Vst3Instance (const Vst3Module& module, double sampleRate, int maxSamplesPerBlock, Buses buses)
{
    Steinberg::TUID classId;

    // Each early return leaves `processor` null; the destructor checks each pointer, so a partly
    // built instance is still torn down.
    if (! module.findClass (kVstAudioEffectClass, classId))
        return;

    void* created = nullptr;

    if (module.getFactory()->createInstance (classId, INLINE_UID_OF (Vst::IComponent), &created) != kResultOk || created == nullptr)
        return;

    component = static_cast<Vst::IComponent*> (created);

    if (component->initialize (nullptr) != kResultOk)
        return;

    // The controller knows the parameters' IDs once it is connected to the component, as hosts connect them.
    Steinberg::TUID controllerId;

    // `created` is reused for the controller, since the component pointer has already been taken
    // from it.
    if (component->getControllerClassId (controllerId) == kResultOk
        && module.getFactory()->createInstance (controllerId, INLINE_UID_OF (Vst::IEditController), &created) == kResultOk)
    {
        controller = static_cast<Vst::IEditController*> (created);
        controller->initialize (nullptr);

        auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component, INLINE_UID_OF (Vst::IConnectionPoint));
        auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller, INLINE_UID_OF (Vst::IConnectionPoint));

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            // The connection is made in both directions, and `connected` tells the destructor to
            // undo both.
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
            connected = true;
        }

        // These references are dropped right away; the destructor queries the connection points
        // again to disconnect them.
        if (componentPoint != nullptr)
            componentPoint->release();

        if (controllerPoint != nullptr)
            controllerPoint->release();
    }

    auto* audioProcessor = queryFrom<Vst::IAudioProcessor> (component, INLINE_UID_OF (Vst::IAudioProcessor));

    if (audioProcessor == nullptr)
        return;

    const auto withSidechain = buses.sidechain != Vst::SpeakerArr::kEmpty;
    // The side-chain arrangement sits second in the array, and the count of 1 passes only the main
    // bus when there is no side-chain.
    Vst::SpeakerArrangement inputs[] { buses.main, buses.sidechain }, output = buses.main;
    audioProcessor->setBusArrangements (inputs, withSidechain ? 2 : 1, &output, 1);
    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    if (withSidechain)
        component->activateBus (Vst::kAudio, Vst::kInput, 1, true);

    // Realtime mode, 32-bit float samples, then the announced largest block and the sample rate,
    // in the struct's field order.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };

    if (audioProcessor->setupProcessing (setup) != kResultOk || component->setActive (true) != kResultOk)
    {
        // On failure the processor reference is dropped and `processor` stays null, so the
        // destructor neither stops processing nor deactivates.
        audioProcessor->release();
        return;
    }

    audioProcessor->setProcessing (true);
    processor = audioProcessor;
}

Vst3Instance::~Vst3Instance()
{
    // Teardown runs in the reverse order of setup: stop processing, deactivate, disconnect, then
    // terminate the controller before the component.
    if (processor != nullptr)
    {
        processor->setProcessing (false);
        component->setActive (false);
        processor->release();
    }

    if (connected)
    {
        auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component, INLINE_UID_OF (Vst::IConnectionPoint));
        auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller, INLINE_UID_OF (Vst::IConnectionPoint));
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
        componentPoint->release();
        controllerPoint->release();
    }

    if (controller != nullptr)
    {
        controller->terminate();
        controller->release();
    }

    if (component != nullptr)
    {
        component->terminate();
        component->release();
    }
}

bool Vst3Instance::setState (const juce::MemoryBlock& state)
{
    ReadStream stream (state);
    // The stream on the stack lives through the whole `setState` call; false also covers an
    // instance that has no component.
    return component != nullptr && component->setState (&stream) == kResultOk;
}

std::vector<Vst3Instance::Parameter> Vst3Instance::getParameters() const
{
    std::vector<Parameter> parameters;

    // With no controller the loop never runs and the list is empty.
    for (Steinberg::int32 i = 0; controller != nullptr && i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        // Parameters whose info fails are skipped, so an index in the result need not match the
        // controller's own index.
        if (controller->getParameterInfo (i, info) == kResultOk)
            parameters.push_back ({ info.id, fromString128 (info.title) });
    }

    return parameters;
}

// Returns the first parameter with that title. The result is int64 so that -1 can mean none, a
// value no ParamID can take.
Steinberg::int64 Vst3Instance::findParameter (const juce::String& title) const
{
    for (const auto& parameter : getParameters())
        if (parameter.title == title)
            return parameter.id;

    return -1;
}
