#include "EngineHarness.h"
#include "ReferenceEngine.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Several seconds of changing material: noise and tones under a slow swell, bursts, silences. */
juce::AudioBuffer<float> makeVariedSignal (int numChannels, int numSamples, double rate)
{
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = (double) i / rate;
        const auto swell = (float) (0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 0.37 * t));
        const auto silent = std::fmod (t, 2.7) > 2.3;
        const auto burst = std::fmod (t, 1.3) < 0.05 ? 0.9f : 0.0f;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto tone = 0.3f * (float) std::sin (juce::MathConstants<double>::twoPi * (220.0 + 3000.0 * channel) * t);
            const auto noise = 0.4f * (2.0f * random.nextFloat() - 1.0f);
            buffer.setSample (channel, i, silent ? 0.0f : swell * (tone + noise) + burst * noise);
        }
    }

    return buffer;
}

BandSettings randomBand (juce::Random& random)
{
    BandSettings band;
    band.active = random.nextFloat() < 0.8f;
    band.frequency = 20.0f * std::pow (1000.0f, random.nextFloat());
    band.gain = random.nextFloat() * 36.0f - 18.0f;
    band.q = 0.2f + random.nextFloat() * random.nextFloat() * 11.8f;
    band.type = random.nextInt (7);
    band.mode = random.nextInt (2);
    band.threshold = -60.0f * random.nextFloat();
    band.range = random.nextFloat() * 36.0f - 18.0f;
    band.attack = 1.0f + random.nextFloat() * 249.0f;
    band.release = 5.0f + random.nextFloat() * 895.0f;
    return band;
}

double ratioDb (double errorEnergy, double signalEnergy)
{
    return 10.0 * std::log10 (juce::jmax (errorEnergy, 1.0e-300) / signalEnergy);
}
} // namespace

/** The optimised engine against the plain form of the same rules, over a long signal with every
    kind of band, moving parameters and block sizes from 1 to 1500.
*/
TEST (EngineAgainstReference, StaysWithinMinus100DecibelsOfThePlainForm)
{
    const struct
    {
        double rate;
        int numChannels;
        double seconds;
    } cases[] = { { 48000.0, 2, 12.0 }, { 44100.0, 1, 4.0 }, { 22050.0, 2, 4.0 } };

    for (const auto& c : cases)
    {
        const auto numSamples = (int) (c.rate * c.seconds);
        auto engineOut = makeVariedSignal (c.numChannels, numSamples, c.rate);
        auto referenceOut = engineOut;

        EngineHarness harness (c.rate);
        ReferenceEngine reference;
        reference.prepare (c.rate);

        juce::Random random (7);

        for (int b = 0; b < kNumBandSlots; ++b)
            harness.slots.setBand (b, randomBand (random));

        harness.engine->reset (harness.globals, harness.slots);
        reference.reset (harness.globals, harness.slots);

        double signalEnergy = 0.0, errorEnergy = 0.0;
        float largestReadoutError = 0.0f;
        int start = 0, blocks = 0;

        while (start < numSamples)
        {
            // Edits land between blocks, as they would from the editor and the host.
            if (random.nextFloat() < 0.15f)
                harness.slots.setBand (random.nextInt (kNumBandSlots), randomBand (random));

            if (random.nextFloat() < 0.05f)
                harness.globals = { random.nextFloat() * 100.0f, random.nextFloat() * 36.0f - 18.0f, random.nextFloat() < 0.8f };

            if (random.nextFloat() < 0.002f)
            {
                harness.engine->reset (harness.globals, harness.slots);
                reference.reset (harness.globals, harness.slots);
            }

            const auto length = juce::jmin (numSamples - start, 1 + random.nextInt (random.nextBool() ? 64 : 1500));
            juce::AudioBuffer<float> engineBlock (engineOut.getArrayOfWritePointers(), c.numChannels, start, length);
            juce::AudioBuffer<float> referenceBlock (referenceOut.getArrayOfWritePointers(), c.numChannels, start, length);

            harness.process (engineBlock, c.numChannels, c.numChannels);
            reference.process (referenceBlock, c.numChannels, c.numChannels, harness.globals, harness.slots);

            for (int band = 0; band < kNumBandSlots; ++band)
            {
                const auto readout = harness.slots.getBand (band);
                largestReadoutError = juce::jmax (largestReadoutError,
                                                  std::abs (readout.dynamicGainDb - reference.getDynamicGainDb (band)),
                                                  std::abs (readout.detectorLevelDb - reference.getDetectorLevelDb (band)));
            }

            start += length;
            ++blocks;
        }

        for (int channel = 0; channel < c.numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto expected = (double) referenceOut.getSample (channel, i);
                const auto difference = (double) engineOut.getSample (channel, i) - expected;
                signalEnergy += expected * expected;
                errorEnergy += difference * difference;
            }

        ASSERT_TRUE (TestUtilities::isFinite (engineOut));
        EXPECT_LT (ratioDb (errorEnergy, signalEnergy), -100.0) << c.rate << " Hz, " << c.numChannels << " channels, " << blocks << " blocks";
        EXPECT_LT (largestReadoutError, 1.0e-3f) << c.rate << " Hz";
        std::cout << "  " << c.rate << " Hz, " << c.numChannels << " ch, " << blocks << " blocks: "
                  << (errorEnergy == 0.0 ? juce::String ("bit-identical") : juce::String (ratioDb (errorEnergy, signalEnergy)) + " dB")
                  << ", largest readout difference " << largestReadoutError << '\n';
    }
}
