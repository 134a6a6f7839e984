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

    enum class Material
    {
        staticBands, // no band dynamic: no logarithm reaches the sound
        dynamicBands // most bands dynamic, moving with the level
    };

    BandSettings randomBand (juce::Random& random, Material material)
    {
        BandSettings band;
        band.active = random.nextFloat() < 0.8f;
        band.frequency = 20.0f * std::pow (1000.0f, random.nextFloat());
        band.gain = random.nextFloat() * 36.0f - 18.0f;
        band.q = 0.2f + random.nextFloat() * random.nextFloat() * 11.8f;
        band.type = static_cast<BandType> (random.nextInt (7)); // 6 is no type: processed as a Bell
        band.mode = material == Material::dynamicBands && random.nextFloat() < 0.7f ? BandMode::Dynamic : BandMode::Static;
        band.threshold = -60.0f * random.nextFloat();
        band.range = random.nextFloat() * 36.0f - 18.0f;
        band.attack = 1.0f + random.nextFloat() * 249.0f;
        band.release = 5.0f + random.nextFloat() * 895.0f;
        return band;
    }

    double differenceEnergy (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        double energy = 0.0;

        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            for (int i = 0; i < a.getNumSamples(); ++i)
            {
                const auto difference = (double) a.getSample (channel, i) - (double) b.getSample (channel, i);
                energy += difference * difference;
            }

        return energy;
    }

    double signalEnergy (const juce::AudioBuffer<float>& buffer)
    {
        double energy = 0.0;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                energy += (double) buffer.getSample (channel, i) * (double) buffer.getSample (channel, i);

        return energy;
    }

    juce::String asDb (double errorEnergy, double energy)
    {
        return errorEnergy == 0.0 ? juce::String ("identical") : juce::String (10.0 * std::log10 (errorEnergy / energy), 1) + " dB";
    }

    /** The engine and two plain forms (the second with log10 in place of ln) run side by side over the
    same signal, with the same edits between blocks.
*/
    struct Comparison
    {
        juce::AudioBuffer<float> engineOut, naturalOut, commonOut;
        float engineReadoutError = 0.0f, commonReadoutError = 0.0f;                      // largest, dB
        double engineReadoutEnergy = 0.0, commonReadoutEnergy = 0.0, readoutCount = 0.0; // squared dB
    };

    Comparison compare (double rate, int numChannels, int blockSize, Material material)
    {
        constexpr double seconds = 12.0;
        const auto numSamples = (int) (rate * seconds);

        Comparison result;
        result.engineOut = makeVariedSignal (numChannels, numSamples, rate);
        result.naturalOut = result.engineOut;
        result.commonOut = result.engineOut;

        EngineHarness harness (rate);
        ReferenceEngine natural (ReferenceEngine::Logarithm::natural), common (ReferenceEngine::Logarithm::common);

        for (auto* reference : { &natural, &common })
            reference->prepare (rate);

        juce::Random random (7);

        for (int b = 0; b < kNumBandSlots; ++b)
            harness.slots.setBand (b, randomBand (random, material));

        const auto resetAll = [&] {
            harness.engine->reset (harness.globals, harness.slots);
            natural.reset (harness.globals, harness.slots);
            common.reset (harness.globals, harness.slots);
        };

        resetAll();

        // Edits arrive every 60 ms on average, whatever the block size, at the next block boundary.
        auto nextEdit = 0;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            while (nextEdit <= start)
            {
                harness.slots.setBand (random.nextInt (kNumBandSlots), randomBand (random, material));

                if (random.nextFloat() < 0.1f)
                    harness.globals = { random.nextFloat() * 100.0f, random.nextFloat() * 36.0f - 18.0f, random.nextFloat() < 0.8f };

                if (random.nextFloat() < 0.01f)
                    resetAll();

                nextEdit += 1 + random.nextInt ((int) (rate * 0.12));
            }

            const auto length = juce::jmin (blockSize, numSamples - start);
            const auto blockOf = [&] (juce::AudioBuffer<float>& whole) { return juce::AudioBuffer<float> (whole.getArrayOfWritePointers(), numChannels, start, length); };

            auto engineBlock = blockOf (result.engineOut);
            auto naturalBlock = blockOf (result.naturalOut);
            auto commonBlock = blockOf (result.commonOut);
            harness.process (engineBlock, numChannels, numChannels);
            natural.process (naturalBlock, numChannels, numChannels, harness.globals, harness.slots);

            if (material == Material::dynamicBands)
                common.process (commonBlock, numChannels, numChannels, harness.globals, harness.slots);

            // The engine's readouts are checked at every block end, where it stores them.
            for (int band = 0; band < kNumBandSlots; ++band)
            {
                const auto readout = harness.slots.getBand (band);
                const auto square = [] (float x) { return (double) x * (double) x; };
                result.engineReadoutEnergy += square (readout.dynamicGainDb - natural.getDynamicGainDb (band)) + square (readout.detectorLevelDb - natural.getDetectorLevelDb (band));
                result.commonReadoutEnergy += square (common.getDynamicGainDb (band) - natural.getDynamicGainDb (band)) + square (common.getDetectorLevelDb (band) - natural.getDetectorLevelDb (band));
                result.readoutCount += 2.0;
                result.engineReadoutError = juce::jmax (result.engineReadoutError,
                                                        std::abs (readout.dynamicGainDb - natural.getDynamicGainDb (band)),
                                                        std::abs (readout.detectorLevelDb - natural.getDetectorLevelDb (band)));
                result.commonReadoutError = juce::jmax (result.commonReadoutError,
                                                        std::abs (common.getDynamicGainDb (band) - natural.getDynamicGainDb (band)),
                                                        std::abs (common.getDetectorLevelDb (band) - natural.getDetectorLevelDb (band)));
            }
        }

        return result;
    }

    struct ComparisonCase
    {
        double rate;
        int numChannels, blockSize;
    };

    const ComparisonCase comparisonCases[] = {
        { 44100.0, 1, 1 },
        { 44100.0, 2, 13 },
        { 44100.0, 2, 512 },
        { 44100.0, 1, 13 },
        { 44100.0, 2, 1 },
        { 44100.0, 1, 512 },
        { 48000.0, 2, 1 },
        { 48000.0, 1, 13 },
        { 48000.0, 2, 512 },
        { 48000.0, 1, 1 },
        { 48000.0, 2, 13 },
        { 48000.0, 1, 512 },
        { 22050.0, 2, 1 },
        { 22050.0, 1, 13 },
        { 22050.0, 2, 512 },
        { 22050.0, 1, 1 },
        { 22050.0, 2, 13 },
        { 22050.0, 1, 512 },
    };

    juce::String describe (const ComparisonCase& c)
    {
        return juce::String (c.rate) + " Hz, " + juce::String (c.numChannels) + " ch, blocks of " + juce::String (c.blockSize);
    }
} // namespace

