#include "EngineHarness.h"
#include "TestUtilities.h"
#include "engine/PassSlopeDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace TestUtilities;

namespace
{
    constexpr float kButterworthQ = 0.70710678f;

    BandSettings passBand (BandType type, float frequency, PassSlope slope, float q = kButterworthQ)
    {
        auto band = makeBand (type, frequency, 0.0f, q);
        band.slope = slope;
        return band;
    }

    double designDb (double sampleRate, const BandSettings& band, double frequency)
    {
        const auto cascade = makePassCascade (sampleRate, band.type, band.frequency, band.q, band.gain, band.slope);
        return 20.0 * std::log10 (getCascadeMagnitude (cascade, frequency, sampleRate));
    }

    /** The settled gain of a tone through the engine, over the second half of one second. */
    double measuredDb (EngineHarness& harness, double frequency)
    {
        const auto length = (int) harness.sampleRate;
        const auto input = makeSine (2, length, harness.sampleRate, frequency, 0.5f);
        const auto output = harness.processed (input);
        return rmsDb (output, 0, length / 2) - rmsDb (input, 0, length / 2);
    }
} // namespace

//==============================================================================
TEST (PassSlope, AttenuationOneAndTwoOctavesPastTheCornerIsTheDesignsAndTheDesignIsButterworth)
{
    // The ideal of N sections: |H|^2 = 1 / (1 + (octaves past the corner as a ratio)^(4N)). The
    // corners sit low enough that the bilinear transform's warp stays far below the tolerance.
    const struct
    {
        BandType type;
        float corner;
    } types[] = { { BandType::HighPass, 1000.0f }, { BandType::LowPass, 250.0f } };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& type : types)
            for (int slopeIndex = 0; slopeIndex < kNumPassSlopes; ++slopeIndex)
            {
                const auto slope = static_cast<PassSlope> (slopeIndex);
                const auto band = passBand (type.type, type.corner, slope);
                const auto order = 2 * getNumPassSections (slope);
                EngineHarness harness (rate);
                harness.useBands ({ band });

                for (int octaves : { 1, 2 })
                {
                    const auto frequency = type.type == BandType::HighPass ? type.corner / std::pow (2.0, octaves) : type.corner * std::pow (2.0, octaves);
                    const auto ideal = -10.0 * std::log10 (1.0 + std::pow (2.0, 2.0 * order * octaves));
                    const auto name = juce::String (getBandTypeName (type.type)) + " " + kPassSlopeNames[(size_t) slopeIndex] + " at "
                                    + juce::String (rate) + " Hz, " + juce::String (octaves) + " octaves past";

                    EXPECT_NEAR (designDb (rate, band, frequency), ideal, 0.5) << name;
                    EXPECT_NEAR (measuredDb (harness, frequency), designDb (rate, band, frequency), 0.5) << name;
                }
            }
}

TEST (PassSlope, TheBandsQShapesTheCornerAndButterworthQLeavesItAtMinusThreeDecibels)
{
    // For every slope the corner sits at -3 dB at Q 0.7071 and rises steadily with the Q.
    const float qs[] = { 0.3f, kButterworthQ, 1.0f, 2.0f, 6.0f };

    for (int slopeIndex = 0; slopeIndex < kNumPassSlopes; ++slopeIndex)
        for (auto type : { BandType::HighPass, BandType::LowPass })
        {
            const auto slope = static_cast<PassSlope> (slopeIndex);
            double previous = -1000.0;

            for (auto q : qs)
            {
                const auto atCorner = designDb (48000.0, passBand (type, 1000.0f, slope, q), 1000.0);
                const auto name = juce::String (kPassSlopeNames[(size_t) slopeIndex]) + " " + getBandTypeName (type) + " Q " + juce::String (q);

                if (q == kButterworthQ)
                {
                    EXPECT_NEAR (atCorner, -3.01, 0.02) << name;
                }

                EXPECT_GT (atCorner, previous + 0.5) << name;
                previous = atCorner;
            }
        }
}

