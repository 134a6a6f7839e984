/*
 * Pushes the engine through a harness at the edges of its inputs and checks that it stays finite
 * and recovers. One test runs ten extreme bands at six sample rates over forty blocks of mixed
 * sizes. It also replaces band 0 mid-run and bounds the peak. Another puts NaN or an infinity into
 * two samples, then checks that the next block and every band's detector state are finite again. A
 * third checks that a rate of zero becomes 44100. Each test builds its own EngineHarness and sets
 * the bands before processing.
 */
#include "EngineHarness.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    // Ten bands at the edges of everything: top and bottom frequencies, extreme q, full boosts,
    // dynamic lifts from the lowest threshold.
    void useExtremeBands (EngineHarness& harness)
    {
        // Makes a dynamic copy of the band with a -60 dB threshold and an 18 dB range, so that
        // noise of amplitude 0.1 lies far above the threshold and drives the lift hard.
        auto lift = [] (BandSettings band) {
            band.mode = BandMode::Dynamic;
            band.threshold = -60.0f;
            band.range = 18.0f;
            band.attack = 1.0f;
            band.release = 5.0f;
            return band;
        };

        // Six of the ten bands are lifted; the pass filters and the notch stay static with 0 dB
        // gain.
        harness.useBands ({ lift (makeBand (BandType::Bell, 20000.0f, 18.0f, 12.0f)),
                            lift (makeBand (BandType::HighShelf, 20000.0f, 18.0f, 12.0f)),
                            lift (makeBand (BandType::LowShelf, 20.0f, 18.0f, 0.2f)),
                            makeBand (BandType::HighPass, 20000.0f, 0.0f, 12.0f),
                            makeBand (BandType::LowPass, 20000.0f, 0.0f, 12.0f),
                            makeBand (BandType::Notch, 19000.0f, 0.0f, 0.2f),
                            lift (makeBand (BandType::Bell, 15000.0f, -18.0f, 0.2f)),
                            lift (makeBand (BandType::Bell, 20.0f, 18.0f, 12.0f)),
                            makeBand (BandType::HighPass, 20.0f, 0.0f, 0.2f),
                            lift (makeBand (BandType::Bell, 10000.0f, 18.0f, 12.0f)) });
    }

    // Largest absolute sample over all channels; it starts at 0, so a buffer with no channels
    // gives 0.
    float peak (const juce::AudioBuffer<float>& buffer)
    {
        float largest = 0.0f;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            largest = juce::jmax (largest, buffer.getMagnitude (channel, 0, buffer.getNumSamples()));

        return largest;
    }
} // namespace

TEST (EngineRobustness, EveryRateAndBlockSizeStaysFiniteAndStable)
{
    // At 22050 Hz, where Nyquist is 11025 Hz, the 20 kHz bands lie above Nyquist.
    for (double rate : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        EngineHarness harness (rate);
        useExtremeBands (harness);
        // The fixed seed keeps the block sizes and the swept frequency the same on every run.
        juce::Random random (3);
        float largest = 0.0f;

        for (int block = 0; block < 40; ++block)
        {
            // Block 0 is a single sample and block 1 is 8192 samples; the rest take 1 to 8192,
            // since nextInt (8192) gives 0 to 8191.
            const auto size = block < 2 ? (block == 0 ? 1 : 8192) : 1 + random.nextInt (8192);
            // The block index seeds the noise, so each block differs from the others but repeats
            // across runs.
            auto buffer = TestUtilities::makeNoise (2, size, 0.1f, block);

            if (block == 20)
            {
                // Sweep one band across Nyquist-near frequencies while processing.
                auto band = makeBand (BandType::Bell, 18000.0f + 2000.0f * random.nextFloat(), 18.0f, 12.0f);
                // Band 0 is replaced mid-stream somewhere between 18 and 20 kHz, so its
                // coefficients change between blocks while the filter state carries on.
                harness.slots.setBand (0, band);
            }

            harness.process (buffer);
            // ASSERT ends the test at the first non-finite block, because every later block would
            // only repeat the failure.
            ASSERT_TRUE (TestUtilities::isFinite (buffer)) << rate << " Hz, block " << block << " of " << size;
            largest = juce::jmax (largest, peak (buffer));
        }

        // Generous: all those boosts stacked on noise are loud, but a runaway filter grows without bound.
        EXPECT_LT (largest, 1.0e4f) << rate << " Hz";
    }
}

TEST (EngineRobustness, NonFiniteInputDoesNotSilenceTheTrackForGood)
{
    // Each bad value gets a fresh harness, so one case's state cannot leak into the next.
    for (auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        EngineHarness harness;
        harness.useBands ({ makeBand (BandType::Bell, 1000.0f, 6.0f), makeDynamicBand (3000.0f, -40.0f, -6.0f), makeBand (BandType::HighPass, 80.0f) });

        // A clean block comes first, so the filters and the detector already hold state when the
        // bad samples arrive.
        auto before = TestUtilities::makeNoise (2, 512, 0.5f, 1);
        harness.process (before);

        auto poisoned = TestUtilities::makeNoise (2, 512, 0.5f, 2);
        // One bad value sits mid-block on the left and one at the last sample on the right, where
        // it is the final value the filters carry into the next block.
        poisoned.setSample (0, 100, bad);
        poisoned.setSample (1, 511, bad);
        harness.process (poisoned);

        auto after = TestUtilities::makeNoise (2, 512, 0.5f, 3);
        harness.process (after);
        EXPECT_TRUE (TestUtilities::isFinite (after)) << bad;
        // Noise at 0.5 lies well above -20 dB RMS, so a path stuck at zero fails here.
        EXPECT_GT (TestUtilities::rmsDb (after, 0), -20.0f) << bad;

        // All three bands, the static ones included, must hold finite detector state after the
        // poisoned block.
        for (int band = 0; band < 3; ++band)
        {
            EXPECT_TRUE (std::isfinite (harness.slots.getBand (band).dynamicGainDb)) << bad;
            EXPECT_TRUE (std::isfinite (harness.slots.getBand (band).detectorLevelDb)) << bad;
        }
    }
}

TEST (EngineRobustness, ARateOfZeroFromTheHostIsTreatedAs44100)
{
    // The harness is built with rate 0; the engine must report 44100 instead and still process.
    EngineHarness harness (0.0);
    harness.useBands ({ makeBand (BandType::Bell, 1000.0f, 6.0f) });
    EXPECT_EQ (harness.engine->getSampleRate(), 44100.0);

    auto buffer = TestUtilities::makeNoise (2, 512);
    harness.process (buffer);
    EXPECT_TRUE (TestUtilities::isFinite (buffer));
}
