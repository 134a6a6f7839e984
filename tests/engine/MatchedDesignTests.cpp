#include "engine/FilterDesign.h"
#include "engine/MatchedDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace
{
    // Magnitude of the biquad b0 b1 b2 / a0 a1 a2, in double, at `frequency`.
    double digitalMagnitude (const CoefficientArray& c, double frequency, double rate)
    {
        const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
        const auto z2 = z1 * z1;
        return std::abs (((double) c[0] + (double) c[1] * z1 + (double) c[2] * z2) / ((double) c[3] + (double) c[4] * z1 + (double) c[5] * z2));
    }

    double toDb (double magnitude) { return 20.0 * std::log10 (std::max (magnitude, 1.0e-12)); }

    // Where the prototype lies more than 30 dB down (deep stop bands, the notch's bottom) a dB
    // difference says nothing a listener hears.
    constexpr double kFloorDb = -30.0;

    struct Design
    {
        AnalogShape shape;
        float frequency, q, gainDb;
    };

    CoefficientArray designFor (const Design& d, double rate, ResponseDesign design)
    {
        if (d.shape == AnalogShape::bandPass)
            return makeDetectorCoefficientArray (rate, d.frequency, d.q, design);

        const BandType types[] = { BandType::Bell, BandType::LowShelf, BandType::HighShelf, BandType::HighPass, BandType::LowPass, BandType::Notch };
        return makeBandCoefficientArray (rate, types[(int) d.shape], d.frequency, d.q, d.gainDb, design);
    }

    /** The largest difference in dB from the analog prototype over 20 Hz - 20 kHz. */
    double worstErrorDb (const Design& d, double rate, ResponseDesign design, double upTo = 20000.0)
    {
        const auto values = designFor (d, rate, design);
        double worst = 0.0;

        for (int i = 0; i <= 600; ++i)
        {
            const auto f = 20.0 * std::pow (upTo / 20.0, i / 600.0);
            const auto analogDb = toDb (analogMagnitude (d.shape, f, d.frequency, d.q, d.gainDb));

            if (analogDb > kFloorDb)
                worst = std::max (worst, std::abs (toDb (digitalMagnitude (values, f, rate)) - analogDb));
        }

        return worst;
    }

    std::vector<Design> grid (AnalogShape shape, std::initializer_list<float> frequencies, std::initializer_list<float> qs, std::initializer_list<float> gains)
    {
        std::vector<Design> designs;

        for (auto f : frequencies)
            for (auto q : qs)
                for (auto g : gains)
                    designs.push_back ({ shape, f, q, g });

        return designs;
    }

    double largestPoleRadius (const CoefficientArray& c)
    {
        const std::complex<double> a1 = (double) c[4] / c[3], a2 = (double) c[5] / c[3];
        const auto root = std::sqrt (a1 * a1 - 4.0 * a2);
        return std::max (std::abs ((-a1 + root) * 0.5), std::abs ((-a1 - root) * 0.5));
    }

    constexpr double kSupportedRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    /** The matched bell as the closed form gives it, worked in double precision: the poles of
        q x A mapped by z = e^(sT), the numerator's squared-magnitude terms from unity at DC and
        the peak's height and flatness, the numerator with its zeros inside the unit circle from
        those; a cut is the boost of the opposite gain turned over. */
    std::array<double, 6> doublePrecisionBell (double rate, double f, double q, double gainDb)
    {
        const auto omega = juce::MathConstants<double>::twoPi * f / rate;
        const auto phi = std::pow (std::sin (0.5 * omega), 2.0);
        const auto A = std::pow (10.0, std::abs (gainDb) / 40.0);
        const auto zeta = 0.5 / (q * A);
        const auto decay = std::exp (-zeta * omega);
        const auto a2 = decay * decay;
        const auto a1 = zeta <= 1.0 ? -2.0 * decay * std::cos (omega * std::sqrt (1.0 - zeta * zeta))
                                    : -2.0 * decay * std::cosh (omega * std::sqrt (zeta * zeta - 1.0));

        const auto atDc = 1.0 + a1 + a2, atNyquist = 1.0 - a1 + a2;
        const auto G = std::pow (A, 4.0);
        const auto B0 = atDc * atDc;
        const auto B2 = B0 * (G - 1.0) / (4.0 * phi * phi) - 4.0 * a2 * G;
        const auto B1 = G * (atNyquist * atNyquist - B0 - 16.0 * a2 * (1.0 - 2.0 * phi)) + B0 - 4.0 * B2 * (1.0 - 2.0 * phi);

        const auto numeratorAtNyquist = std::sqrt (B1);
        const auto middle = 0.5 * (atDc + numeratorAtNyquist);
        const auto b0 = 0.5 * (middle + std::sqrt (middle * middle + B2));
        const auto b1 = 0.5 * (atDc - numeratorAtNyquist), b2 = -B2 / (4.0 * b0);

        if (gainDb < 0.0)
            return { 1.0 / b0, a1 / b0, a2 / b0, 1.0, b1 / b0, b2 / b0 };

        return { b0, b1, b2, 1.0, a1, a2 };
    }

    template <typename Values>
    double bellMagnitude (const Values& c, double frequency, double rate)
    {
        const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
        const auto z2 = z1 * z1;
        return std::abs (((double) c[0] + (double) c[1] * z1 + (double) c[2] * z2) / ((double) c[3] + (double) c[4] * z1 + (double) c[5] * z2));
    }

    /** The largest difference in dB between two designs from 20 Hz to 20 kHz (or just under half the rate). */
    template <typename Values>
    double largestDifferenceDb (const Values& values, const std::array<double, 6>& exact, double rate)
    {
        double largest = 0.0;

        for (double f = 20.0; f < std::min (20000.0, 0.499 * rate); f *= 1.03)
            largest = std::max (largest, std::abs (toDb (bellMagnitude (values, f, rate)) - toDb (bellMagnitude (exact, f, rate))));

        return largest;
    }
} // namespace

