/*
 * Runs the engine's whole signal path through EngineHarness and checks power bypass, the dry/wet
 * mix, output gain, band switch-off fades, eight-sample parameter steps, empty and channel-less
 * blocks, mono layouts and reset. Each test builds its own harness, sets globals and band slots,
 * pushes programme material through process or processed, and compares the result with the input
 * or a reference render, mostly to the bit. The expected values rest on parameters being read once
 * per eight-sample step counted from each block's start, and on fixed ramps: 1440 samples for
 * power, 960 for a band.
 */
#include "EngineHarness.h"
#include "TestUtilities.h"
#include "engine/FilterDesign.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TestUtilities;

namespace
{
    juce::AudioBuffer<float> tail (juce::AudioBuffer<float>& buffer, int start)
    {
        // The JUCE constructor that takes channel pointers makes a view onto the same memory with
        // no copy, so the result shares samples with buffer from start to the end.
        return { buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, buffer.getNumSamples() - start };
    }

    // Different left and right content, so channel mix-ups show.
    juce::AudioBuffer<float> makeProgramme (int numSamples)
    {
        auto buffer = makeNoise (2, numSamples, 0.3f, 7);
        const auto sine = makeSine (1, numSamples, 48000.0, 440.0, 0.4f);
        // The sine goes into channel 0 only, so left and right always differ and a swapped or
        // duplicated channel changes the output.
        buffer.addFrom (0, 0, sine, 0, 0, numSamples);
        return buffer;
    }

    // +12 dB at 1 kHz is loud enough that the equalized output plainly differs from the dry
    // programme.
    const BandSettings kLoudBell = makeBand (BandType::Bell, 1000.0f, 12.0f);
} // namespace

//==============================================================================
TEST (EnginePipeline, PowerOffGivesTheInputSampleForSampleAfterTheRamp)
{
    EngineHarness harness;
    // From the mix test's expected gain, the fields run mix percent, output dB, power on;
    // switching power off after the bands are set makes the engine fade from the processed sound
    // to the dry input.
    harness.globals = { 40.0f, 9.0f, true };
    harness.useBands ({ kLoudBell, makeDynamicBand (300.0f, -50.0f, 10.0f) });
    harness.globals.powerOn = false;

    auto input = makeProgramme (8192);
    auto output = harness.processed (input, 300);

    // 30 ms is 1440 samples; the cross-fade reads its value once per step of 8.
    EXPECT_GT (maxAbsDifference (tail (input, 0), tail (output, 0)), 0.1f);
    // This starts one eight-sample step past the 1440-sample ramp, since the fade value moves only
    // at step boundaries; from here the output must be the input exactly, with no output gain or
    // mix left in it.
    auto inputTail = tail (input, 1448);
    auto outputTail = tail (output, 1448);
    EXPECT_EQ (maxAbsDifference (inputTail, outputTail), 0.0f);
}

TEST (EnginePipeline, MixZeroGivesTheInput)
{
    EngineHarness harness;
    harness.globals.mixPercent = 0.0f;
    harness.useBands ({ kLoudBell, makeBand (BandType::HighPass, 2000.0f) });

    auto input = makeProgramme (4096);
    // Even with a boost and a high-pass running, the dry path at mix 0 must add no rounding at
    // all.
    EXPECT_EQ (maxAbsDifference (input, harness.processed (input)), 0.0f);
}

TEST (EnginePipeline, WithEveryBandInactiveTheOutputIsTheInputTimesTheOutputGain)
{
    EngineHarness harness;
    harness.globals.outputDb = -7.5f;
    auto off = kLoudBell;
    off.active = false;
    harness.useBands ({ off, off });

    auto input = makeProgramme (4096);
    auto output = harness.processed (input);
    // -7.5 dB is about 0.422; the 1e-6 tolerance covers only the rounding of that multiply.
    input.applyGain (dbToGain (-7.5f));
    EXPECT_LT (maxAbsDifference (input, output), 1.0e-6f);
}

TEST (EnginePipeline, MixFiftyIsTheAverageOfDryAndEqualized)
{
    const auto input = makeProgramme (4096);

    EngineHarness wet;
    wet.useBands ({ kLoudBell });
    const auto equalized = wet.processed (input);

    EngineHarness half;
    half.globals = { 50.0f, 3.0f, true };
    half.useBands ({ kLoudBell });
    const auto output = half.processed (input);

    juce::AudioBuffer<float> expected (input);
    expected.addFrom (0, 0, equalized, 0, 0, 4096);
    expected.addFrom (1, 0, equalized, 1, 0, 4096);
    // Expected is (dry + wet) / 2 scaled by +3 dB, about 1.413.
    expected.applyGain (0.5f * dbToGain (3.0f));

    // This keeps the mix check from passing trivially on a bell that changes nothing.
    EXPECT_GT (maxAbsDifference (input, equalized), 0.3f);
    EXPECT_LT (maxAbsDifference (expected, output), 2.0e-6f);
}

TEST (EnginePipeline, ParametersMoveInStepsOfEightSamplesFromTheStartOfEachBlock)
{
    // With the gain gliding, a 13-sample block must equal blocks of 8 and 5, and not 5 and 8.
    const auto run = [] (std::initializer_list<int> blockSizes) {
        EngineHarness harness;
        harness.useBands ({ kLoudBell });
        auto band = kLoudBell;
        band.gain = -12.0f;
        // Setting -12 dB after the band was set up at +12 dB makes the gain glide, so each step's
        // value depends on where the step begins.
        harness.slots.setBand (0, band);
        harness.globals.outputDb = 6.0f;

        auto buffer = makeProgramme (13);
        int start = 0;

        for (auto size : blockSizes)
        {
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, size);
            harness.process (block);
            start += size;
        }

        return buffer;
    };

    const auto whole = run ({ 13 });
    EXPECT_EQ (maxAbsDifference (whole, run ({ 8, 5 })), 0.0f);
    // 8 then 5 matches because the first block fills exactly one step; with 5 first, the next
    // block's steps start at sample 5 and the parameter values land on other samples.
    EXPECT_GT (maxAbsDifference (whole, run ({ 5, 8 })), 0.0f);
}

