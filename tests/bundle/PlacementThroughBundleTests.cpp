#include "TestUtilities.h"
#include "Vst3Instance.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

/*  Each placement through the built bundle, as a host plays it: a +12 dB bell at 1 kHz on a stereo
    signal built from a known mid tone and a known side tone at that frequency. Only the chosen
    signal moves, by the band's 12 dB; the other part comes out as it went in: bit for bit for a
    channel, within -120 dBFS for mid or side (their encoding and decoding round).
*/
namespace
{
    constexpr double rate = 48000.0;
    constexpr int length = 24000, blockSize = 512;
    constexpr int settled = 12000; // well past the band's 30 ms glide; 250 whole periods follow

    juce::MemoryBlock stateWithOneBand (BandPlacement placement)
    {
        TalEqualizerAudioProcessor reference;
        auto band = makeActiveBand (BandType::Bell, 1000.0f, 12.0f, 1.0f);
        band.placement = placement;
        reference.setBand (0, band, false);

        juce::MemoryBlock state;
        reference.getStateInformation (state);
        return state;
    }

    /** Left and right as they were, then mid and side: (L + R) / 2 and (L - R) / 2. */
    juce::AudioBuffer<float> withMidAndSide (const juce::AudioBuffer<float>& stereo)
    {
        juce::AudioBuffer<float> all (4, stereo.getNumSamples());

        for (int i = 0; i < stereo.getNumSamples(); ++i)
        {
            const auto left = stereo.getSample (0, i), right = stereo.getSample (1, i);
            all.setSample (0, i, left);
            all.setSample (1, i, right);
            all.setSample (2, i, 0.5f * (left + right));
            all.setSample (3, i, 0.5f * (left - right));
        }

        return all;
    }

    float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int channel)
    {
        auto largest = 0.0f;

        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

        return largest;
    }
} // namespace

TEST (BundlePlacement, OnlyThePlacementsSignalMovesByTheBandsGain)
{
    Vst3Module module ((juce::File (TALEQ_BUNDLE_BINARY)));
    ASSERT_TRUE (module.isLoaded()) << module.getError();

    // A mid tone of -20 dBFS and a side tone of -26 dBFS, a radian apart.
    juce::AudioBuffer<float> input (2, length);

    for (int i = 0; i < length; ++i)
    {
        const auto phase = juce::MathConstants<double>::twoPi * 1000.0 * i / rate;
        const auto mid = (float) (0.1 * std::sin (phase)), side = (float) (0.05 * std::sin (phase + 1.0));
        input.setSample (0, i, mid + side);
        input.setSample (1, i, mid - side);
    }

    enum Part
    {
        left,
        right,
        mid,
        side
    };

    const struct
    {
        BandPlacement placement;
        std::vector<Part> moved, kept;
        bool keptBitForBit;
    } cases[] = {
        { BandPlacement::Stereo, { left, right, mid, side }, {}, false },
        { BandPlacement::Left, { left }, { right }, true },
        { BandPlacement::Right, { right }, { left }, true },
        { BandPlacement::Mid, { mid }, { side }, false },
        { BandPlacement::Side, { side }, { mid }, false },
    };

    const auto before = withMidAndSide (input);

    for (const auto& c : cases)
    {
        const auto name = juce::String (kBandPlacementNames[(size_t) c.placement]);
        Vst3Instance instance (module, rate, blockSize);
        ASSERT_TRUE (instance.isReady());
        ASSERT_TRUE (instance.setState (stateWithOneBand (c.placement))) << name;

        juce::AudioBuffer<float> output (2, length);

        for (int start = 0; start < length; start += blockSize)
        {
            ProcessCall call (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, length - start));
            ASSERT_EQ (instance.process (call.data), Steinberg::kResultOk) << name;
        }

        const auto after = withMidAndSide (output);
        juce::AudioBuffer<float> settledBefore (4, length - settled), settledAfter (4, length - settled);

        for (int channel = 0; channel < 4; ++channel)
        {
            settledBefore.copyFrom (channel, 0, before, channel, settled, length - settled);
            settledAfter.copyFrom (channel, 0, after, channel, settled, length - settled);
        }

        for (auto part : c.moved)
            EXPECT_NEAR (TestUtilities::rmsDb (settledAfter, part) - TestUtilities::rmsDb (settledBefore, part), 12.0f, 0.1f)
                << name << ", part " << (int) part;

        for (auto part : c.kept)
        {
            const auto difference = largestDifference (before, after, part);

            if (c.keptBitForBit)
                EXPECT_EQ (difference, 0.0f) << name << ", part " << (int) part;
            else
                EXPECT_LT (juce::Decibels::gainToDecibels (difference, -200.0f), -120.0f) << name << ", part " << (int) part;
        }
    }
}
