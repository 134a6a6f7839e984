/*
 * Tests for the filter design functions and the two caches built on them. The first group checks
 * the free functions: decibel to gain conversion, the limits on frequency and q, which JUCE
 * coefficient maker each band type uses, and that coefficients stay finite and stable near
 * Nyquist. BandDesignCache is then checked for two things: a gain-only update must give values
 * bit-identical to a full design, and it must report a change only when the coefficients depend on
 * it. GainDesignLanes queues many bands' gain-only designs, runs them together, and must match
 * each band's own normalised full design.
 */
#include "engine/BandDesignCache.h"
#include "engine/BandSettings.h"
#include "engine/FilterDesign.h"
#include "engine/GainDesignLanes.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iterator>
#include <tuple>

namespace
{
    using juce::dsp::IIR::Coefficients;

    // Largest pole radius of a normalised biquad b0 b1 b2 a1 a2.
    double largestPoleRadius (const Coefficients<float>& c)
    {
        // The values are normalised by a0, so indices 3 and 4 are a1 and a2, and the poles are the
        // roots of z^2 + a1 z + a2. The roots are worked in complex numbers so that conjugate
        // pairs come out right. For example, a1 = -1 and a2 = 0.5 give a discriminant of -1, poles
        // 0.5 ± 0.5i, and a radius of about 0.707; any radius below 1 is stable.
        const auto* raw = c.getRawCoefficients();
        const std::complex<double> a1 = raw[3], a2 = raw[4];
        const auto root = std::sqrt (a1 * a1 - 4.0 * a2);
        return std::max (std::abs ((-a1 + root) * 0.5), std::abs ((-a1 - root) * 0.5));
    }

    bool allFinite (const CoefficientArray& values)
    {
        // A NaN or an infinity in any of the values fails this check.
        return std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v); });
    }

    constexpr auto kAllTypes = kBandTypes;
} // namespace

// The tolerance is relative to the expected gain, so the cases at -100 dB and below demand exactly
// 0. Worked number: -99 dB gives 10^(-99/20) ≈ 1.122e-5, while -100 dB is already cut to silence.
TEST (FilterDesign, DbToGainFollowsTwentyLogTenAndStopsAtMinusOneHundred)
{
    const struct
    {
        float db, gain;
    } cases[] = { { 0.0f, 1.0f }, { 20.0f, 10.0f }, { -20.0f, 0.1f }, { -6.0206f, 0.5f }, { -99.0f, 1.1220185e-5f }, { -100.0f, 0.0f }, { -250.0f, 0.0f } };

    for (const auto& c : cases)
        EXPECT_NEAR (dbToGain (c.db), c.gain, c.gain * 1.0e-5f) << c.db << " dB";

    // NaN must also give silence rather than propagate.
    EXPECT_EQ (dbToGain (std::nanf ("")), 0.0f);
}

// Each input is compared with the design of its clamped value, for every type and for the
// detector. Equal arrays show the limits are applied before the design: 10 Hz becomes 20 Hz, 25
// kHz becomes 20 kHz, q 0.05 becomes 0.2 and q 40 becomes 12.
TEST (FilterDesign, FrequencyAndQAreLimitedBeforeTheDesign)
{
    const struct
    {
        float frequency, q, expectedFrequency, expectedQ;
    } cases[] = { { 10.0f, 0.05f, 20.0f, 0.2f }, { 25000.0f, 40.0f, 20000.0f, 12.0f }, { 1000.0f, 1.0f, 1000.0f, 1.0f } };

    for (const auto& c : cases)
        for (auto type : kAllTypes)
        {
            EXPECT_EQ (makeBandCoefficientArray (48000.0, type, c.frequency, c.q, 6.0f),
                       makeBandCoefficientArray (48000.0, type, c.expectedFrequency, c.expectedQ, 6.0f))
                << "type " << static_cast<int> (type) << " at " << c.frequency << " Hz, q " << c.q;

            EXPECT_EQ (makeDetectorCoefficientArray (48000.0, c.frequency, c.q),
                       makeDetectorCoefficientArray (48000.0, c.expectedFrequency, c.expectedQ));
        }
}

