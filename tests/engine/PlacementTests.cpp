#include "EngineHarness.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace TestUtilities;

namespace
{
    constexpr double kRate = 48000.0;
    constexpr int kLength = 24000;
    constexpr int kSettled = 12000; // 250 whole periods of 1 kHz follow

    /** A 1 kHz mid of 0.3 and a 1 kHz side of 0.2 a quarter period later: L = M + S, R = M - S. */
    juce::AudioBuffer<float> makeMidAndSide (float midAmplitude = 0.3f, float sideAmplitude = 0.2f, double frequency = 1000.0)
    {
        juce::AudioBuffer<float> buffer (2, kLength);

        for (int i = 0; i < kLength; ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * frequency * i / kRate;
            const auto mid = midAmplitude * (float) std::sin (phase);
            const auto side = sideAmplitude * (float) std::cos (phase);
            buffer.setSample (0, i, mid + side);
            buffer.setSample (1, i, mid - side);
        }

        return buffer;
    }

    using Signal = std::function<float (float left, float right)>;

    const Signal leftOf = [] (float left, float) { return left; };
    const Signal rightOf = [] (float, float right) { return right; };
    const Signal midOf = [] (float left, float right) { return (left + right) * 0.5f; };
    const Signal sideOf = [] (float left, float right) { return (left - right) * 0.5f; };

    std::vector<float> extract (const juce::AudioBuffer<float>& buffer, const Signal& signal)
    {
        std::vector<float> values;

        for (int i = kSettled; i < buffer.getNumSamples(); ++i)
            values.push_back (signal (buffer.getSample (0, i), buffer.getSample (1, i)));

        return values;
    }

    double rmsOf (const std::vector<float>& values)
    {
        double sum = 0.0;

        for (auto v : values)
            sum += (double) v * v;

        return std::sqrt (sum / (double) values.size());
    }

    float maxDifference (const std::vector<float>& a, const std::vector<float>& b)
    {
        float largest = 0.0f;

        for (size_t i = 0; i < a.size(); ++i)
            largest = std::max (largest, std::abs (a[i] - b[i]));

        return largest;
    }

    BandSettings placed (BandSettings band, BandPlacement placement)
    {
        band.placement = placement;
        return band;
    }
} // namespace

//==============================================================================
TEST (Placement, ABellMovesOnlyItsPlacementsSignalByTheDesignedAmount)
{
    // A +12 dB bell at 1 kHz is +12 dB at its centre, to the bit of its design.
    const struct
    {
        BandPlacement placement;
        std::vector<Signal> moved, kept;
        bool keptToTheBit; // a channel left alone; a decoded mid or side is exact to rounding
    } cases[] = {
        { BandPlacement::Stereo, { leftOf, rightOf, midOf, sideOf }, {}, false },
        { BandPlacement::Left, { leftOf }, { rightOf }, true },
        { BandPlacement::Right, { rightOf }, { leftOf }, true },
        { BandPlacement::Mid, { midOf }, { sideOf }, false },
        { BandPlacement::Side, { sideOf }, { midOf }, false },
    };

    const auto input = makeMidAndSide();

    for (const auto& c : cases)
    {
        const auto name = kBandPlacementNames[(size_t) c.placement];
        EngineHarness harness (kRate);
        harness.useBands ({ placed (makeBand (BandType::Bell, 1000.0f, 12.0f), c.placement) });
        const auto output = harness.processed (input);

        for (const auto& signal : c.moved)
        {
            const auto gainDb = 20.0 * std::log10 (rmsOf (extract (output, signal)) / rmsOf (extract (input, signal)));
            EXPECT_NEAR (gainDb, 12.0, 0.1) << name;
        }

        for (const auto& signal : c.kept)
        {
            const auto difference = maxDifference (extract (output, signal), extract (input, signal));

            if (c.keptToTheBit)
            {
                EXPECT_EQ (difference, 0.0f) << name;
            }
            else
            {
                EXPECT_LT (difference, 1.0e-6f) << name << ": at or below -120 dB";
            }
        }
    }
}

TEST (Placement, OnlyAStereoInputPlayedToAStereoOutputHasPlacesAndEveryBandWorksOnTheWholeOtherwise)
{
    const struct
    {
        int numIn, numOut;
    } layouts[] = { { 1, 1 }, { 1, 2 }, { 2, 1 } };

    const auto input = makeMidAndSide();
    const auto band = makeBand (BandType::Bell, 1000.0f, 9.0f);

    for (const auto& layout : layouts)
    {
        const auto render = [&] (BandPlacement placement) {
            EngineHarness harness (kRate);
            harness.useBands ({ placed (band, placement), placed (makeBand (BandType::HighShelf, 3000.0f, -4.0f), placement) });
            auto output = input;
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, 0, 1000);
            harness.process (block, layout.numIn, layout.numOut);
            return output;
        };

        const auto stereo = render (BandPlacement::Stereo);

        for (auto placement : kBandPlacements)
            EXPECT_EQ (maxAbsDifference (render (placement), stereo), 0.0f)
                << kBandPlacementNames[(size_t) placement] << " " << layout.numIn << " in, " << layout.numOut << " out";
    }
}