/** The worst error against the analog prototype of each family, Analog-matched beside Classic,
    printed as the README shows it. The goals: bells and shelves within 1 dB at 44.1 kHz and
    within 0.1 dB at 96 kHz. */
TEST (MatchedDesign, FollowsTheAnalogPrototypeWhereClassicCramps)
{
    const struct Family
    {
        const char* name;
        std::vector<Design> designs;
        double goal441, goal96; // worst error allowed to the matched design at 44.1 and 96 kHz
    } families[] = {
        { "Bell 1, 5, 10, 15 kHz, +/-12 dB, Q 0.5-4", grid (AnalogShape::bell, { 1000.0f, 5000.0f, 10000.0f, 15000.0f }, { 0.5f, 1.0f, 2.0f, 4.0f }, { -12.0f, 12.0f }), 1.0, 0.1 },
        { "Low shelf 5-16 kHz, +/-12 dB, Q 0.5-1", grid (AnalogShape::lowShelf, { 5000.0f, 8000.0f, 12000.0f, 16000.0f }, { 0.5f, 0.71f, 1.0f }, { -12.0f, 12.0f }), 1.0, 0.1 },
        { "High shelf 5-16 kHz, +/-12 dB, Q 0.5-1", grid (AnalogShape::highShelf, { 5000.0f, 8000.0f, 12000.0f, 16000.0f }, { 0.5f, 0.71f, 1.0f }, { -12.0f, 12.0f }), 1.0, 0.1 },
        { "Low shelf 5-16 kHz, +/-12 dB, Q 2 (overshooting)", grid (AnalogShape::lowShelf, { 5000.0f, 8000.0f, 12000.0f, 16000.0f }, { 2.0f }, { -12.0f, 12.0f }), 1.5, 0.1 },
        { "High shelf 5-16 kHz, +/-12 dB, Q 2 (overshooting)", grid (AnalogShape::highShelf, { 5000.0f, 8000.0f, 12000.0f, 16000.0f }, { 2.0f }, { -12.0f, 12.0f }), 1.5, 0.1 },
        { "High-pass 5-16 kHz, Q 0.5-2", grid (AnalogShape::highPass, { 5000.0f, 8000.0f, 12000.0f, 16000.0f }, { 0.5f, 0.71f, 1.0f, 2.0f }, { 0.0f }), 1.5, 0.1 },
        { "Low-pass 5-16 kHz, Q 0.5-2", grid (AnalogShape::lowPass, { 5000.0f, 8000.0f, 12000.0f, 16000.0f }, { 0.5f, 0.71f, 1.0f, 2.0f }, { 0.0f }), 1.5, 0.1 },
        { "Notch 1-15 kHz, Q 0.5-4", grid (AnalogShape::notch, { 1000.0f, 5000.0f, 10000.0f, 15000.0f }, { 0.5f, 1.0f, 2.0f, 4.0f }, { 0.0f }), 1.3, 0.1 },
        { "Detector band-pass 1-15 kHz, Q 0.5-4", grid (AnalogShape::bandPass, { 1000.0f, 5000.0f, 10000.0f, 15000.0f }, { 0.5f, 1.0f, 2.0f, 4.0f }, { 0.0f }), 2.5, 0.1 },
    };

    std::printf ("| Family | 44.1 kHz matched | 44.1 kHz classic | 48 kHz matched | 48 kHz classic | 96 kHz matched | 96 kHz classic |\n");

    for (const auto& family : families)
    {
        std::printf ("| %s ", family.name);

        for (double rate : { 44100.0, 48000.0, 96000.0 })
        {
            double matched = 0.0, classic = 0.0;

            for (const auto& d : family.designs)
            {
                matched = std::max (matched, worstErrorDb (d, rate, ResponseDesign::analogMatched));
                classic = std::max (classic, worstErrorDb (d, rate, ResponseDesign::classic));
            }

            std::printf ("| %.2f dB | %.2f dB ", matched, classic);

            if (rate == 44100.0)
            {
                EXPECT_LT (matched, family.goal441) << family.name;
            }

            if (rate == 96000.0)
            {
                EXPECT_LT (matched, family.goal96) << family.name;
            }

            // Wherever Classic is off by something a listener hears, Analog-matched is closer.
            if (classic > 0.5)
            {
                EXPECT_LT (matched, classic) << family.name << " at " << rate;
            }
        }

        std::printf ("|\n");
    }
}

