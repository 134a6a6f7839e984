/*
 * Checks the processor's fixed answers and its bookkeeping. This covers the defaults of a fresh
 * instance, identity and program answers, the layout of the host parameters, and the
 * preset-modified flag with its scoped suppression. It also covers band operation results,
 * plain-value setting, the display sample rate, degenerate block sizes and the accepted bus
 * layouts.
 */
#include "TestUtilities.h"
#include "plugin/BusLayoutCases.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // Maps the parameter's normalised value through its own range. For example, mix at 0.5 reads
    // 50.
    float plainValue (TalEqualizerAudioProcessor& processor, const char* id)
    {
        auto* parameter = processor.getParameters().getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }
} // namespace

TEST (Processor, AFreshInstanceHasOneNeutralBellAndDefaultParameters)
{
    TalEqualizerAudioProcessor processor;

    EXPECT_TRUE (processor.isPowerOn());
    EXPECT_FALSE (processor.isDefaultModeDynamic());
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::mix), 100.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), 0.0f);
    EXPECT_FALSE (processor.isPresetModified());

    EXPECT_EQ (processor.getNumActiveBands(), 1);
    EXPECT_EQ (processor.getBand (0).settings, makeDefaultActiveBand());
    EXPECT_EQ (processor.getBand (0).settings.frequency, 1000.0f);
    EXPECT_EQ (processor.getBand (0).settings.type, BandType::Bell);

    // Every slot other than 0 holds kDefaultBand.
    for (int index = 1; index < kNumBandSlots; ++index)
        EXPECT_EQ (processor.getBand (index).settings, kDefaultBand) << index;
}

TEST (Processor, ReportsTheFixedIdentityAnswers)
{
    TalEqualizerAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Tal Equalizer");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.05);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    // One nameless program, which cannot be changed.
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Both the out-of-range program index and the rename are ignored.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
}

TEST (Processor, HostParametersHaveTheirNamesRangesStepsAndDefaults)
{
    TalEqualizerAudioProcessor processor;
    auto& state = processor.getParameters();

    const struct
    {
        const char* id;
        const char* name;
        float start, end, interval, defaultValue;
    } expected[] = {
        { "power", "Power", 0.0f, 1.0f, 1.0f, 1.0f },
        { "defaultMode", "Default Mode", 0.0f, 1.0f, 1.0f, 0.0f },
        { "mix", "Mix", 0.0f, 100.0f, 0.01f, 100.0f },
        { "output", "Output", -18.0f, 18.0f, 0.01f, 0.0f },
    };

    const auto& all = processor.getParameters().processor.getParameters();
    ASSERT_EQ (all.size(), 4 + kNumBandSlots * kNumBandFields + 1); // the band parameters, then the response design, follow the global ones

    for (int i = 0; i < 4; ++i)
    {
        const auto& e = expected[i];
        auto* parameter = state.getParameter (e.id);
        ASSERT_NE (parameter, nullptr) << e.id;
        // The four global parameters occupy positions 0 to 3 of the processor's list, in the order
        // of expected.
        EXPECT_EQ (all[i], parameter) << "layout order of " << e.id;
        EXPECT_EQ (parameter->getName (64), e.name);
        EXPECT_EQ (parameter->getVersionHint(), 1) << e.id;
        EXPECT_TRUE (parameter->isAutomatable()) << e.id;

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.start) << e.id;
        EXPECT_FLOAT_EQ (range.end, e.end) << e.id;
        EXPECT_FLOAT_EQ (range.interval, e.interval) << e.id;
        EXPECT_FLOAT_EQ (range.skew, 1.0f) << e.id;
        // Defaults are compared in plain units, after mapping back through the range.
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (parameter->getDefaultValue()), e.defaultValue) << e.id;
    }
}

TEST (Processor, MovingAnyParameterMarksThePresetModifiedUnlessSuppressed)
{
    for (auto* id : Parameters::allIds)
    {
        TalEqualizerAudioProcessor processor;
        auto* parameter = processor.getParameters().getParameter (id);
        const auto original = parameter->getValue();
        // moved goes to the opposite end of the range, so every parameter really changes. For
        // example, mix starts at normalised 1 and moves to 0.
        const auto moved = original > 0.5f ? 0.0f : 1.0f;

        {
            const PresetManager::ScopedModifiedSuppression suppress (processor.getPresetManager());
            parameter->setValueNotifyingHost (moved);
        }
        EXPECT_FALSE (processor.isPresetModified()) << id << " while suppressed";

        // Moving back to the original value still marks the preset. The flag follows moves, not
        // differences from the saved value.
        parameter->setValueNotifyingHost (original);
        EXPECT_TRUE (processor.isPresetModified()) << id;
    }
}

