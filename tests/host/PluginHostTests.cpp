/*
 * Loads the built VST3 bundle through JUCE's VST3 hosting and checks what a host would read from
 * it: its description, its parameters with defaults, steps and texts, the bus layouts it accepts,
 * its tail and latency, and a saved project reopening in a second instance. Before each test the
 * HostedPlugin fixture scans the bundle and creates one instance at 48 kHz with 512-sample blocks.
 * Each test therefore starts from a fresh instance and the format object that made it.
 */
#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltArtefacts.h"
#include "plugin/BusLayoutCases.h"

#include <gtest/gtest.h>

/* What a DAW sees: the built bundle loaded through JUCE's VST3 hosting, never the classes linked
   into this binary. */

namespace
{
    // The path is resolved on each call rather than cached. An empty result means no bundle was
    // located, and SetUp checks for that first.
    juce::String bundlePath() { return BuiltArtefacts::bundle().getFullPathName(); }

    class HostedPlugin : public ::testing::Test
    {
    protected:
        // A failed ASSERT in SetUp stops the test before its body runs, so no test body reaches a
        // null instance.
        void SetUp() override
        {
            ASSERT_TRUE (bundlePath().isNotEmpty()) << "the built bundle is missing";
            ASSERT_TRUE (juce::File (bundlePath()).exists()) << bundlePath();

            juce::OwnedArray<juce::PluginDescription> found;
            format.findAllTypesForFile (found, bundlePath());
            // The bundle must hold exactly one type. None or two fail here, before found[0] is
            // read.
            ASSERT_EQ (found.size(), 1);
            // The description is copied out because found owns its descriptions and is destroyed
            // when SetUp returns. The reopen test builds its second instance from this copy.
            description = *found[0];

            juce::String error;
            // 48 kHz and 512 samples are the initial rate and block size passed to the instance.
            instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
            ASSERT_NE (instance, nullptr) << error;
        }

        // A linear search by the name cut to 64 characters. It returns the first match when names
        // repeat, and nullptr when none matches.
        juce::AudioProcessorParameter* findParameter (const juce::String& name) const
        {
            for (auto* parameter : instance->getParameters())
                if (parameter->getName (64) == name)
                    return parameter;

            return nullptr;
        }

        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        // Declared after format, so it is destroyed before the format object that created it.
        std::unique_ptr<juce::AudioPluginInstance> instance;
    };
} // namespace

TEST_F (HostedPlugin, DescribesItselfWithTheProductIdentity)
{
    EXPECT_EQ (description.name, "Tal Equalizer");
    EXPECT_EQ (description.manufacturerName, "Wrenfield Audio");
    EXPECT_EQ (description.version, "1.1.1");
    EXPECT_EQ (description.category, "Fx|EQ");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (instance->getName(), "Tal Equalizer");
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST_F (HostedPlugin, ExposesTheFourParametersWithTheirDefaultsAndRanges)
{
    // The texts are read at normalised 0, 0.5 and 1. For example, Output at its default of 0.5
    // reads 0.00, halfway between -18.00 and 18.00.
    const struct
    {
        const char* name;
        float defaultNormalised;
        int numSteps;
        const char* textAtMinimum;
        const char* textAtMiddle;
        const char* textAtMaximum;
    } expected[] = {
        // The wrapper reports the two float parameters as continuous to the host.
        { "Power", 1.0f, 2, "Off", "On", "On" },
        { "Default Mode", 0.0f, 2, "Static", "Static", "Dynamic" },
        { "Mix", 1.0f, juce::AudioProcessor::getDefaultNumParameterSteps(), "0.00", "50.00", "100.00" },
        { "Output", 0.5f, juce::AudioProcessor::getDefaultNumParameterSteps(), "-18.00", "0.00", "18.00" },
    };

    // The wrapper may add its own parameters (such as a bypass); the product's four come first.
    ASSERT_GE (instance->getParameters().size(), 4);

    // Index i is paired with expected[i], so the loop also pins the order of the product's
    // parameters ahead of any the wrapper adds.
    for (int i = 0; i < 4; ++i)
    {
        const auto& e = expected[i];
        auto* parameter = instance->getParameters()[i];
        EXPECT_EQ (parameter->getName (64), e.name);
        EXPECT_NEAR (parameter->getDefaultValue(), e.defaultNormalised, 1.0e-6f) << e.name;
        // In a freshly created instance the current value must still equal the default.
        EXPECT_NEAR (parameter->getValue(), e.defaultNormalised, 1.0e-6f) << e.name;
        EXPECT_EQ (parameter->getNumSteps(), e.numSteps) << e.name;
        EXPECT_TRUE (parameter->isAutomatable()) << e.name;
        EXPECT_EQ (parameter->getText (0.0f, 64), e.textAtMinimum) << e.name;
        EXPECT_EQ (parameter->getText (0.5f, 64), e.textAtMiddle) << e.name;
        EXPECT_EQ (parameter->getText (1.0f, 64), e.textAtMaximum) << e.name;
    }
}

TEST_F (HostedPlugin, AcceptsMatchingMonoAndStereoLayoutsOnly)
{
    for (const auto& c : BusLayoutCases::get())
        if (c.isVst3Arrangement())
            EXPECT_EQ (instance->checkBusesLayoutSupported (c.toLayout()), c.accepted) << c.name;
}

TEST_F (HostedPlugin, ReportsTailAndNoLatency)
{
    // Tail and latency are read after prepareToPlay, since a processor may set them there.
    // releaseResources ends the prepared state before teardown.
    instance->prepareToPlay (48000.0, 512);
    EXPECT_NEAR (instance->getTailLengthSeconds(), 0.05, 1.0e-3);
    EXPECT_EQ (instance->getLatencySamples(), 0);
    instance->releaseResources();
}

TEST_F (HostedPlugin, AProjectSavedByTheHostReopensWithTheSameParameters)
{
    // Mix goes to 0.25 and Output to 0.8, both normalised. These differ from the defaults of 1.0
    // and 0.5, so a restore that changed nothing would fail the comparison below.
    instance->getParameters()[2]->setValueNotifyingHost (0.25f);
    instance->getParameters()[3]->setValueNotifyingHost (0.8f);

    juce::MemoryBlock project;
    instance->getStateInformation (project);
    ASSERT_GT (project.getSize(), 0u);

    juce::String error;
    auto reopened = format.createInstanceFromDescription (description, 48000.0, 512, error);
    ASSERT_NE (reopened, nullptr) << error;
    // The reopened instance starts at its defaults, so only this call can bring indices 2 and 3 to
    // 0.25 and 0.8.
    reopened->setStateInformation (project.getData(), (int) project.getSize());

    // The 1e-4 tolerance allows for rounding of values through the saved state.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (reopened->getParameters()[i]->getValue(), instance->getParameters()[i]->getValue(), 1.0e-4f) << i;
}