TEST (PassSlope, OnlyHighAndLowPassBandsHaveASlopeAndTwelveIsTheOneSectionOfBefore)
{
    // A slope on a bell changes nothing; 12 dB/oct is the single section the engine always had.
    const auto input = makeNoise (2, 4800);
    const auto render = [&] (BandSettings band) {
        EngineHarness harness;
        harness.useBands ({ band });
        return harness.processed (input);
    };

    for (auto type : kBandTypes)
    {
        auto band = makeBand (type, 700.0f, 5.0f, 1.4f);
        const auto twelve = render (band);
        band.slope = PassSlope::db48;
        const auto steep = render (band);

        if (isPassFilterType (type))
        {
            EXPECT_GT (maxAbsDifference (twelve, steep), 0.01f) << getBandTypeName (type);
        }
        else
        {
            EXPECT_EQ (maxAbsDifference (twelve, steep), 0.0f) << getBandTypeName (type);
        }
    }
}

TEST (PassSlope, ChangingTheSlopeOrTheTypeWhilePlayingGivesTheNewDesign)
{
    // The cascade and the one-section filter share the band's first section: after each change
    // the band must play the new design, never what the other left behind.
    const auto hp = [] (PassSlope slope) { return passBand (BandType::HighPass, 1000.0f, slope); };
    const std::vector<std::vector<BandSettings>> sequences {
        { hp (PassSlope::db12), hp (PassSlope::db48), hp (PassSlope::db12) },
        { hp (PassSlope::db48), hp (PassSlope::db24), hp (PassSlope::db36) },
        { passBand (BandType::LowPass, 1000.0f, PassSlope::db24), hp (PassSlope::db48) },
        { hp (PassSlope::db48), makeBand (BandType::Bell, 1000.0f, 6.0f), hp (PassSlope::db48) },
    };

    for (const auto& sequence : sequences)
    {
        EngineHarness harness;
        harness.useBands ({ sequence.front() });
        harness.processed (makeNoise (2, 4800));

        for (size_t step = 1; step < sequence.size(); ++step)
        {
            const auto& band = sequence[step];
            harness.slots.setBand (0, band);

            // The band's values are equal from step to step, so nothing glides: after the filter's
            // memory has died away the band plays its design.
            for (double frequency : { 500.0, 1000.0 })
                EXPECT_NEAR (measuredDb (harness, frequency), designDb (harness.sampleRate, band, frequency), 0.1)
                    << "step " << step << ": " << getBandTypeName (band.type) << " " << kPassSlopeNames[(size_t) band.slope] << " at " << frequency << " Hz";
        }
    }
}

TEST (PassSlope, ListeningToAPassBandPlaysWhatItTakesAwayAtItsOwnSteepness)
{
    // The region of a High-pass at 1 kHz lies below it: a tone two octaves down is heard whole,
    // one two octaves up falls away at the band's slope (Butterworth, as it is never louder).
    for (int slopeIndex = 0; slopeIndex < kNumPassSlopes; ++slopeIndex)
        for (auto type : { BandType::HighPass, BandType::LowPass })
        {
            const auto slope = static_cast<PassSlope> (slopeIndex);
            EngineHarness harness;
            harness.useBands ({ passBand (type, 1000.0f, slope, 3.0f) });
            harness.globals.listenBand = 0;

            const auto inRegion = type == BandType::HighPass ? 250.0 : 4000.0;
            const auto pastRegion = type == BandType::HighPass ? 4000.0 : 250.0;
            const auto cascade = makeListenCascade (harness.sampleRate, type, 1000.0f, 3.0f, slope);
            const auto designed = 20.0 * std::log10 (getCascadeMagnitude (cascade, pastRegion, harness.sampleRate));
            const auto name = juce::String (getBandTypeName (type)) + " " + kPassSlopeNames[(size_t) slopeIndex];

            EXPECT_EQ (cascade.numSections, getNumPassSections (slope)) << name;
            EXPECT_NEAR (measuredDb (harness, inRegion), 0.0, 0.1) << name;
            EXPECT_NEAR (measuredDb (harness, pastRegion), designed, 0.5) << name;
            EXPECT_LT (designed, -12.0 * getNumPassSections (slope) * 2.0 + 0.5) << name << ": at least as steep as the band";
        }
}
