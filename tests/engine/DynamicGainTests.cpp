/*
 * Tests the dynamic side of a band. The pure helpers come first: the envelope coefficient derived
 * from a time in milliseconds, level-to-dB conversion with a -72 dB floor, and the 0 to 1 amount
 * over the 18 dB above threshold. The tests then drive the engine to check how the detector
 * settles, how it follows attack and release, how it falls in silence and how it hears only its
 * own band. They also check that static mode and notches keep the sound unchanged. DetectorRig
 * feeds one band a sine in 8-sample steps and records the published offset after each step, so the
 * timing tests can read how fast the offset moves.
 */
#include "EngineHarness.h"
#include "TestUtilities.h"
#include "engine/DynamicGain.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (DynamicGain, EnvelopeCoefficientsFollowTheTimeInSamples)
{
    // The coefficient is exp(-1 / samples), with samples = rate x ms / 1000. That gives 48000 x 15
    // / 1000 = 720 and 44100 x 140 / 1000 = 6174.
    EXPECT_NEAR (envelopeCoefficient (48000.0, 15.0f), std::exp (-1.0 / 720.0), 1.0e-7);
    EXPECT_NEAR (envelopeCoefficient (44100.0, 140.0f), std::exp (-1.0 / 6174.0), 1.0e-7);

    // Anything shorter than one sample is one sample.
    EXPECT_FLOAT_EQ (envelopeCoefficient (8000.0, 0.01f), std::exp (-1.0f));
    // Half a sample at 1 kHz is raised to one sample, giving exp(-1). A negative time gives the
    // same coefficient as 0.1 ms at 48 kHz.
    EXPECT_FLOAT_EQ (envelopeCoefficient (1000.0, 0.5f), std::exp (-1.0f));
    EXPECT_FLOAT_EQ (envelopeCoefficient (48000.0, -5.0f), envelopeCoefficient (48000.0, 0.1f));
}

TEST (DynamicGain, LevelsStopAtTheDetectorFloor)
{
    EXPECT_FLOAT_EQ (levelToDb (1.0f), 0.0f);
    EXPECT_FLOAT_EQ (levelToDb (0.1f), -20.0f);
    // 1e-5 is -100 dB, below the floor, so it is held at -72. Zero, negative and NaN levels land
    // there too.
    EXPECT_FLOAT_EQ (levelToDb (1.0e-5f), -72.0f);
    EXPECT_FLOAT_EQ (levelToDb (0.0f), -72.0f);
    EXPECT_FLOAT_EQ (levelToDb (-1.0f), -72.0f);
    EXPECT_FLOAT_EQ (levelToDb (std::nanf ("")), -72.0f);
}

TEST (DynamicGain, TheAmountRisesLinearlyOverEighteenDecibelsAboveTheThreshold)
{
    // Threshold -24 dB, range -6 dB: the table the band works from.
    const struct
    {
        float levelDb, offsetDb;
    } cases[] = { { -40.0f, 0.0f }, { -24.0f, 0.0f }, { -15.0f, -3.0f }, { -6.0f, -6.0f }, { 0.0f, -6.0f } };

    for (const auto& c : cases)
    {
        // dynamicAmount takes the level above threshold. At -15 dB the level is 9 dB over -24,
        // half of 18, so the amount is 0.5 and the offset is -3 dB with a -6 dB range. At or below
        // the threshold the amount is 0, and from 18 dB over it is 1. The second check shows that
        // a positive range only flips the sign.
        EXPECT_FLOAT_EQ (dynamicAmount (c.levelDb + 24.0f) * -6.0f, c.offsetDb) << c.levelDb;
        EXPECT_FLOAT_EQ (dynamicAmount (c.levelDb + 24.0f) * 6.0f, -c.offsetDb) << c.levelDb;
    }
}

//==============================================================================
namespace
{
    /** A single band fed a steady sine at its own frequency, one 8-sample step at a time. */
    struct DetectorRig
    {
        explicit DetectorRig (const BandSettings& settings, double rate = 48000.0)
            : band (settings), harness (rate)
        {
            harness.useBands ({ band });
        }

