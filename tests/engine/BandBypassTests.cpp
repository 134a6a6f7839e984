/*
 * Checks that bypassing a band and restoring it sounds exactly like switching it off and on, for a
 * bell, a high-pass and a dynamic band. renderSwitched plays noise through two bands in three
 * parts of 4800 samples, changes band 0 between parts and leaves a high shelf in the second slot
 * as it is.
 */
#include "EngineHarness.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

using namespace TestUtilities;

namespace
{
    /** Renders a programme in three parts: the band as given, then changed by `off`, then by `on`. */
    juce::AudioBuffer<float> renderSwitched (const BandSettings& band, const std::function<void (BandSettings&)>& off,
                                             const std::function<void (BandSettings&)>& on)
    {
        EngineHarness harness;
        harness.useBands ({ band, makeBand (BandType::HighShelf, 6000.0f, -4.0f) });

        // Both renderings of a band build their input with the same arguments.
        auto input = makeNoise (2, 3 * 4800, 0.3f, 11);
        // The output starts as a copy of the input and is processed in place, through buffers that
        // refer into its channels.
        juce::AudioBuffer<float> output (input);
        auto settings = band;

        for (int part = 0; part < 3; ++part)
        {
            if (part == 1)
                off (settings);
            else if (part == 2)
                on (settings);

            harness.slots.setBand (0, settings);
            // Refers into the output at part times 4800: part 2, for example, covers samples 9600
            // to 14399.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, part * 4800, 4800);

            // Each part is processed as ten pieces of 480 samples, so a change takes effect over
            // several calls.
            for (int start = 0; start < 4800; start += 480)
            {
                juce::AudioBuffer<float> piece (block.getArrayOfWritePointers(), 2, start, 480);
                harness.process (piece);
            }
        }

        return output;
    }
} // namespace

TEST (BandBypass, ABypassedBandSoundsAsASwitchedOffOneAndComesBackTheSameWay)
{
    const BandSettings bands[] { makeBand (BandType::Bell, 1000.0f, 12.0f, 2.0f), makeBand (BandType::HighPass, 400.0f),
                                 makeDynamicBand (2000.0f, -30.0f, -9.0f) };

    for (const auto& band : bands)
    {
        const auto bypassed = renderSwitched (
            band, [] (BandSettings& b) { b.bypassed = true; }, [] (BandSettings& b) { b.bypassed = false; });
        const auto switchedOff = renderSwitched (
            band, [] (BandSettings& b) { b.active = false; }, [] (BandSettings& b) { b.active = true; });

        // Sample for sample: the same 20 ms fade out and in, no click, the other band untouched.
        EXPECT_EQ (maxAbsDifference (bypassed, switchedOff), 0.0f) << getBandTypeName (band.type);
    }
}
