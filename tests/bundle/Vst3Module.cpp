/*
 * Loads a VST3 module binary and drives it through the SDK interfaces the way a host does.
 * Vst3Module opens the binary, calls its entry point and keeps the factory. Vst3Instance uses that
 * factory to create and initialize the component and its edit controller, connect them, arrange
 * and activate stereo buses, and start processing. The destructor undoes these steps in reverse.
 * ReadStream feeds a state block to setState. ParameterPoints and StereoCall are filled before a
 * process call, and the plug-in only reads them during it.
 */
#include "Vst3Module.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wzero-as-null-pointer-constant")
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstmessage.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <algorithm>
#include <cstring>

namespace
{
    namespace Vst = Steinberg::Vst;
    using Steinberg::kResultOk;
    using Steinberg::kResultTrue;
    using Steinberg::tresult;

#if JUCE_WINDOWS
    using EntryProc = bool (PLUGIN_API*)();
    // On Windows the entry and exit functions take no arguments; elsewhere the entry takes the
    // library's native handle. The binary sits in a platform folder inside the bundle.
    constexpr const char* entryName = "InitDll";
    constexpr const char* exitName = "ExitDll";
    constexpr const char* binaryFolder = "x86_64-win";
    constexpr const char* binaryExtension = ".vst3";
#else
    using EntryProc = bool (PLUGIN_API*) (void*);
    constexpr const char* entryName = "ModuleEntry";
    constexpr const char* exitName = "ModuleExit";
    constexpr const char* binaryFolder = "x86_64-linux";
    constexpr const char* binaryExtension = ".so";
#endif

    using ExitProc = bool (PLUGIN_API*)();
    using FactoryProc = Steinberg::IPluginFactory*(PLUGIN_API*) ();

    // TUIDs are raw 16-byte arrays, so identity is a byte compare rather than a pointer compare.
    bool isInterface (const Steinberg::TUID asked, const Steinberg::TUID offered)
    {
        return std::memcmp (asked, offered, sizeof (Steinberg::TUID)) == 0;
    }

    /** A state block as the stream a host reads a project's chunk from. */
    class ReadStream : public Steinberg::IBStream
    {
    public:
        // Holds a reference to the block, not a copy, so the stream is valid only while that block
        // lives; setState keeps both on its stack for the duration of one call.
        explicit ReadStream (const juce::MemoryBlock& blockToRead)
            : block (blockToRead) {}

        tresult PLUGIN_API queryInterface (const Steinberg::TUID asked, void** object) override
        {
            // Answers only IBStream and FUnknown; any other interface gets kNoInterface and a null
            // object.
            const auto offered = isInterface (asked, INLINE_UID_OF (Steinberg::IBStream)) || isInterface (asked, INLINE_UID_OF (Steinberg::FUnknown));
            *object = offered ? this : nullptr;
            return offered ? kResultOk : Steinberg::kNoInterface;
        }

        // No reference counting: the stream's lifetime is its enclosing scope, whatever the
        // plug-in does with addRef and release.
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

        tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
        {
            // Clamps the request to what remains. Example: a 10-byte block at position 8 asked for
            // 4 gives 2; a negative request gives 0. Seek keeps position within [0, size], so the
            // remainder is never negative. A read past the end still returns kResultTrue, with
            // zero bytes read.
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
            // Any mode other than current or end counts from the start. Example: size 10, seek
            // (-3, end) gives 7; then seek (5, current) gives 12, clamped to 10.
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

    template <typename Interface>
    Interface* queryFrom (Steinberg::FUnknown* object, const Steinberg::TUID iid)
    {
        // On success queryInterface has added a reference, so the caller owns one and must release
        // it.
        void* found = nullptr;

        if (object == nullptr || object->queryInterface (iid, &found) != kResultOk)
            return nullptr;

        return static_cast<Interface*> (found);
    }

    juce::String fromString128 (const Vst::String128 text)
    {
        // String128 is a null-terminated UTF-16 array, read up to its terminator.
        return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    }
} // namespace

//==============================================================================
Vst3Module::Vst3Module (const juce::File& bundleOrBinary)
{
    // A directory is taken as a bundle: "Foo.vst3" resolves to Contents/x86_64-linux/Foo.so on
    // Linux. Any other path is opened as the binary itself.
    const auto binary = bundleOrBinary.isDirectory()
                          ? bundleOrBinary.getChildFile ("Contents").getChildFile (binaryFolder).getChildFile (bundleOrBinary.getFileNameWithoutExtension() + binaryExtension)
                          : bundleOrBinary;

    // Each failure records error and returns early with factory null, so isLoaded reports false.
    if (! library.open (binary.getFullPathName()))
    {
        error = "cannot open " + binary.getFullPathName();
        return;
    }

    auto* entry = (EntryProc) library.getFunction (entryName);
    auto* getFactory = (FactoryProc) library.getFunction ("GetPluginFactory");

    if (entry == nullptr || getFactory == nullptr)
    {
        error = binary.getFullPathName() + " lacks the VST3 entry points";
        return;
    }

#if JUCE_WINDOWS
    // entered records whether the entry point succeeded, so the destructor calls the exit function
    // only after a successful entry.
    entered = entry();
#else
    entered = entry (library.getNativeHandle());
#endif

    if (! entered)
    {
        error = juce::String (entryName) + " failed";
        return;
    }

    factory = getFactory();

    if (factory == nullptr)
        error = "GetPluginFactory returned nothing";
}

Vst3Module::~Vst3Module()
{
    // Releases the factory before the exit call. The DynamicLibrary member closes the binary after
    // this body, once no plug-in object is left.
    if (factory != nullptr)
        factory->release();

    if (entered)
        if (auto* exit = (ExitProc) library.getFunction (exitName))
            exit();
}

bool Vst3Module::findClass (const char* category, Steinberg::TUID classId) const
{
    // The factory check sits in the loop condition, so a module without a factory finds nothing
    // and returns false.
    for (Steinberg::int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo info;

        // Matches the category exactly and returns the first such class in factory order.
        if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, category) == 0)
        {
            std::memcpy (classId, info.cid, sizeof (Steinberg::TUID));
            return true;
        }
    }

    return false;
}

//==============================================================================
Vst3Instance::Vst3Instance (const Vst3Module& module, double sampleRate, int maxSamplesPerBlock)
{
    // Every early return leaves processor null, so isReady is false. The destructor still
    // terminates and releases whatever was created before the failure.
    Steinberg::TUID classId;

    if (! module.findClass (kVstAudioEffectClass, classId))
        return;

    void* created = nullptr;

    if (module.getFactory()->createInstance (classId, INLINE_UID_OF (Vst::IComponent), &created) != kResultOk || created == nullptr)
        return;

    component = static_cast<Vst::IComponent*> (created);

    // A null context means the plug-in gets no host application interface.
    if (component->initialize (nullptr) != kResultOk)
        return;

    // The controller knows the parameters' IDs once it is connected to the component, as hosts connect them.
    Steinberg::TUID controllerId;

    // If the plug-in names no controller class, or it cannot be created, controller stays null and
    // findParameter returns -1.
    if (component->getControllerClassId (controllerId) == kResultOk
        && module.getFactory()->createInstance (controllerId, INLINE_UID_OF (Vst::IEditController), &created) == kResultOk)
    {
        controller = static_cast<Vst::IEditController*> (created);
        controller->initialize (nullptr);

        auto* componentPoint = queryFrom<Vst::IConnectionPoint> (component, INLINE_UID_OF (Vst::IConnectionPoint));
        auto* controllerPoint = queryFrom<Vst::IConnectionPoint> (controller, INLINE_UID_OF (Vst::IConnectionPoint));

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            // Connection runs both ways, as the two sides message each other.
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
            connected = true;
        }

        // The connection points came from queryFrom with a reference each; connect has been given
        // what it needs, so those references are dropped.
        if (componentPoint != nullptr)
            componentPoint->release();

        if (controllerPoint != nullptr)
            controllerPoint->release();
    }

    auto* audioProcessor = queryFrom<Vst::IAudioProcessor> (component, INLINE_UID_OF (Vst::IAudioProcessor));

    if (audioProcessor == nullptr)
        return;

    // One stereo input and one stereo output. The plug-in's answer is not checked, so the buses
    // are activated either way.
    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    audioProcessor->setBusArrangements (&stereo, 1, &stereo, 1);
    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    // Fields in order: realtime mode, 32-bit samples, the maximum block size, the sample rate.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, sampleRate };

    if (audioProcessor->setupProcessing (setup) != kResultOk || component->setActive (true) != kResultOk)
    {
        // Drops the reference from queryFrom; processor stays null, so process must not be called.
        audioProcessor->release();
        return;
    }

    audioProcessor->setProcessing (true);
    // processor keeps the reference from queryFrom and is released in the destructor.
    processor = audioProcessor;
}

