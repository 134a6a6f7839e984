#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltArtefacts.h"
#include "TestUtilities.h"
#include "Vst3ProcessCall.h"
#include "plugin/PluginProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

/*  Hosts that do what they should not: values outside the parameter range, state at odd moments,
    processing the plug-in was never prepared for. The built bundle is driven through its VST3
    interfaces, partly through JUCE's hosting and, where that hosting would refuse to misbehave,
    through IAudioProcessor::process directly. The instance must keep working with finite output.
*/

namespace
{
    namespace Vst = Steinberg::Vst;

    /** A block handed straight to IAudioProcessor::process, with as many channels as asked for. */
    struct RawBlock
    {
        RawBlock (int numChannels, int numSamples)
            : input (TestUtilities::makeNoise (numChannels, juce::jmax (1, numSamples), 0.5f, 9)), output (numChannels, juce::jmax (1, numSamples)), call (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), numChannels, 0, numSamples)
        {
            output.clear();
        }

        juce::AudioBuffer<float> input, output;
        ProcessCall call;
    };

    class MisbehavingHost : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const auto bundle = BuiltArtefacts::bundle().getFullPathName();
            juce::OwnedArray<juce::PluginDescription> found;
            format.findAllTypesForFile (found, bundle);
            ASSERT_EQ (found.size(), 1) << bundle;
            description = *found[0];
            instance = load();
            ASSERT_NE (instance, nullptr);
        }

        std::unique_ptr<juce::AudioPluginInstance> load()
        {
            juce::String error;
            auto loaded = format.createInstanceFromDescription (description, 48000.0, 512, error);
            EXPECT_NE (loaded, nullptr) << error;
            return loaded;
        }

        /** The plug-in's own audio processor interface, behind JUCE's hosting. */
        Vst::IAudioProcessor* rawProcessor()
        {
            struct Visitor : juce::ExtensionsVisitor
            {
                void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
                Vst::IComponent* component = nullptr;
            } visitor;

            instance->getExtensions (visitor);

            if (visitor.component == nullptr)
                return nullptr;

            Vst::IAudioProcessor* processor = nullptr;
            visitor.component->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor);

            if (processor != nullptr)
                processor->release(); // the component keeps it alive for as long as the instance lives

            return processor;
        }

        Vst::ParamID vstParameterId (int index) const
        {
            auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (instance->getParameters()[index]);
            return hosted != nullptr ? (Vst::ParamID) hosted->getParameterID().getLargeIntValue() : 0;
        }

        /** Processes noise through JUCE's hosting, as a well-behaved host would from now on. */
        juce::AudioBuffer<float> processNoise (juce::AudioPluginInstance& plugin, int numSamples = 4800, int blockSize = 480)
        {
            auto signal = TestUtilities::makeNoise (2, numSamples, 0.5f, 3);
            juce::MidiBuffer midi;

            for (int start = 0; start < numSamples; start += blockSize)
            {
                juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, numSamples - start));
                plugin.processBlock (block, midi);
            }

            return signal;
        }

        /** The bundle's own state block, made by the product with every kind of band. */
        static juce::MemoryBlock makeState (float bellGainDb)
        {
            TalEqualizerAudioProcessor reference;
            auto band = makeDefaultActiveBand();
            band.gain = bellGainDb;
            band.frequency = 2000.0f;
            reference.setBand (0, band, true);
            band.type = BandType::LowShelf;
            band.frequency = 150.0f;
            band.mode = BandMode::Dynamic;
            reference.setBand (1, band, true);

            juce::MemoryBlock state;
            reference.getStateInformation (state);
            return state;
        }

        /** Hands a product state block to the component the way a host restoring a project does. */
        static void setComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
        {
            juce::XmlElement wrapper ("VST3PluginState");
            wrapper.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());
            juce::MemoryBlock block;
            juce::AudioProcessor::copyXmlToBinary (wrapper, block);
            plugin.setStateInformation (block.getData(), (int) block.getSize());
        }

        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
    };
} // namespace