TEST (FilterDesign, EachTypeUsesItsMakerAndUnknownTypesAreBells)
{
    using Makers = juce::dsp::IIR::ArrayCoefficients<float>;
    // The JUCE makers take a linear gain factor, so the expected values get the band's 6 dB
    // converted the same way.
    const auto gainFactor = dbToGain (6.0f);

    EXPECT_EQ (makeBandCoefficientArray (48000.0, BandType::Bell, 800.0f, 2.0f, 6.0f), Makers::makePeakFilter (48000.0, 800.0f, 2.0f, gainFactor));
    EXPECT_EQ (makeBandCoefficientArray (48000.0, BandType::LowShelf, 800.0f, 2.0f, 6.0f), Makers::makeLowShelf (48000.0, 800.0f, 2.0f, gainFactor));
    EXPECT_EQ (makeBandCoefficientArray (48000.0, BandType::HighShelf, 800.0f, 2.0f, 6.0f), Makers::makeHighShelf (48000.0, 800.0f, 2.0f, gainFactor));
    EXPECT_EQ (makeBandCoefficientArray (48000.0, BandType::HighPass, 800.0f, 2.0f, 6.0f), Makers::makeHighPass (48000.0, 800.0f, 2.0f));
    EXPECT_EQ (makeBandCoefficientArray (48000.0, BandType::LowPass, 800.0f, 2.0f, 6.0f), Makers::makeLowPass (48000.0, 800.0f, 2.0f));
    EXPECT_EQ (makeBandCoefficientArray (48000.0, BandType::Notch, 800.0f, 2.0f, 6.0f), Makers::makeNotch (48000.0, 800.0f, 2.0f));
    EXPECT_EQ (makeDetectorCoefficientArray (48000.0, 800.0f, 2.0f), Makers::makeBandPass (48000.0, 800.0f, 2.0f));

    // Out-of-range enum values on either side fall back to the bell design.
    EXPECT_EQ (makeBandCoefficientArray (48000.0, static_cast<BandType> (9), 800.0f, 2.0f, 6.0f), makeBandCoefficientArray (48000.0, BandType::Bell, 800.0f, 2.0f, 6.0f));
    EXPECT_EQ (makeBandCoefficientArray (48000.0, static_cast<BandType> (-1), 800.0f, 2.0f, 6.0f), makeBandCoefficientArray (48000.0, BandType::Bell, 800.0f, 2.0f, 6.0f));
}

TEST (FilterDesign, ABellAtZeroDecibelsIsFlat)
{
    // At 0 dB the gain factor is 1, so the peak filter's numerator equals its denominator at every
    // frequency.
    const auto bell = makeBandCoefficients (48000.0, BandType::Bell, 1000.0f, 1.0f, 0.0f);

    for (double f : { 20.0, 200.0, 1000.0, 5000.0, 20000.0 })
        EXPECT_NEAR (bell->getMagnitudeForFrequency (f, 48000.0), 1.0, 1.0e-6) << f << " Hz";
}

TEST (FilterDesign, ASecondOrderHighPassAt20HzTakesAbout12DecibelsOffAnOctaveBelow)
{
    const auto highPass = makeBandCoefficients (48000.0, BandType::HighPass, 20.0f, 0.71f, 0.0f);
    const auto passBand = highPass->getMagnitudeForFrequency (1000.0, 48000.0);
    const auto octaveBelow = highPass->getMagnitudeForFrequency (10.0, 48000.0);

    // With q near 1/sqrt(2), one octave below the corner gives |H|^2 = x^4/(1+x^4) at x = 0.5.
    // That is 0.0625/1.0625, about -12.3 dB relative to the pass band.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (octaveBelow / passBand), -12.3, 0.5);
}

TEST (FilterDesign, TheGainEntersOnlyBellAndShelves)
{
    for (auto type : kAllTypes)
    {
        const auto changes = makeBandCoefficientArray (48000.0, type, 1000.0f, 1.0f, 12.0f) != makeBandCoefficientArray (48000.0, type, 1000.0f, 1.0f, -12.0f);
        // This relies on Bell, LowShelf and HighShelf coming first in BandType. Only those types
        // may differ between +12 and -12 dB.
        EXPECT_EQ (changes, type <= BandType::HighShelf) << "type " << static_cast<int> (type);
    }
}

