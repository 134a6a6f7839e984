#include "EngineHarness.h"
#include "TestUtilities.h"
#include "engine/FilterDesign.h"

#include <gtest/gtest.h>

#include <cmath>

/*  The engine with the instance's response design: the bands and their detectors are heard as
    the chosen design's coefficients predict, and a switch between designs moves on smoothly. */
namespace
{
    constexpr double kRate = 44100.0;

    double magnitudeDb (const CoefficientArray& values, double frequency)
    {
        return juce::Decibels::gainToDecibels (juce::dsp::IIR::Coefficients<float> (values).getMagnitudeForFrequency (frequency, kRate), -200.0);
    }
} // namespace

TEST (MatchedEngine, BandsAndDetectorsSoundAsTheChosenDesignPredicts)
{
    const BandSettings bands[] = { makeBand (BandType::Bell, 15000.0f, 12.0f, 1.0f), makeBand (BandType::HighShelf, 14000.0f, 6.0f, 0.71f),
                                   makeBand (BandType::LowPass, 12000.0f, 0.0f, 0.71f) };

    for (const auto& band : bands)
        for (double tone : { 1000.0, 10000.0, 19000.0 })
        {
            double measuredDb[2], detectorDb[2];

            for (auto design : { ResponseDesign::classic, ResponseDesign::analogMatched })
            {
                EngineHarness harness (kRate);
                harness.globals.responseDesign = design;
                harness.useBands ({ band });

                const auto input = TestUtilities::makeSine (2, 22050, kRate, tone, 0.25f);
                const auto output = harness.processed (input);
                const auto index = (int) design;
                measuredDb[index] = TestUtilities::rmsDb (output, 1, 11025) - TestUtilities::rmsDb (input, 1, 11025);
                detectorDb[index] = harness.slots.getBand (0).detectorLevelDb;

                const auto predicted = magnitudeDb (makeBandCoefficientArray (kRate, band.type, band.frequency, band.q, band.gain, design), tone);
                EXPECT_NEAR (measuredDb[index], predicted, 0.05) << "design " << index << ", type " << (int) band.type << ", tone " << tone;
            }

            // The detector hears through the design's band-pass: the two designs differ by what
            // their band-passes do at the tone.
            const auto bandPassDifference = magnitudeDb (makeDetectorCoefficientArray (kRate, band.frequency, band.q, ResponseDesign::analogMatched), tone)
                                          - magnitudeDb (makeDetectorCoefficientArray (kRate, band.frequency, band.q, ResponseDesign::classic), tone);
            EXPECT_NEAR (detectorDb[1] - detectorDb[0], bandPassDifference, 0.3) << "type " << (int) band.type << ", tone " << tone;
        }
}

TEST (MatchedEngine, SwitchingTheDesignMovesOnWithoutAJump)
{
    // A loud tone just under a big high boost, where the two designs differ most; the switch
    // lands mid-block. No sample after it may stand out of the louder design's level by more
    // than 1 dB, nor may one sample step further than the tone itself ever does.
    EngineHarness harness (kRate);
    harness.useBands ({ makeBand (BandType::Bell, 15000.0f, 12.0f, 1.0f) });
    const auto input = TestUtilities::makeSine (2, 44100, kRate, 12000.0, 0.2f);

    juce::AudioBuffer<float> output (input);
    float steadyPeak[2] = {}, largestStep = 0.0f, peakAfterSwitch = 0.0f;

    for (int start = 0; start < output.getNumSamples(); start += 441)
    {
        const auto switching = start >= 22050;
        harness.globals.responseDesign = switching ? ResponseDesign::analogMatched : ResponseDesign::classic;

        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, 441);
        harness.process (block);

        for (int i = 0; i < 441; ++i)
        {
            const auto sample = std::abs (block.getSample (0, i));
            const auto position = start + i;

            if (position >= 11025 && position < 22050)
                steadyPeak[0] = std::max (steadyPeak[0], sample);
            else if (position >= 33075)
                steadyPeak[1] = std::max (steadyPeak[1], sample);
            else if (position >= 22050 && position < 22050 + 882)
                peakAfterSwitch = std::max (peakAfterSwitch, sample);

            if (position > 11025)
                largestStep = std::max (largestStep, std::abs (output.getSample (0, position) - output.getSample (0, position - 1)));
        }
    }

    const auto louder = std::max (steadyPeak[0], steadyPeak[1]);
    ASSERT_GT (std::abs (juce::Decibels::gainToDecibels (steadyPeak[1] / steadyPeak[0])), 0.5f) << "the designs should differ here";
    EXPECT_LT (peakAfterSwitch, louder * juce::Decibels::decibelsToGain (1.0f));
    EXPECT_LT (largestStep, 2.0f * louder * 1.01f);
}