TEST (MatchedDesign, MeetsThePrototypeAtDcTheCentreAndTheTop)
{
    // Shelves, the low-pass, the band-pass and the notch are matched at half the sample rate, or
    // at 24 kHz at higher rates; a bell in height and flatness at its peak instead, a high-pass
    // with both zeros at DC. Each keeps DC and its centre (a notch its zeros there).
    const struct
    {
        Design design;
        bool matchedAtTop;
    } cases[] = {
        { { AnalogShape::bell, 12000.0f, 2.0f, 9.0f }, false },
        { { AnalogShape::bell, 300.0f, 0.5f, -15.0f }, false },
        { { AnalogShape::lowShelf, 9000.0f, 0.71f, -8.0f }, true },
        { { AnalogShape::lowShelf, 200.0f, 1.0f, 10.0f }, true },
        { { AnalogShape::highShelf, 15000.0f, 1.0f, 6.0f }, true },
        { { AnalogShape::highShelf, 3000.0f, 0.5f, -12.0f }, true },
        { { AnalogShape::highPass, 11000.0f, 2.0f, 0.0f }, false },
        { { AnalogShape::lowPass, 16000.0f, 0.71f, 0.0f }, true },
        { { AnalogShape::bandPass, 14000.0f, 3.0f, 0.0f }, true },
        { { AnalogShape::notch, 13000.0f, 1.0f, 0.0f }, true },
        { { AnalogShape::notch, 4000.0f, 4.0f, 0.0f }, true },
    };

    for (double rate : { 44100.0, 96000.0 })
        for (const auto& c : cases)
        {
            const auto& d = c.design;
            const auto values = designFor (d, rate, ResponseDesign::analogMatched);
            const auto context = ::testing::Message() << "shape " << (int) d.shape << " at " << d.frequency << " Hz, " << d.gainDb << " dB, rate " << rate;
            std::vector<double> points { 0.0, (double) d.frequency };

            if (c.matchedAtTop)
                points.push_back (std::min (0.5 * rate, 24000.0));

            for (auto f : points)
            {
                const auto analog = analogMagnitude (d.shape, f, d.frequency, d.q, d.gainDb);

                if (analog < 1.0e-9) // a zero: at DC for a high- or band-pass, the notch's centre
                    EXPECT_LT (digitalMagnitude (values, f, rate), 1.0e-4) << context << ", at " << f << " Hz";
                else
                    EXPECT_NEAR (digitalMagnitude (values, f, rate) / analog, 1.0, 1.0e-3) << context << ", at " << f << " Hz";
            }
        }
}

TEST (MatchedDesign, ABellMeansWhatTheClassicBellMeansWhereClassicIsExact)
{
    // Far below half the sample rate the bilinear transform hardly bends the prototype, so both
    // designs must draw the same bell: the same q and gain, not merely the same peak.
    const struct
    {
        float centre;
        double rate;
    } bells[] = { { 100.0f, 48000.0 }, { 300.0f, 48000.0 }, { 1000.0f, 96000.0 } };

    for (const auto [f, rate] : bells)
        for (float q : { 0.5f, 1.0f, 4.0f })
            for (float gainDb : { -12.0f, 6.0f, 12.0f })
            {
                const Design d { AnalogShape::bell, f, q, gainDb };
                const auto matched = designFor (d, rate, ResponseDesign::analogMatched);
                const auto classic = designFor (d, rate, ResponseDesign::classic);
                double worst = 0.0;

                for (double tone = 20.0; tone < 3.0 * f; tone *= 1.05)
                    worst = std::max (worst, std::abs (toDb (digitalMagnitude (matched, tone, rate)) - toDb (digitalMagnitude (classic, tone, rate))));

                EXPECT_LT (worst, 0.05) << f << " Hz, q " << q << ", " << gainDb << " dB";
            }
}