TEST (FilterDesign, PointerAndArrayFormsHoldTheSameNormalisedValues)
{
    for (auto type : kAllTypes)
    {
        const auto values = makeBandCoefficientArray (44100.0, type, 3150.0f, 0.7f, -4.5f);
        const auto pointer = makeBandCoefficients (44100.0, type, 3150.0f, 0.7f, -4.5f);

        // The target starts as an identity filter, so any value that copyCoefficients leaves
        // unwritten would show up in the comparison.
        Coefficients<float> copied (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
        copyCoefficients (values, copied);

        EXPECT_EQ (pointer->coefficients, copied.coefficients) << "type " << static_cast<int> (type);
    }
}

TEST (FilterDesign, FrequenciesNearNyquistAreHeldBelowItOnlyAtLowRates)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        EXPECT_EQ (sanitiseDesignFrequency (rate, 20000.0f), 20000.0f) << rate;

    // Below a 44.1 kHz rate the frequency is held at 0.49 of the rate: 0.49 × 32000 = 15680 and
    // 0.49 × 22050 = 10804.5. At 44.1 kHz, 20 kHz is already under 21609 and passes unchanged.
    EXPECT_FLOAT_EQ (sanitiseDesignFrequency (32000.0, 20000.0f), 15680.0f);
    EXPECT_FLOAT_EQ (sanitiseDesignFrequency (22050.0, 20000.0f), 10804.5f);
    EXPECT_EQ (sanitiseDesignFrequency (22050.0, 5000.0f), 5000.0f);

    // Every type, at every rate, with the highest frequency and both ends of q and gain stays stable.
    for (double rate : { 22050.0, 32000.0, 44100.0, 48000.0 })
        for (auto type : kAllTypes)
            for (float q : { 0.2f, 12.0f })
                for (float gainDb : { -36.0f, 36.0f })
                {
                    const auto values = makeBandCoefficientArray (rate, type, 20000.0f, q, gainDb);
                    // ASSERT stops before the pole radius is taken from non-finite values.
                    ASSERT_TRUE (allFinite (values)) << rate << " type " << static_cast<int> (type);
                    EXPECT_LT (largestPoleRadius (Coefficients<float> (values)), 1.0) << rate << " type " << static_cast<int> (type) << " q " << q;
                    EXPECT_LT (largestPoleRadius (Coefficients<float> (makeDetectorCoefficientArray (rate, 20000.0f, q))), 1.0) << rate;
                }
}

//==============================================================================
TEST (BandDesignCache, AGainChangeAloneGivesExactlyTheValuesOfAFullDesign)
{
    const float frequencies[] = { 20.0f, 97.3f, 1000.0f, 7333.0f, 20000.0f };
    const float qs[] = { 0.2f, 0.71f, 3.3f, 12.0f };
    // The gains cover both extremes and the values either side of zero, where a gain-only path is
    // most likely to drift from a full design.
    const float gains[] = { -36.0f, -17.25f, -0.01f, 0.0f, 5.5f, 36.0f };

    for (auto design : { ResponseDesign::classic, ResponseDesign::analogMatched })
        for (double rate : { 22050.0, 44100.0, 48000.0, 192000.0 })
            for (auto type : { BandType::Bell, BandType::LowShelf, BandType::HighShelf })
                for (auto f : frequencies)
                    for (auto q : qs)
                    {
                        // A fresh cache per frequency and q, primed at 3 dB, so that each gain
                        // that follows takes the gain-only path from a known full design.
                        BandDesignCache cache;
                        cache.setSampleRate (rate);
                        cache.setDesign (design);
                        CoefficientArray values;
                        ASSERT_TRUE (cache.updateMain (type, f, q, 3.0f, values));

                        for (auto gainDb : gains)
                        {
                            // updateMain returns false when nothing changed. The 3 dB entry
                            // repeats the primed gain, so only that case may return false.
                            ASSERT_TRUE (cache.updateMain (type, f, q, gainDb, values) || gainDb == 3.0f);
                            // The comparison is exact: the gain-only path must produce the same
                            // floats, not merely close ones.
                            EXPECT_EQ (values, makeBandCoefficientArray (rate, type, f, q, gainDb, design))
                                << rate << " Hz rate, type " << static_cast<int> (type) << ", " << f << " Hz, q " << q << ", " << gainDb << " dB, design " << (int) design;
                        }
                    }
}

