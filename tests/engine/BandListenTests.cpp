#include "EngineHarness.h"
#include "TestUtilities.h"
#include "engine/FilterDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace TestUtilities;

namespace
{
    constexpr double kRate = 48000.0;
    constexpr int kFadeSamples = 480; // 10 ms at 48 kHz

    /** Processes samples [start, start + length) of the buffer in place, in blocks. */
    void processRange (EngineHarness& harness, juce::AudioBuffer<float>& buffer, int start, int length, int blockSize = 300)
    {
        for (int position = start; position < start + length; position += blockSize)
        {
            const auto size = juce::jmin (blockSize, start + length - position);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), position, size);
            harness.process (block, buffer.getNumChannels(), buffer.getNumChannels());
        }
    }

    /** Output level over input level in dB, both channels, over the second half of the signal. */
    float measuredGainDb (EngineHarness& harness, double frequency)
    {
        const auto input = makeSine (2, 24000, kRate, frequency, 0.5f);
        const auto output = harness.processed (input);
        const auto left = rmsDb (output, 0, 12000) - rmsDb (input, 0, 12000);
        const auto right = rmsDb (output, 1, 12000) - rmsDb (input, 1, 12000);
        EXPECT_NEAR (left, right, 1.0e-3f) << frequency << " Hz";
        return left;
    }

    BandSettings inactive (BandSettings band)
    {
        band.active = false;
        return band;
    }
} // namespace

//==============================================================================
TEST (BandListen, EachTypeIsHeardThroughTheFilterOfItsRegion)
{
    // Bell and Notch: a band-pass at the band's frequency and q. The shelves and pass filters: a
    // low-pass or high-pass at the frequency, its q stopped at 0.7071 so it never peaks.
    using Makers = juce::dsp::IIR::Coefficients<float>;
    constexpr float frequency = 1000.0f, q = 2.0f;
    const auto bandPass = Makers::makeBandPass (kRate, frequency, q);
    const auto lowPass = Makers::makeLowPass (kRate, frequency, 0.70710678f);
    const auto highPass = Makers::makeHighPass (kRate, frequency, 0.70710678f);

    const struct
    {
        BandType type;
        Makers::Ptr expected;
    } cases[] = {
        { BandType::Bell, bandPass },
        { BandType::Notch, bandPass },
        { BandType::LowShelf, lowPass },
        { BandType::HighPass, lowPass },
        { BandType::HighShelf, highPass },
        { BandType::LowPass, highPass },
    };

    // Every tone fills a whole number of half periods of the measured span.
    const double tones[] = { 40.0, 250.0, 700.0, 1000.0, 1400.0, 4000.0, 16000.0 };

    for (const auto& c : cases)
    {
        for (auto tone : tones)
        {
            EngineHarness harness (kRate);
            harness.globals.listenBand = 2;
            const auto band = makeBand (c.type, frequency, 6.0f, q);
            harness.useBands ({ inactive (band), inactive (band), band });

            const auto expectedDb = juce::Decibels::gainToDecibels (c.expected->getMagnitudeForFrequency (tone, kRate));
            EXPECT_NEAR (measuredGainDb (harness, tone), expectedDb, 0.1) << kBandTypeNames[(size_t) c.type] << " at " << tone << " Hz";
        }
    }
}

TEST (BandListen, TheRegionComesFromTheSignalAsItReachesTheBandAndIgnoresMixButNotOutput)
{
    // Slot 0 lifts 1 kHz by 12 dB before the listened Notch in slot 1, whose region passes 1 kHz
    // at unity: what is heard is the lifted tone, then the output gain.
    const struct
    {
        float mixPercent, outputDb, expectedDb;
    } cases[] = { { 100.0f, 0.0f, 12.0f }, { 30.0f, -6.0f, 6.0f }, { 0.0f, 4.5f, 16.5f } };

    for (const auto& c : cases)
    {
        EngineHarness harness (kRate);
        harness.globals = { c.mixPercent, c.outputDb, true, 1 };
        harness.useBands ({ makeBand (BandType::Bell, 1000.0f, 12.0f, 1.0f), makeBand (BandType::Notch, 1000.0f, 0.0f, 4.0f) });

        EXPECT_NEAR (measuredGainDb (harness, 1000.0), c.expectedDb, 0.1) << "mix " << c.mixPercent << ", output " << c.outputDb;
    }
}