TEST (EnginePipeline, AnEmptyBlockChangesNothing)
{
    const auto run = [] (bool withEmptyBlock) {
        EngineHarness harness;
        harness.useBands ({ kLoudBell });
        auto input = makeProgramme (1024);
        auto output = harness.processed (input, 100);

        if (withEmptyBlock)
        {
            juce::AudioBuffer<float> empty (2, 0);
            // A zero-sample block must leave filter memory, ramps and step position untouched, so
            // the following render is bit-identical.
            harness.process (empty);
        }

        return harness.processed (makeProgramme (1024), 100);
    };

    EXPECT_EQ (maxAbsDifference (run (true), run (false)), 0.0f);
}

TEST (EnginePipeline, ABufferWithNoInputChannelsIsClearedAndReturned)
{
    EngineHarness harness;
    auto buffer = makeNoise (2, 64);
    // Zero input channels and two output channels: the buffer must come back silent, and the
    // detector must stay at -72 dB, hearing nothing.
    harness.process (buffer, 0, 2);

    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (harness.slots.getBand (0).detectorLevelDb, -72.0f);
}

TEST (EnginePipeline, MonoRunsBothFiltersOnChannelZeroAndWritesOnlyIt)
{
    const auto mono = makeSine (1, 4096, 48000.0, 1000.0, 0.5f);
    juce::AudioBuffer<float> doubled (2, 4096);
    doubled.copyFrom (0, 0, mono, 0, 0, 4096);
    doubled.copyFrom (1, 0, mono, 0, 0, 4096);

    EngineHarness stereo;
    stereo.useBands ({ kLoudBell, makeDynamicBand (1000.0f, -40.0f, -6.0f) });
    const auto stereoOut = stereo.processed (doubled);

    // Mono in a two-channel buffer: channel 1 stays as it was.
    EngineHarness harness;
    harness.useBands ({ kLoudBell, makeDynamicBand (1000.0f, -40.0f, -6.0f) });
    auto buffer = doubled;
    // Channel 1 is scaled to 0.25 so that any read of it into channel 0, or any write to it, shows
    // in the asserts.
    buffer.applyGain (1, 0, 4096, 0.25f);
    harness.process (buffer, 1, 1);

    for (int i = 0; i < 4096; ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), stereoOut.getSample (0, i)) << i;
        ASSERT_EQ (buffer.getSample (1, i), 0.25f * mono.getSample (0, i)) << i;
    }

    // The detector must hear the same mono signal in both runs and reach the same dynamic gain.
    EXPECT_EQ (harness.slots.getBand (1).dynamicGainDb, stereo.slots.getBand (1).dynamicGainDb);
}

TEST (EnginePipeline, ABandSwitchedOffFadesOutLinearlyOver20Milliseconds)
{
    const auto input = makeSine (2, 9600, 48000.0, 1000.0, 0.5f);
    EngineHarness kept, switched;
    kept.useBands ({ kLoudBell });
    switched.useBands ({ kLoudBell });

    auto keptOut = kept.processed (input);
    auto switchedOut (input);
    juce::AudioBuffer<float> first (switchedOut.getArrayOfWritePointers(), 2, 0, 4800);
    juce::AudioBuffer<float> second (switchedOut.getArrayOfWritePointers(), 2, 4800, 4800);
    switched.process (first);

    auto off = kLoudBell;
    off.active = false;
    switched.slots.setBand (0, off);
    switched.process (second);

    // The band blends its output into its input with a ramp falling by 1/960 per sample (within
    // the rounding of the ramp's running sum).
    for (int i = 0; i < 960; ++i)
    {
        // The ramp has already stepped once at i = 0, so a is 959/960 there and reaches 0 at i =
        // 959.
        const auto a = 1.0f - (float) (i + 1) / 960.0f;
        const auto x = input.getSample (0, 4800 + i);
        EXPECT_NEAR (switchedOut.getSample (0, 4800 + i), x + (keptOut.getSample (0, 4800 + i) - x) * a, 4.0e-5f) << i;
    }

    for (int i = 4800 + 960; i < 9600; ++i)
        ASSERT_EQ (switchedOut.getSample (0, i), input.getSample (0, i)) << i;
}

TEST (EnginePipeline, ResetJumpsToTheSettingsWithoutRamps)
{
    EngineHarness harness;
    harness.useBands ({ kLoudBell });
    harness.processed (makeProgramme (4096));

    harness.globals.mixPercent = 0.0f;
    auto off = kLoudBell;
    off.active = false;
    harness.slots.setBand (0, off);
    // Reset must jump straight to mix 0 with the band off and clear the meters, so the very next
    // 64 samples already equal the input.
    harness.engine->reset (harness.globals, harness.slots);

    EXPECT_EQ (harness.slots.getBand (0).detectorLevelDb, -72.0f);
    EXPECT_EQ (harness.slots.getBand (0).dynamicGainDb, 0.0f);

    auto input = makeProgramme (64);
    EXPECT_EQ (maxAbsDifference (input, harness.processed (input)), 0.0f);
}
