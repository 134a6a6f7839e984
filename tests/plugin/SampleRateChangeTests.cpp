#include "TestUtilities.h"
#include "state/StateTestHelpers.h"

#include <gtest/gtest.h>

#include <map>

/*  A session in which the host changes the sample rate and the block size again and again, as a
    DAW does when the user switches the audio device or renders offline. Whatever came before, the
    same settings at the same rate must give the same output as a fresh instance.
*/

namespace
{
    /** Every band type, static and dynamic bands, and moved parameters. */
    juce::MemoryBlock makeBusyState()
    {
        using StateTestHelpers::makeBand;
        TalEqualizerAudioProcessor processor;

        const BandSettings bands[] = {
            makeBand (BandType::HighPass, BandMode::Static, 35.0f, 0.0f, 0.71f),
            makeBand (BandType::LowShelf, BandMode::Static, 110.0f, 3.5f, 0.8f),
            makeBand (BandType::Bell, BandMode::Dynamic, 450.0f, -3.0f, 1.8f),
            makeBand (BandType::Bell, BandMode::Dynamic, 2800.0f, 4.0f, 1.2f),
            makeBand (BandType::Notch, BandMode::Static, 7000.0f, 0.0f, 6.0f),
            makeBand (BandType::HighShelf, BandMode::Static, 9000.0f, 2.0f, 0.7f),
            makeBand (BandType::LowPass, BandMode::Static, 19000.0f, 0.0f, 0.71f),
        };

        for (int slot = 0; slot < (int) std::size (bands); ++slot)
        {
            auto band = bands[slot];
            band.threshold = -36.0f;
            band.range = slot % 2 == 0 ? -8.0f : 6.0f;
            processor.setBand (slot, band, true);
        }

        processor.setParameterPlainValue ("mix", 85.0f);
        processor.setParameterPlainValue ("output", -1.5f);
        return StateTestHelpers::saveState (processor);
    }

    /** Processes a quarter of a second of noise in blocks whose sizes change from call to call. */
    juce::AudioBuffer<float> render (TalEqualizerAudioProcessor& processor, double sampleRate, int firstSize)
    {
        const int sizes[] = { 1, 8192, 7, 512, 4096, 13, 2048, 64, 3001, 1024, 2, 8191, 256, 100 };
        auto signal = TestUtilities::makeNoise (2, (int) (sampleRate / 4), 0.5f, 5);
        juce::MidiBuffer midi;
        auto n = (size_t) firstSize;

        for (int start = 0; start < signal.getNumSamples(); ++n)
        {
            const auto length = juce::jmin (sizes[n % std::size (sizes)], signal.getNumSamples() - start);
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, length);
            processor.processBlock (block, midi);
            start += length;
        }

        return signal;
    }

    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        return a.getNumSamples() == b.getNumSamples() && TestUtilities::maxAbsDifference (a, b) == 0.0f;
    }
} // namespace

TEST (SampleRateChanges, EachRateAndBlockPatternGivesTheOutputOfAFreshInstanceWhateverCameBefore)
{
    const auto state = makeBusyState();
    const double rates[] = { 48000.0, 22050.0, 192000.0, 44100.0, 96000.0, 88200.0, 44100.0, 192000.0, 22050.0, 48000.0, 88200.0, 96000.0 };
    std::map<double, std::pair<int, juce::AudioBuffer<float>>> firstVisits;

    TalEqualizerAudioProcessor session;
    StateTestHelpers::restoreState (session, state);

    for (size_t visit = 0; visit < std::size (rates); ++visit)
    {
        const auto rate = rates[visit];
        const auto firstSize = (int) visit;
        SCOPED_TRACE (juce::String (rate) + " Hz, visit " + juce::String ((int) visit));

        // Some hosts release before preparing again and restore the state in between; others do neither.
        if (visit % 3 == 1)
            session.releaseResources();

        session.prepareToPlay (rate, visit % 2 == 0 ? 8192 : 1);

        if (visit % 2 == 1)
            StateTestHelpers::restoreState (session, state);

        const auto output = render (session, rate, firstSize);
        ASSERT_TRUE (TestUtilities::isFinite (output));

        TalEqualizerAudioProcessor fresh;
        StateTestHelpers::restoreState (fresh, state);
        fresh.prepareToPlay (rate, 512);
        EXPECT_TRUE (identical (output, render (fresh, rate, firstSize)));

        // The settings really act at this rate: the output is not the input.
        const auto input = TestUtilities::makeNoise (2, output.getNumSamples(), 0.5f, 5);
        EXPECT_GT (TestUtilities::maxAbsDifference (output, input), 0.01f);

        // Back at a rate seen before, that visit's block pattern gives that visit's output again.
        const auto earlier = firstVisits.find (rate);

        if (earlier == firstVisits.end())
        {
            firstVisits.emplace (rate, std::make_pair (firstSize, output));
        }
        else
        {
            session.prepareToPlay (rate, 512);
            EXPECT_TRUE (identical (render (session, rate, earlier->second.first), earlier->second.second));
        }
    }
}