TEST_F (MisbehavingHost, ParameterValuesOutsideZeroToOneOrNotANumberLeaveTheOutputFinite)
{
    auto* processor = rawProcessor();
    ASSERT_NE (processor, nullptr);
    instance->prepareToPlay (48000.0, 512);

    const double values[] = { std::numeric_limits<double>::quiet_NaN(), -0.5, 1.5, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 1.0e30 };

    for (auto value : values)
    {
        for (int index = 0; index < 4; ++index)
        {
            SCOPED_TRACE ("parameter " + juce::String (index) + " set to " + juce::String (value));

            // A parameter flush: changes with no audio, as hosts send them while stopped.
            ParameterPoints changes;
            changes.add (vstParameterId (index), 0, value);
            Vst::ProcessData flush;
            flush.inputParameterChanges = &changes;
            processor->process (flush);

            EXPECT_TRUE (TestUtilities::isFinite (processNoise (*instance)));

            // The same value in the queue of a block with audio.
            RawBlock block (2, 256);
            block.call.data.inputParameterChanges = &changes;
            processor->process (block.call.data);
            EXPECT_TRUE (TestUtilities::isFinite (block.output));
        }
    }

    // Valid values take effect again: mix 0 passes the input through.
    for (int index = 0; index < 4; ++index)
        instance->getParameters()[index]->setValue (instance->getParameters()[index]->getDefaultValue());

    setComponentState (*instance, makeState (12.0f));
    instance->getParameters()[2]->setValue (0.0f);
    processNoise (*instance); // the mix glides to 0 over 30 ms
    EXPECT_LT (TestUtilities::maxAbsDifference (processNoise (*instance), TestUtilities::makeNoise (2, 4800, 0.5f, 3)), 1.0e-4f);
}

TEST_F (MisbehavingHost, ProcessingBeforePreparationAnEmptyBlockOrTooManyChannelsIsSurvived)
{
    auto* processor = rawProcessor();
    ASSERT_NE (processor, nullptr);

    const struct
    {
        const char* name;
        int numChannels, numSamples;
    } cases[] = {
        { "a block before any preparation", 2, 512 },
        { "an empty block", 2, 0 },
        { "more channels than the stereo layout", 8, 256 },
        { "one channel for the stereo layout", 1, 256 },
    };

    for (const auto& c : cases)
    {
        RawBlock block (c.numChannels, c.numSamples);
        processor->process (block.call.data);
        EXPECT_TRUE (TestUtilities::isFinite (block.output)) << c.name;

        if (&c == &cases[0])
            instance->prepareToPlay (48000.0, 512);
    }

    // No buffers at all, with a sample count: the audio is missing, not the call.
    Vst::ProcessData noBuffers;
    noBuffers.numSamples = 128;
    noBuffers.numInputs = 1;
    noBuffers.numOutputs = 1;
    Vst::AudioBusBuffers emptyBuses[2];
    noBuffers.inputs = &emptyBuses[0];
    noBuffers.outputs = &emptyBuses[1];
    processor->process (noBuffers);

    const auto output = processNoise (*instance);
    EXPECT_TRUE (TestUtilities::isFinite (output));
    EXPECT_NEAR (TestUtilities::rmsDb (output, 0), TestUtilities::rmsDb (TestUtilities::makeNoise (2, 4800, 0.5f, 3), 0), 0.1f) << "the neutral instance still passes audio";
}

TEST_F (MisbehavingHost, StateSetBeforeOrAfterProcessingStartsGivesTheSameOutput)
{
    const auto state = makeState (9.0f);

    // Restored before the host prepares anything.
    setComponentState (*instance, state);
    instance->prepareToPlay (48000.0, 512);
    const auto restoredFirst = processNoise (*instance);

    // Restored into an instance that has been processing other settings.
    auto playing = load();
    ASSERT_NE (playing, nullptr);
    setComponentState (*playing, makeState (-9.0f));
    playing->prepareToPlay (48000.0, 512);
    processNoise (*playing);
    setComponentState (*playing, state);
    const auto restoredLater = processNoise (*playing);

    EXPECT_TRUE (TestUtilities::isFinite (restoredFirst));
    EXPECT_EQ (TestUtilities::maxAbsDifference (restoredFirst, restoredLater), 0.0f);
    EXPECT_GT (TestUtilities::maxAbsDifference (restoredFirst, TestUtilities::makeNoise (2, 4800, 0.5f, 3)), 0.05f) << "the state took effect";
}

TEST_F (MisbehavingHost, StateSetWhileAudioRunsKeepsTheOutputFinite)
{
    instance->prepareToPlay (48000.0, 256);
    const juce::MemoryBlock states[] = { makeState (12.0f), makeState (-12.0f) };

    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 }, nonFiniteBlocks { 0 };

    std::thread audio ([&] {
        auto input = TestUtilities::makeNoise (2, 256, 0.5f, 4);
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;

        while (running.load())
        {
            block.makeCopyOf (input, true);
            instance->processBlock (block, midi);

            if (! TestUtilities::isFinite (block))
                nonFiniteBlocks.fetch_add (1);

            blocks.fetch_add (1);
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        setComponentState (*instance, states[i % 2]);

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        EXPECT_GT (saved.getSize(), 0u);
    }

    running.store (false);
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);

    // The last state restored is the one in force.
    auto reference = load();
    ASSERT_NE (reference, nullptr);
    setComponentState (*reference, states[1]);
    reference->prepareToPlay (48000.0, 256);
    setComponentState (*instance, states[1]);
    EXPECT_EQ (TestUtilities::maxAbsDifference (processNoise (*instance, 4800, 256), processNoise (*reference, 4800, 256)), 0.0f);
}