        void run (double frequency, float amplitude, double seconds)
        {
            // The duration in samples, rounded down. Whole 8-sample steps are processed, so up to
            // 7 samples past total may run.
            const auto total = (int) (seconds * harness.sampleRate);
            juce::AudioBuffer<float> step (2, 8);

            for (int start = 0; start < total; start += 8)
            {
                for (int i = 0; i < 8; ++i)
                    for (int channel = 0; channel < 2; ++channel)
                        step.setSample (channel, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) (position + i) / harness.sampleRate));

                position += 8;
                harness.process (step);
                // One entry per 8-sample step, which timeTo63Percent turns back into seconds as
                // index x 8 / rate.
                offsets.push_back (getDynamicGainDb());
            }
        }

        float getDynamicGainDb() const { return harness.slots.getBand (0).dynamicGainDb; }
        float getDetectorLevelDb() const { return harness.slots.getBand (0).detectorLevelDb; }

        BandSettings band;
        EngineHarness harness;
        // The samples generated since the rig was built, kept across calls to run.
        juce::int64 position = 0;
        std::vector<float> offsets;
    };

    // A rectified sine averages 2 / pi of its peak, which is what the slow follower settles on.
    float amplitudeForDetectorLevel (float levelDb) { return dbToGain (levelDb) * juce::MathConstants<float>::halfPi; }
} // namespace

TEST (DynamicGain, ASettledLevelMovesTheBandByItsShareOfTheRange)
{
    const struct
    {
        float levelDb, expectedOffset;
    } cases[] = { { -40.0f, 0.0f }, { -26.0f, 0.0f }, { -15.0f, -3.0f }, { -6.0f, -6.0f }, { -1.0f, -6.0f } };

    // The expected offset scales the -6 dB table by range / -6, so with a +6 dB range a -15 dB
    // level gives +3 dB.
    for (float range : { -6.0f, 6.0f })
        for (const auto& c : cases)
        {
            // The longest times keep the ripple of the rectified sine out of the envelope.
            DetectorRig rig (makeDynamicBand (1000.0f, -24.0f, range, 250.0f, 250.0f));
            // Four seconds is many times the 250 ms attack and release, so the level has settled
            // before it is read.
            rig.run (1000.0, amplitudeForDetectorLevel (c.levelDb), 4.0);

            const auto expected = c.expectedOffset * range / -6.0f;
            EXPECT_NEAR (rig.getDetectorLevelDb(), c.levelDb, 0.3f) << c.levelDb << " dB, range " << range;
            EXPECT_NEAR (rig.getDynamicGainDb(), expected, 0.12f) << c.levelDb << " dB, range " << range;
        }
}

TEST (DynamicGain, CutsFollowTheAttackTimeAndLiftsTheReleaseTime)
{
    // A loud tone well above the full range: the target is the whole range from the first moments.
    const auto timeTo63Percent = [] (float range) {
        // A 0.9 tone against a -60 dB threshold sits far beyond threshold + 18 dB, so the target
        // is the whole range at once. Attack is 5 ms and release is 200 ms.
        DetectorRig rig (makeDynamicBand (1000.0f, -60.0f, range, 5.0f, 200.0f));
        rig.run (1000.0, 0.9f, 1.5);

        for (size_t step = 0; step < rig.offsets.size(); ++step)
            if (std::abs (rig.offsets[step]) >= 0.632f * std::abs (range))
                return (double) step * 8.0 / rig.harness.sampleRate;

        // Ten seconds stands for never reached, far outside either expectation.
        return 10.0;
    };

    // A cut (negative range) moves at the 5 ms attack, and a lift moves at the 200 ms release.
    EXPECT_NEAR (timeTo63Percent (-12.0f), 0.005, 0.003);
    EXPECT_NEAR (timeTo63Percent (12.0f), 0.200, 0.02);
}