TEST (MatchedDesign, EveryDesignStaysStableAcrossTheParameterTableAtEveryRate)
{
    std::vector<float> frequencies;

    for (double f = 20.0; f <= 20000.0; f *= 1.25)
        frequencies.push_back ((float) f);

    frequencies.push_back (20000.0f);

    // The gains a dynamic band reaches: its gain plus its full range.
    const float qs[] = { 0.2f, 0.5f, 0.71f, 1.0f, 2.0f, 4.0f, 12.0f };
    const float gains[] = { -36.0f, -18.0f, -6.0f, -0.01f, 0.0f, 6.0f, 18.0f, 36.0f };
    int checked = 0;

    for (double rate : kSupportedRates)
        for (auto f : frequencies)
            for (auto q : qs)
            {
                std::vector<CoefficientArray> designs {
                    makeDetectorCoefficientArray (rate, f, q, ResponseDesign::analogMatched),
                    makeListenCoefficientArray (rate, ListenRegion::below, f, q, ResponseDesign::analogMatched),
                    makeListenCoefficientArray (rate, ListenRegion::above, f, q, ResponseDesign::analogMatched),
                    makeListenCoefficientArray (rate, ListenRegion::around, f, q, ResponseDesign::analogMatched),
                };

                for (auto type : kBandTypes)
                    for (auto gainDb : gains)
                        designs.push_back (makeBandCoefficientArray (rate, type, f, q, gainDb, ResponseDesign::analogMatched));

                for (const auto& values : designs)
                {
                    ++checked;
                    const auto finite = std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v); });
                    ASSERT_TRUE (finite) << rate << " Hz rate, " << f << " Hz, q " << q;
                    ASSERT_LT (largestPoleRadius (values), 1.0) << rate << " Hz rate, " << f << " Hz, q " << q;
                }
            }

    EXPECT_GT (checked, 50000);
}

/** A matched bell is designed in single precision (dynamic bands redesign it at every step). It
    must keep the design that double precision gives, down to 20 Hz at every rate. Near DC at a
    high rate no float coefficients hold a sharp bell exactly: one unit in the last place of its
    a1 moves a Q 12 bell at 20 Hz by decibels, one of its numerator's by hundredths. So the bound
    is 0.01 dB plus twice what one unit of a typical coefficient (the median of the five) does to
    the exact design rounded; a form whose terms cancel in floats is off by far more. */
TEST (MatchedDesign, SinglePrecisionBellsKeepTheDoublePrecisionDesign)
{
    double largestWhereFloatsHoldIt = 0.0;
    int checked = 0;

    for (double rate : kSupportedRates)
        for (double f = 20.0; f <= 20000.0; f *= 1.6)
            for (float q : { 0.2f, 0.71f, 2.0f, 12.0f })
                for (float gainDb : { -36.0f, -6.0f, -0.5f, 0.5f, 6.0f, 36.0f })
                {
                    const auto centre = sanitiseDesignFrequency (rate, (float) f);
                    const auto single = makeBandCoefficientArray (rate, BandType::Bell, centre, q, gainDb, ResponseDesign::analogMatched);
                    const auto exact = doublePrecisionBell (rate, centre, q, gainDb);
                    const auto difference = largestDifferenceDb (single, exact, rate);
                    ++checked;

                    std::array<double, 5> oneUnit {};
                    const size_t coefficients[] = { 0, 1, 2, 4, 5 };

                    for (size_t index = 0; index < oneUnit.size(); ++index)
                        for (float direction : { -1.0f, 1.0f })
                        {
                            std::array<float, 6> moved;
                            std::transform (exact.begin(), exact.end(), moved.begin(), [] (double v) { return (float) v; });
                            moved[coefficients[index]] = std::nextafter (moved[coefficients[index]], direction * 4.0f);
                            oneUnit[index] = std::max (oneUnit[index], largestDifferenceDb (moved, exact, rate));
                        }

                    std::sort (oneUnit.begin(), oneUnit.end());
                    EXPECT_LE (difference, 0.01 + 2.0 * oneUnit[2]) << rate << " Hz rate, " << centre << " Hz, q " << q << ", " << gainDb << " dB";

                    if (oneUnit.back() < 0.01)
                        largestWhereFloatsHoldIt = std::max (largestWhereFloatsHoldIt, difference);
                }

    std::printf ("  %d bells; where no unit in the last place moves one by 0.01 dB, the largest difference is %.4f dB\n", checked, largestWhereFloatsHoldIt);
}