TEST (BandListen, TheRegionFollowsTheBandWhileItMoves)
{
    EngineHarness harness (kRate);
    harness.globals.listenBand = 0;
    harness.useBands ({ makeBand (BandType::Bell, 1000.0f, 3.0f, 4.0f) });
    EXPECT_LT (measuredGainDb (harness, 3000.0), -20.0f);

    harness.slots.setBand (0, makeBand (BandType::Bell, 3000.0f, 3.0f, 4.0f));
    EXPECT_NEAR (measuredGainDb (harness, 3000.0), 0.0f, 0.1f);
}

TEST (BandListen, FadesInAndOutAlongA10MillisecondRamp)
{
    // The output is (1 - g) x the equalized signal + g x the region, with g rising by 1/480 a
    // sample from the block listening starts in, and falling likewise from the block it ends in:
    // no step is larger than that. The region is its filter run on the band's input from the
    // moment listening started.
    constexpr int start = 2400, stop = 6000, length = 9600;
    const auto band = makeBand (BandType::Notch, 1500.0f, 0.0f, 3.0f);
    const auto input = makeNoise (2, length, 0.4f, 3);

    EngineHarness never (kRate);
    never.useBands ({ band });
    const auto equalized = never.processed (input, 240);

    EngineHarness harness (kRate);
    harness.useBands ({ band });
    auto output = input;
    processRange (harness, output, 0, start, 240);
    harness.globals.listenBand = 0;
    processRange (harness, output, start, stop - start, 240);
    harness.globals.listenBand = -1;
    processRange (harness, output, stop, length - stop, 240);

    const auto coefficients = makeListenCoefficients (kRate, BandType::Notch, 1500.0f, 3.0f);
    juce::dsp::IIR::Filter<float> region[2] { juce::dsp::IIR::Filter<float> (coefficients), juce::dsp::IIR::Filter<float> (coefficients) };

    for (int i = 0; i < length; ++i)
    {
        const auto fade = i < start ? 0.0f
                        : i < stop  ? juce::jmin (1.0f, (float) (i - start + 1) / kFadeSamples)
                                    : juce::jmax (0.0f, 1.0f - (float) (i - stop + 1) / kFadeSamples);
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto equalizedSample = equalized.getSample (channel, i);
            const auto regionSample = i >= start ? region[channel].processSample (input.getSample (channel, i)) : 0.0f;
            const auto expected = equalizedSample * (1.0f - fade) + regionSample * fade;
            ASSERT_NEAR (output.getSample (channel, i), expected, 3.0e-5f) << "sample " << i << ", channel " << channel;

            if (i >= stop + kFadeSamples)
            {
                ASSERT_EQ (output.getSample (channel, i), equalizedSample) << "sample " << i << " after the fade";
            }
        }
    }
}

TEST (BandListen, MovingToAnotherRegionCrossFadesWithoutLettingTheMixThrough)
{
    // A 1 kHz tone (0.5) lies outside both regions; were the fade to pass through the mix, it
    // would come through at up to full level for a moment. What does come through is the two
    // regions' own leakage and the new filter's start.
    const struct
    {
        const char* name;
        BandSettings first, second;
        bool sameBand;
    } cases[] = {
        { "to another band", makeBand (BandType::LowShelf, 100.0f, 4.0f), makeBand (BandType::HighShelf, 8000.0f, 4.0f), false },
        { "to another type of the same band", makeBand (BandType::LowShelf, 100.0f, 4.0f), makeBand (BandType::Bell, 100.0f, 4.0f, 4.0f), true },
    };

    for (const auto& c : cases)
    {
        EngineHarness harness (kRate);
        harness.globals.listenBand = 0;
        harness.useBands ({ c.first, c.second });

        auto tone = makeSine (2, 14400, kRate, 1000.0, 0.5f);
        processRange (harness, tone, 0, 4800);

        if (c.sameBand)
            harness.slots.setBand (0, c.second);
        else
            harness.globals.listenBand = 1;

        processRange (harness, tone, 4800, 9600);

        EXPECT_LT (tone.getMagnitude (2400, 12000), 0.05f) << c.name;
    }
}