Vst3Instance::~Vst3Instance()
{
    // Teardown reverses setup: stop processing and deactivate first, then disconnect, then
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
    // The stream borrows state and lives only for this call.
    ReadStream stream (state);
    return component != nullptr && component->setState (&stream) == kResultOk;
}

Steinberg::int64 Vst3Instance::findParameter (const juce::String& title) const
{
    // The controller check in the loop condition makes a missing controller return -1.
    for (Steinberg::int32 i = 0; controller != nullptr && i < controller->getParameterCount(); ++i)
    {
        // Zero-initialized, so a failed getParameterInfo leaves no stale title.
        Vst::ParameterInfo info {};

        // Returns the first parameter whose title matches exactly. The int64 result keeps -1 apart
        // from every 32-bit ID.
        if (controller->getParameterInfo (i, info) == kResultOk && fromString128 (info.title) == title)
            return info.id;
    }

    return -1;
}

//==============================================================================
void ParameterPoints::add (Vst::ParamID id, Steinberg::int32 sampleOffset, double value)
{
    // One queue per parameter, in order of first appearance; points stay in call order and are not
    // sorted.
    auto queue = std::find_if (queues.begin(), queues.end(), [id] (const Queue& q) { return q.id == id; });

    // Adding a queue can reallocate the vector, so pointers from getParameterData hold only while
    // no new parameter is added.
    if (queue == queues.end())
        queue = queues.emplace (queues.end(), id);

    queue->points.emplace_back (sampleOffset, value);
}

ParameterPoints ParameterPoints::slice (int start, int length) const
{
    ParameterPoints cut;

    // Example: points at offsets 0, 100 and 300, slice (100, 200) keeps only 100, which becomes 0;
    // 300 is excluded because the end is exclusive. A parameter with no points in range gets no
    // queue.
    for (const auto& queue : queues)
        for (const auto& [offset, value] : queue.points)
            if (offset >= start && offset < start + length)
                cut.add (queue.id, offset - start, value);

    return cut;
}

// Reports no interface for every ID, FUnknown included, and nulls the out-pointer.
tresult PLUGIN_API ParameterPoints::queryInterface (const Steinberg::TUID, void** object)
{
    *object = nullptr;
    return Steinberg::kNoInterface;
}

Vst::IParamValueQueue* PLUGIN_API ParameterPoints::getParameterData (Steinberg::int32 index)
{
    // An index outside [0, count) gives a null queue instead of indexing the vector.
    return juce::isPositiveAndBelow (index, (Steinberg::int32) queues.size()) ? &queues[(size_t) index] : nullptr;
}

tresult PLUGIN_API ParameterPoints::Queue::queryInterface (const Steinberg::TUID, void** object)
{
    *object = nullptr;
    return Steinberg::kNoInterface;
}

// An out-of-range index returns kResultFalse and leaves both out-values untouched.
tresult PLUGIN_API ParameterPoints::Queue::getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset, Vst::ParamValue& value)
{
    if (! juce::isPositiveAndBelow (index, (Steinberg::int32) points.size()))
        return Steinberg::kResultFalse;

    sampleOffset = points[(size_t) index].first;
    value = points[(size_t) index].second;
    return kResultTrue;
}

//==============================================================================
StereoCall::StereoCall (const float* const* input, float* const* output, int startSample, int numSamples)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        // Each channel pointer is moved by startSample, so sample 0 of the call is the caller's
        // startSample. The cast is needed because AudioBusBuffers holds non-const pointers; the
        // plug-in reads but does not write the input.
        inputChannels[channel] = const_cast<float*> (input[channel]) + startSample;
        outputChannels[channel] = output[channel] + startSample;
    }

    inputBus.numChannels = 2;
    inputBus.silenceFlags = 0;
    inputBus.channelBuffers32 = inputChannels;
    outputBus.numChannels = 2;
    outputBus.silenceFlags = 0;
    outputBus.channelBuffers32 = outputChannels;

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    // data points at this object's own members, so it is valid only while this object stays where
    // it was built.
    data.inputs = &inputBus;
    data.outputs = &outputBus;
}