TEST (Placement, BandsRunInSlotOrderEachOnItsOwnSignal)
{
    // A Mid cut, then a Left boost: the left ends at the product of both, the right at the cut
    // alone. In the other order the boost would be shared by the mid and split over both sides.
    const auto input = makeMidAndSide (0.3f, 0.0f);
    EngineHarness harness (kRate);
    harness.useBands ({ placed (makeBand (BandType::Bell, 1000.0f, -6.0f), BandPlacement::Mid),
                        placed (makeBand (BandType::Bell, 1000.0f, 6.0f), BandPlacement::Left) });
    const auto output = harness.processed (input);

    // A mid of 0.3 cut to half is 0.15 in each channel; the left side boosted to double is 0.3.
    const auto cut = std::pow (10.0, -6.0 / 20.0), boost = std::pow (10.0, 6.0 / 20.0);
    EXPECT_NEAR (rmsOf (extract (output, leftOf)) / rmsOf (extract (input, leftOf)), cut * boost, 1.0e-3);
    EXPECT_NEAR (rmsOf (extract (output, rightOf)) / rmsOf (extract (input, rightOf)), cut, 1.0e-3);
}

TEST (Placement, ADynamicBandsDetectorHearsItsPlacementsSignal)
{
    // A loud 1 kHz mid with no side at all, and a side with no mid.
    const struct
    {
        BandPlacement placement;
        float mid, side;
        bool reacts;
    } cases[] = {
        { BandPlacement::Stereo, 0.5f, 0.0f, true },
        { BandPlacement::Mid, 0.5f, 0.0f, true },
        { BandPlacement::Side, 0.5f, 0.0f, false },
        { BandPlacement::Side, 0.0f, 0.5f, true },
        { BandPlacement::Mid, 0.0f, 0.5f, false },
        { BandPlacement::Left, 0.0f, 0.5f, true },
        { BandPlacement::Right, 0.5f, 0.0f, true },
    };

    for (const auto& c : cases)
    {
        EngineHarness harness (kRate);
        harness.useBands ({ placed (makeDynamicBand (1000.0f, -40.0f, -12.0f, 5.0f, 100.0f), c.placement) });
        harness.processed (makeMidAndSide (c.mid, c.side));
        const auto readout = harness.slots.getBand (0);
        const auto name = juce::String (kBandPlacementNames[(size_t) c.placement]) + " with mid " + juce::String (c.mid) + ", side " + juce::String (c.side);

        if (c.reacts)
        {
            EXPECT_LT (readout.dynamicGainDb, -10.0f) << name;
        }
        else
        {
            EXPECT_EQ (readout.detectorLevelDb, kDetectorFloorDb) << name;
            EXPECT_EQ (readout.dynamicGainDb, 0.0f) << name;
        }
    }
}

TEST (Placement, ListeningPlaysTheRegionOfThePlacementsSignalOnBothSides)
{
    // The region of a bell is a band-pass at unity through its centre: listening to a Side band
    // of a signal whose side is 0.2 plays 0.2 on both sides, and nothing of the mid.
    const struct
    {
        BandPlacement placement;
        float expectedLeft, expectedRight;
    } cases[] = {
        { BandPlacement::Mid, 0.3f, 0.3f },
        { BandPlacement::Side, 0.2f, 0.2f },
        { BandPlacement::Left, std::hypot (0.3f, 0.2f), std::hypot (0.3f, 0.2f) },
    };

    for (const auto& c : cases)
    {
        EngineHarness harness (kRate);
        harness.useBands ({ placed (makeBand (BandType::Bell, 1000.0f, 6.0f, 4.0f), c.placement) });
        harness.globals.listenBand = 0;
        const auto output = harness.processed (makeMidAndSide());
        const auto name = kBandPlacementNames[(size_t) c.placement];

        // The amplitude of a sine is its RMS times the square root of two.
        EXPECT_NEAR (rmsOf (extract (output, leftOf)) * std::sqrt (2.0), c.expectedLeft, 1.0e-3) << name;
        EXPECT_NEAR (rmsOf (extract (output, rightOf)) * std::sqrt (2.0), c.expectedRight, 1.0e-3) << name;
    }
}
