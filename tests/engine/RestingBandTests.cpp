#include "EngineHarness.h"
#include "ReferenceEngine.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace TestUtilities;

/*  While every band is switched off and its 20 ms fade is over, the bands rest: they keep no
    signal, detect nothing and cost nothing, and the first band switched on again starts from
    cleared filters, as in a fresh instance. A band switched off while others play runs on
    underneath, as it always has. With every band at rest only the output stage is left.
*/

namespace
{
    juce::AudioBuffer<float> part (const juce::AudioBuffer<float>& whole, int start, int length)
    {
        juce::AudioBuffer<float> copy (whole.getNumChannels(), length);

        for (int channel = 0; channel < whole.getNumChannels(); ++channel)
            copy.copyFrom (channel, 0, whole, channel, start, length);

        return copy;
    }
} // namespace

TEST (RestingBand, ABandSwitchedOnAfterEveryBandRestedSoundsAsInAFreshInstance)
{
    // One engine plays a dynamic bell from the start, switches it off and, once it rests, on
    // again; the other has it off from the start and switches it on at the same sample.
    constexpr int switchedOff = 4608, switchedOn = 9728, length = 24064;
    const auto bell = makeDynamicBand (700.0f, -40.0f, -9.0f);
    auto off = bell;
    off.active = false;

    const auto play = [] (EngineHarness& harness, juce::AudioBuffer<float>& signal, int from, int to) {
        for (int start = from; start < to; start += 512)
        {
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, juce::jmin (512, to - start));
            harness.process (block);
        }
    };

    EngineHarness playedBefore, neverOn;
    playedBefore.useBands ({ bell });
    neverOn.useBands ({ off });
    auto first = makeNoise (2, length, 0.4f), second = first;

    play (playedBefore, first, 0, switchedOff);
    playedBefore.slots.setBand (0, off);
    play (playedBefore, first, switchedOff, switchedOn);
    play (neverOn, second, 0, switchedOn);

    for (auto* harness : { &playedBefore, &neverOn })
    {
        // At rest: readouts at the floor, whatever the band heard before.
        EXPECT_EQ (harness->slots.getBand (0).detectorLevelDb, -72.0f);
        EXPECT_EQ (harness->slots.getBand (0).dynamicGainDb, 0.0f);
        harness->slots.setBand (0, bell);
    }

    play (playedBefore, first, switchedOn, length);
    play (neverOn, second, switchedOn, length);

    EXPECT_TRUE (TestUtilities::sameBits (part (first, switchedOn, length - switchedOn), part (second, switchedOn, length - switchedOn)));
    EXPECT_FALSE (TestUtilities::sameBits (part (first, 0, switchedOff), part (second, 0, switchedOff))) << "the bell did sound at first";
    EXPECT_EQ (playedBefore.slots.getBand (0).dynamicGainDb, neverOn.slots.getBand (0).dynamicGainDb);
    EXPECT_LT (playedBefore.slots.getBand (0).dynamicGainDb, -1.0f) << "and it moves again";
}

TEST (RestingBand, ABandSwitchedOffWhileAnotherPlaysRunsOnUnderneath)
{
    EngineHarness harness;
    auto off = makeDynamicBand (700.0f, -40.0f, -9.0f);
    off.active = false;
    harness.useBands ({ makeBand (BandType::LowShelf, 120.0f, 4.0f), off });

    auto noise = makeNoise (2, 24000, 0.4f);
    harness.processed (noise);

    // Its detector hears the noise, ready for when it is switched on.
    EXPECT_GT (harness.slots.getBand (1).detectorLevelDb, -40.0f);
    EXPECT_LT (harness.slots.getBand (1).dynamicGainDb, -1.0f);
}

TEST (RestingBand, WithEveryBandAtRestTheOutputStageAloneIsTheReferencesToTheBit)
{
    // Mix, output and power settled and gliding, in the layouts and block sizes a host uses.
    const GlobalSettings settings[] = { {}, { 100.0f, -6.0f, true }, { 40.0f, 3.0f, true }, { 100.0f, 0.0f, false }, { 0.0f, 12.0f, true } };

    for (const auto numChannels : { 2, 1 })
        for (const auto blockSize : { 512, 13, 1 })
        {
            EngineHarness harness;
            harness.useBands ({});
            ReferenceEngine reference;
            reference.prepare (harness.sampleRate);
            reference.reset (harness.globals, harness.slots);

            auto engineOut = makeNoise (numChannels, 24000, 0.5f, 3);
            auto referenceOut = engineOut;

            for (int start = 0, edit = 0; start < engineOut.getNumSamples(); start += blockSize)
            {
                if (start >= edit * 4000)
                    harness.globals = settings[(size_t) edit++ % std::size (settings)];

                const auto length = juce::jmin (blockSize, engineOut.getNumSamples() - start);
                juce::AudioBuffer<float> engineBlock (engineOut.getArrayOfWritePointers(), numChannels, start, length);
                juce::AudioBuffer<float> referenceBlock (referenceOut.getArrayOfWritePointers(), numChannels, start, length);
                harness.process (engineBlock, numChannels, numChannels);
                reference.process (referenceBlock, numChannels, numChannels, harness.globals, harness.slots);
            }

            EXPECT_TRUE (TestUtilities::sameBits (engineOut, referenceOut)) << numChannels << " channels, blocks of " << blockSize;
        }
}