TEST (Processor, SuppressionRestoresThePreviousSettingWhenNested)
{
    TalEqualizerAudioProcessor processor;

    {
        const PresetManager::ScopedModifiedSuppression outer (processor.getPresetManager());
        {
            const PresetManager::ScopedModifiedSuppression inner (processor.getPresetManager());
        }
        // The inner scope's end restores the outer suppression instead of lifting it, so this mark
        // is still ignored.
        processor.markPresetModified();
        EXPECT_FALSE (processor.isPresetModified());
    }

    processor.markPresetModified();
    EXPECT_TRUE (processor.isPresetModified());
}

TEST (Processor, BandOperationsMarkThePresetModifiedOnlyWhenAsked)
{
    TalEqualizerAudioProcessor processor;

    // setBand returns true but does not mark when the last argument is false. Slots 10 and -1 are
    // refused even when marking is requested.
    EXPECT_TRUE (processor.setBand (2, makeDefaultActiveBand(), false));
    EXPECT_FALSE (processor.isPresetModified());
    EXPECT_FALSE (processor.setBand (10, makeDefaultActiveBand(), true));
    EXPECT_FALSE (processor.setBand (-1, makeDefaultActiveBand(), true));
    EXPECT_FALSE (processor.isPresetModified());

    // The fresh band plus slot 2 make 2 active bands, and 8 more fill every slot.
    for (int i = 0; i < 8; ++i)
        processor.addBand (makeDefaultActiveBand(), false);

    EXPECT_EQ (processor.getNumActiveBands(), kNumBandSlots);
    EXPECT_FALSE (processor.isPresetModified());

    // A full table refuses the band and leaves the preset unmarked.
    EXPECT_EQ (processor.addBand (makeDefaultActiveBand(), true), -1);
    EXPECT_FALSE (processor.isPresetModified());

    // Marking applies even when the change switches the band off.
    EXPECT_TRUE (processor.setBand (2, kDefaultBand, true));
    EXPECT_TRUE (processor.isPresetModified());
}

TEST (Processor, SetParameterPlainValueSnapsToTheRangeAndIgnoresUnknownIds)
{
    TalEqualizerAudioProcessor processor;

    // 40 is clamped to the top of the range at 18. 33.333 is snapped to the 0.01 step as 33.33.
    processor.setParameterPlainValue ("output", 40.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), 18.0f);

    processor.setParameterPlainValue ("mix", 33.333f);
    EXPECT_NEAR (plainValue (processor, Parameters::mix), 33.33f, 1.0e-3f);

    processor.setParameterPlainValue ("defaultMode", 1.0f);
    EXPECT_TRUE (processor.isDefaultModeDynamic());

    processor.setParameterPlainValue ("power", 0.0f);
    EXPECT_FALSE (processor.isPowerOn());

    TalEqualizerAudioProcessor untouched;
    // An unknown id and an empty id change nothing, leaving every parameter at its default and the
    // preset unmarked.
    untouched.setParameterPlainValue ("volume", 3.0f);
    untouched.setParameterPlainValue ({}, 3.0f);
    EXPECT_FALSE (untouched.isPresetModified());

    for (auto* id : Parameters::allIds)
    {
        auto* parameter = untouched.getParameters().getParameter (id);
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << id;
    }
}

TEST (Processor, DisplaySampleRateFallsBackTo44100BeforePreparing)
{
    TalEqualizerAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.getDisplaySampleRate(), 44100.0f);

    processor.prepareToPlay (96000.0, 512);
    EXPECT_FLOAT_EQ (processor.getDisplaySampleRate(), 96000.0f);

    // A 1 Hz preparation falls back to 44100 for display, just as before any preparation.
    processor.prepareToPlay (1.0, 512);
    EXPECT_FLOAT_EQ (processor.getDisplaySampleRate(), 44100.0f);
}

TEST (Processor, PreparingWithNoBlockSizeStillProcesses)
{
    // Block sizes of 0 and -5 must still allow a later 64-sample block to be processed to finite
    // output.
    for (int blockSize : { 0, -5 })
    {
        TalEqualizerAudioProcessor processor;
        processor.prepareToPlay (48000.0, blockSize);

        auto buffer = TestUtilities::makeNoise (2, 64);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (TestUtilities::isFinite (buffer)) << blockSize;
    }
}

TEST (Processor, AcceptsMonoAndStereoInMatchingPairsOnlyWithTheSidechainOffOrOn)
{
    TalEqualizerAudioProcessor processor;

    // Each case pairs a layout with whether the processor must accept it.
    for (const auto& c : BusLayoutCases::get())
        EXPECT_EQ (processor.checkBusesLayoutSupported (c.toLayout()), c.accepted) << c.name;

    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");

    // The side-chain is there for a host that asks, stereo by default, and off until switched on.
    ASSERT_EQ (processor.getBusCount (true), 2);
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (processor.isSidechainConnected());
}