TEST (DynamicGain, SilenceLetsTheDetectorFallToTheFloorAndTheOffsetReturn)
{
    DetectorRig rig (makeDynamicBand (1000.0f, -30.0f, -9.0f, 10.0f, 50.0f));
    rig.run (1000.0, 0.8f, 0.5);
    ASSERT_LT (rig.getDynamicGainDb(), -8.0f);

    // Three seconds of zeros must bring the detector exactly onto the -72 dB floor and the offset
    // to within 0.001 dB of zero.
    rig.run (1000.0, 0.0f, 3.0);
    EXPECT_EQ (rig.getDetectorLevelDb(), -72.0f);
    EXPECT_NEAR (rig.getDynamicGainDb(), 0.0f, 1.0e-3f);
}

TEST (DynamicGain, TheDetectorHearsOnlyTheBandsOwnFrequencies)
{
    auto band = makeBand (BandType::Bell, 100.0f);
    // Both rigs use the same 100 Hz bell. The tone outside the band must read more than 30 dB
    // below the tone inside it.
    DetectorRig inBand (band), outOfBand (band);

    inBand.run (100.0, 0.5f, 1.0);
    outOfBand.run (5000.0, 0.5f, 1.0);

    EXPECT_GT (inBand.getDetectorLevelDb(), -12.0f);
    EXPECT_LT (outOfBand.getDetectorLevelDb(), inBand.getDetectorLevelDb() - 30.0f);
}

TEST (DynamicGain, StaticBandsAndNotchesListenWithoutChangingTheirResponse)
{
    // Static: the detector runs, the offset stays at 0. Dynamic notch: the offset moves, the sound does not.
    EngineHarness harness;
    auto notch = makeBand (BandType::Notch, 1000.0f, 0.0f, 2.0f);
    auto staticBell = makeBand (BandType::Bell, 1000.0f, 3.0f);
    const auto input = TestUtilities::makeSine (2, 48000, 48000.0, 1000.0, 0.9f);

    harness.useBands ({ staticBell });
    harness.processed (input);
    // The static bell's detector still reads over -10 dB, yet its offset stays exactly 0.
    EXPECT_GT (harness.slots.getBand (0).detectorLevelDb, -10.0f);
    EXPECT_EQ (harness.slots.getBand (0).dynamicGainDb, 0.0f);

    harness.useBands ({ notch });
    const auto staticNotch = harness.processed (input);
    notch.mode = BandMode::Dynamic;
    notch.threshold = -40.0f;
    harness.useBands ({ notch });
    const auto dynamicNotch = harness.processed (input);

    EXPECT_LT (harness.slots.getBand (0).dynamicGainDb, -5.0f);
    // The dynamic notch's offset falls below -5 dB, yet its output is bit-identical to the static
    // notch.
    EXPECT_EQ (TestUtilities::maxAbsDifference (staticNotch, dynamicNotch), 0.0f);
}

TEST (DynamicGain, SwitchingToStaticRemovesTheOffsetFromTheSoundAtOnce)
{
    EngineHarness harness;
    auto band = makeDynamicBand (1000.0f, -40.0f, -12.0f, 5.0f, 900.0f);
    harness.useBands ({ band });
    harness.processed (TestUtilities::makeSine (2, 24000, 48000.0, 1000.0, 0.5f));
    ASSERT_LT (harness.slots.getBand (0).dynamicGainDb, -10.0f);

    band.mode = BandMode::Static;
    // The band is still cutting by more than 10 dB when it is switched to static.
    harness.slots.setBand (0, band);

    // A 0 dB static bell is transparent once the filter's memory of the cut has died away (a few
    // ms); the published offset meanwhile glides back at the release time.
    auto input = TestUtilities::makeSine (2, 1024, 48000.0, 1000.0, 0.5f);
    auto output = harness.processed (input);
    // The first 512 samples still differ from the input, while the last 512 match within 1e-5. The
    // published offset is still below -5 dB because it glides back at the 900 ms release.
    EXPECT_GT (TestUtilities::maxAbsDifference (input, output), 0.01f);
    juce::AudioBuffer<float> inputTail (input.getArrayOfWritePointers(), 2, 512, 512);
    juce::AudioBuffer<float> outputTail (output.getArrayOfWritePointers(), 2, 512, 512);
    EXPECT_LT (TestUtilities::maxAbsDifference (inputTail, outputTail), 1.0e-5f);
    EXPECT_LT (harness.slots.getBand (0).dynamicGainDb, -5.0f);
}