/** Static bands involve no logarithm in the sound: the engine's lanes must give the plain form's
    samples and readouts exactly, over 12 s of moving material per case.
*/
TEST (EngineAgainstReference, StaticMaterialIsBitIdenticalToThePlainForm)
{
    for (const auto& c : comparisonCases)
    {
        const auto result = compare (c.rate, c.numChannels, c.blockSize, Material::staticBands);

        ASSERT_TRUE (TestUtilities::isFinite (result.engineOut)) << describe (c);
        EXPECT_EQ (differenceEnergy (result.engineOut, result.naturalOut), 0.0) << describe (c);
        EXPECT_EQ (result.engineReadoutError, 0.0f) << describe (c);
    }
}

/** With dynamic bands the detector's decibels go through a logarithm, and the engine's own differs
    from the maths library's by rounding. Low, narrow filters amplify any such difference; the
    yardstick is the difference the plain form shows against itself when only its logarithm
    changes (log10 for ln), measured in the same run. Both are rounding noise blown up by chance,
    so a single case may land either side: over all cases together the engine must differ less
    (in the sound and in the readouts), and no case by more than twice as much. A wrong order, ramp or formula lies far above.
*/
TEST (EngineAgainstReference, DynamicMaterialDiffersNoMoreThanThePlainFormWithAnotherLogarithm)
{
    double engineTotal = 0.0, logarithmTotal = 0.0, engineReadoutTotal = 0.0, logarithmReadoutTotal = 0.0;

    for (const auto& c : comparisonCases)
    {
        const auto result = compare (c.rate, c.numChannels, c.blockSize, Material::dynamicBands);
        const auto energy = signalEnergy (result.naturalOut);
        const auto engineError = differenceEnergy (result.engineOut, result.naturalOut) / energy;
        const auto logarithmError = differenceEnergy (result.commonOut, result.naturalOut) / energy;
        const auto engineReadoutRms = std::sqrt (result.engineReadoutEnergy / result.readoutCount);
        const auto logarithmReadoutRms = std::sqrt (result.commonReadoutEnergy / result.readoutCount);

        ASSERT_TRUE (TestUtilities::isFinite (result.engineOut)) << describe (c);
        EXPECT_GT (logarithmError, 0.0) << describe (c);
        EXPECT_LE (engineError, 2.0 * logarithmError) << describe (c);
        EXPECT_LE (engineReadoutRms, 2.0 * logarithmReadoutRms) << describe (c);

        engineTotal += engineError;
        logarithmTotal += logarithmError;
        engineReadoutTotal += result.engineReadoutEnergy;
        logarithmReadoutTotal += result.commonReadoutEnergy;

        std::cout << "  " << describe (c) << ": engine " << asDb (engineError, 1.0) << ", plain form with log10 " << asDb (logarithmError, 1.0)
                  << "; readouts rms " << engineReadoutRms << " dB against " << logarithmReadoutRms << " dB, largest "
                  << result.engineReadoutError << " dB against " << result.commonReadoutError << " dB\n";
    }

    EXPECT_LE (engineTotal, logarithmTotal);
    EXPECT_LE (engineReadoutTotal, logarithmReadoutTotal);
    std::cout << "  all cases: engine " << asDb (engineTotal, 1.0) << ", plain form with log10 " << asDb (logarithmTotal, 1.0)
              << "; readouts " << asDb (engineReadoutTotal, logarithmReadoutTotal) << " against the plain form's\n";
}