TEST (BandListen, EachWayListeningEndsLeavesTheOutputBitIdenticalToAnInstanceThatNeverListened)
{
    // Both instances get the same change; only one was listening. Its bands ran on underneath,
    // so once the fade is over nothing tells the two apart. Meanwhile a band glides and the
    // dynamic bands move.
    using Change = std::function<void (EngineHarness&, bool wasListening)>;
    const auto switchOff = [] (EngineHarness& h, bool) { h.slots.setBand (1, inactive (h.slots.getBand (1).settings)); };
    const auto clear = [] (EngineHarness& h, bool) { h.slots.setBand (1, kDefaultBand); };
    const auto powerOff = [] (EngineHarness& h, bool) { h.globals.powerOn = false; };
    const auto withdraw = [] (EngineHarness& h, bool wasListening) {
        if (wasListening)
            h.globals.listenBand = -1;
    };

    const struct
    {
        const char* name;
        Change change;
        int channels;
    } cases[] = {
        { "the request withdrawn", withdraw, 2 },
        { "the request withdrawn, mono", withdraw, 1 },
        { "the band switched off", switchOff, 2 },
        { "the band cleared, as deleting it does", clear, 2 },
        { "power switched off", powerOff, 2 },
    };

    constexpr int change = 9600, length = 24000;
    const auto settled = change + kFadeSamples + EqualizerEngine::kSubBlockSize;

    for (const auto& c : cases)
    {
        const auto input = makeNoise (c.channels, length, 0.5f, 9);
        juce::AudioBuffer<float> outputs[2] { input, input };

        for (int listened = 0; listened < 2; ++listened)
        {
            EngineHarness harness (kRate);
            harness.globals = { 80.0f, -2.0f, true, listened == 1 ? 1 : -1 };
            harness.useBands ({ makeDynamicBand (300.0f, -40.0f, -9.0f), makeBand (BandType::Bell, 2000.0f, 6.0f, 2.0f), makeDynamicBand (5000.0f, -45.0f, 6.0f) });

            processRange (harness, outputs[listened], 0, 4800);
            harness.slots.setBand (1, makeBand (BandType::Bell, 2600.0f, 6.0f, 2.0f));
            processRange (harness, outputs[listened], 4800, change - 4800);
            c.change (harness, listened == 1);
            processRange (harness, outputs[listened], change, length - change);
        }

        ASSERT_GT (maxAbsDifference (outputs[0], outputs[1]), 0.1f) << c.name << ": listening made no difference";

        for (int channel = 0; channel < c.channels; ++channel)
            for (int i = settled; i < length; ++i)
                ASSERT_EQ (outputs[1].getSample (channel, i), outputs[0].getSample (channel, i)) << c.name << ", sample " << i;
    }
}

TEST (BandListen, ResetJumpsStraightIntoOrOutOfListening)
{
    const auto band = makeBand (BandType::HighPass, 2000.0f);
    const auto tone = makeSine (2, 960, kRate, 200.0, 0.5f);

    EngineHarness harness (kRate);
    harness.useBands ({ band });
    harness.processed (tone);

    // The region below a High-pass at 2 kHz passes 200 Hz, which the band itself removes.
    harness.globals.listenBand = 0;
    harness.engine->reset (harness.globals, harness.slots);
    EXPECT_GT (harness.processed (tone).getMagnitude (0, 64), 0.1f);

    harness.globals.listenBand = -1;
    harness.engine->reset (harness.globals, harness.slots);
    EngineHarness never (kRate);
    never.useBands ({ band });
    EXPECT_EQ (maxAbsDifference (harness.processed (tone), never.processed (tone)), 0.0f);
}
