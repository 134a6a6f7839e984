#include "EngineHarness.h"
#include "TestUtilities.h"
#include "engine/FilterDesign.h"

#include <gtest/gtest.h>

/** Each band type, measured with sine tones through the engine, against the analytic response of
    the coefficients that `makeBandCoefficients` gives for it: what the graph draws is what is heard.
*/
TEST (BandResponse, EveryTypeSoundsAsItsCoefficientsPredict)
{
    const struct
    {
        BandType type;
        float frequency, gain, q;
    } bands[] = {
        { BandType::Bell, 1000.0f, 9.0f, 1.5f },
        { BandType::Bell, 150.0f, -15.0f, 4.0f },
        { BandType::LowShelf, 300.0f, -8.0f, 0.7f },
        { BandType::HighShelf, 4000.0f, 6.0f, 0.7f },
        { BandType::HighPass, 500.0f, 0.0f, 0.71f },
        { BandType::LowPass, 2000.0f, 0.0f, 2.0f },
        { BandType::Notch, 1200.0f, 0.0f, 3.0f },
    };

    const double tones[] = { 60.0, 150.0, 300.0, 700.0, 1000.0, 1200.0, 2000.0, 4000.0, 9000.0, 16000.0 };
    constexpr double rate = 48000.0;

    for (const auto& b : bands)
    {
        const auto coefficients = makeBandCoefficients (rate, b.type, b.frequency, b.q, b.gain);

        for (auto tone : tones)
        {
            EngineHarness harness (rate);
            harness.useBands ({ makeBand (b.type, b.frequency, b.gain, b.q) });

            const auto input = TestUtilities::makeSine (2, 24000, rate, tone, 0.25f);
            const auto output = harness.processed (input);

            // The last 0.25 s, once the filter has settled.
            const auto measured = TestUtilities::rmsDb (output, 1, 12000) - TestUtilities::rmsDb (input, 1, 12000);
            const auto predicted = juce::Decibels::gainToDecibels (coefficients->getMagnitudeForFrequency (tone, rate), -200.0);

            const auto context = ::testing::Message() << "type " << static_cast<int> (b.type) << " at " << b.frequency << " Hz, tone " << tone << " Hz";

            // Deep in a stop band, float rounding of the signal itself sets the floor.
            if (predicted < -60.0)
            {
                EXPECT_LT (measured, -60.0) << context;
            }
            else
            {
                EXPECT_NEAR (measured, predicted, 0.05) << context;
            }
        }
    }
}