TEST (GainDesignLanes, EachBandGetsTheValuesOfItsOwnFullDesign)
{
    // Classic bells and shelves and analog-matched bells queued together, any number of them: a
    // band's lane never sees its neighbours, and the last group's unused lanes spill nowhere.
    const struct
    {
        ResponseDesign design;
        BandType type;
    } kinds[] = { { ResponseDesign::analogMatched, BandType::Bell },
                  { ResponseDesign::classic, BandType::Bell },
                  { ResponseDesign::analogMatched, BandType::Bell },
                  { ResponseDesign::classic, BandType::LowShelf },
                  { ResponseDesign::classic, BandType::HighShelf } };

    for (double rate : { 44100.0, 192000.0 })
        for (int count = 1; count <= kNumBandSlots; ++count)
        {
            GainDesignLanes gainDesigns;
            std::array<BandDesignCache, kNumBandSlots> caches;
            std::array<BiquadLanes::Coefficients, kNumBandSlots> designed {};

            // Parameters are fixed by index, and the kinds cycle every five bands. Index 0 gives
            // 20 Hz, q 0.3, -0.5 dB; index 1 gives 20 × 2^1.05 ≈ 41.4 Hz, q 1.6, +4 dB.
            const auto bandAt = [&] (int index) {
                const auto& kind = kinds[(size_t) index % std::size (kinds)];
                const auto f = 20.0f * std::pow (2.0f, (float) index * 1.05f);
                const auto q = 0.3f + 1.3f * (float) index;
                const auto gainDb = (index % 2 == 0 ? -1.0f : 1.0f) * (0.5f + 3.5f * (float) index);
                return std::make_tuple (kind.design, kind.type, f, q, gainDb);
            };

            for (int index = 0; index < count; ++index)
            {
                const auto [design, type, f, q, gainDb] = bandAt (index);
                auto& cache = caches[(size_t) index];
                cache.setSampleRate (rate);
                cache.setDesign (design);
                CoefficientArray values;

                // Band gains are ±(0.5 + 3.5 × index) and never 2 dB. So the fresh cache designs
                // at 2 dB, and the second call differs in gain alone and must be reported as
                // gainOnly.
                ASSERT_EQ (cache.updateMainUnlessGainAlone (type, f, q, 2.0f, values), BandDesignCache::MainUpdate::redesigned);
                ASSERT_EQ (cache.updateMainUnlessGainAlone (type, f, q, gainDb, values), BandDesignCache::MainUpdate::gainOnly);
                // add only queues the band's gain terms, its target gain and where to write. The
                // results are compared only after run below.
                gainDesigns.add (cache.getGainTerms(), gainDb, designed[(size_t) index]);
            }

            gainDesigns.run();

            for (int index = 0; index < count; ++index)
            {
                const auto [design, type, f, q, gainDb] = bandAt (index);
                // The lanes hold normalised coefficients, so the full design is normalised before
                // the exact comparison.
                EXPECT_EQ (designed[(size_t) index], normaliseCoefficients (makeBandCoefficientArray (rate, type, f, q, gainDb, design)))
                    << count << " bands at " << rate << " Hz, band " << index;
            }
        }
}

TEST (BandDesignCache, ReportsAChangeOnlyWhenTheCoefficientsDependOnIt)
{
    BandDesignCache cache;
    cache.setSampleRate (48000.0);
    CoefficientArray values;

    // The first call always designs; the identical repeat must report no change.
    EXPECT_TRUE (cache.updateMain (BandType::Bell, 1000.0f, 1.0f, 0.0f, values));
    EXPECT_FALSE (cache.updateMain (BandType::Bell, 1000.0f, 1.0f, 0.0f, values));
    // Changes to frequency, q or type each force a new design, even a change of half a hertz.
    EXPECT_TRUE (cache.updateMain (BandType::Bell, 1000.5f, 1.0f, 0.0f, values));
    EXPECT_TRUE (cache.updateMain (BandType::Bell, 1000.5f, 1.1f, 0.0f, values));
    EXPECT_TRUE (cache.updateMain (BandType::LowShelf, 1000.5f, 1.1f, 0.0f, values));

    // Pass and notch types ignore the gain, so a dynamic offset on them costs nothing.
    for (auto type : { BandType::HighPass, BandType::LowPass, BandType::Notch })
    {
        EXPECT_TRUE (cache.updateMain (type, 1000.0f, 1.0f, 0.0f, values));
        // The gain moves from 0 to 6 dB, yet nothing changes for pass and notch types.
        EXPECT_FALSE (cache.updateMain (type, 1000.0f, 1.0f, 6.0f, values)) << static_cast<int> (type);
    }

    // The detector has its own cached parameters, so this first call reports a change even though
    // the main filter was designed at the same frequency and q.
    EXPECT_TRUE (cache.updateDetector (1000.0f, 1.0f, values));
    EXPECT_FALSE (cache.updateDetector (1000.0f, 1.0f, values));
    EXPECT_TRUE (cache.updateDetector (1000.0f, 2.0f, values));

    // After invalidate, parameters identical to the last ones must again report a change for both
    // the main filter and the detector.
    cache.invalidate();
    EXPECT_TRUE (cache.updateMain (BandType::Notch, 1000.0f, 1.0f, 6.0f, values));
    EXPECT_TRUE (cache.updateDetector (1000.0f, 2.0f, values));
}
