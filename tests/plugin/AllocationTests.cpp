#include "AllocationCounter.h"
#include "TestUtilities.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

//==============================================================================
TEST (AudioThreadAllocations, TheCounterSeesAllocations)
{
    std::unique_ptr<std::vector<int>> numbers;
    {
        ScopedAllocationCounter counter;
        numbers = std::make_unique<std::vector<int>> (100);
        EXPECT_GE (counter.count(), 2);
    }

    if (ScopedAllocationCounter::seesTheCAllocator())
    {
        juce::HeapBlock<float> block;
        ScopedAllocationCounter counter;
        block.malloc (64);
        EXPECT_EQ (counter.count(), 1);
        EXPECT_EQ (counter.lastSize(), 64 * sizeof (float));
    }
}

void processBlocksCountingAllocations (TalEqualizerAudioProcessor& processor, int numChannels);

TEST (AudioThreadAllocations, ProcessBlockNeverAllocates)
{
    // The side-chain off, then on with one channel and with two, half the bands listening to it.
    for (const auto numSidechainChannels : { 0, 1, 2 })
    {
        SCOPED_TRACE (numSidechainChannels);
        TalEqualizerAudioProcessor processor;
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (TalEqualizerAudioProcessor::kSidechainBus) = numSidechainChannels == 0 ? juce::AudioChannelSet::disabled()
                                                                                                               : juce::AudioChannelSet::canonicalChannelSet (numSidechainChannels);
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processBlocksCountingAllocations (processor, 2 + numSidechainChannels);
    }
}

void processBlocksCountingAllocations (TalEqualizerAudioProcessor& processor, int numChannels)
{
    processor.prepareToPlay (48000.0, 512);
    const SpectrumViewer viewer (processor); // the analysers run only while someone looks

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        BandSettings band;
        band.active = index != 9;
        band.frequency = 40.0f * std::pow (2.0f, (float) index);
        band.gain = index % 2 == 0 ? 6.0f : -4.0f;
        band.type = kBandTypes[(size_t) (index % 6)];
        band.mode = index % 3 == 0 ? BandMode::Static : BandMode::Dynamic;
        band.threshold = -45.0f;
        band.range = index % 2 == 0 ? -9.0f : 9.0f;
        band.placement = kBandPlacements[(size_t) (index % kNumBandPlacements)];
        band.slope = passSlopeFromInt (index % 3 + 1); // the pass filters (slots 3 and 4) steep
        band.detectorSource = index % 2 == 0 ? DetectorSource::sidechain : DetectorSource::thisTrack;
        processor.setBand (index, band, false);
    }

    // Sizes the host might send, prepared size and beyond, made before counting starts.
    const int sizes[] = { 512, 1, 13, 512, 4096, 0, 511, 8192, 64 };
    std::vector<juce::AudioBuffer<float>> blocks;

    for (int i = 0; i < 300; ++i)
        blocks.push_back (TestUtilities::makeNoise (numChannels, sizes[i % 9], 0.5f, i));

    juce::MidiBuffer midi;
    int allocations = 0;

    // Listening moves from band to band (cross-fading two voices), stops, and the spectra go
    // through every mode; the last period listens and computes both spectra. The bands listened
    // to come before the Low-pass in slot 4, so what they hear reaches the output spectrum.
    const int listenBands[] = { 2, -1, 0, 1 };
    const SpectrumMode spectrumModes[] = { SpectrumMode::output, SpectrumMode::off, SpectrumMode::inputAndOutput };

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (i % 25 == 0)
        {
            // Edits between blocks, as from the editor: they allocate nothing the audio thread owns.
            auto band = processor.getBand ((int) (i / 25) % kNumBandSlots).settings;
            band.frequency *= 1.3f;
            band.gain = -band.gain;
            processor.setBand ((int) (i / 25) % kNumBandSlots, band, false);
            processor.setParameterPlainValue ("mix", 50.0f + (float) (i % 50));

            // Both designs play, and the dynamic bands remake matched coefficients at every step.
            processor.setParameterPlainValue ("response", (float) ((i / 50) % 2));

            const auto listened = listenBands[(i / 25) % 4];
            ASSERT_TRUE (processor.setListenBand (listened));
            processor.setSpectrumMode (spectrumModes[(i / 25) % 3]);
        }

        ScopedAllocationCounter counter;
        processor.processBlock (blocks[i], midi);
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (processor.isSidechainConnected(), numChannels > 2);

    // The analysers and listening did run: frames came out of the blocks above.
    float spectrum[kNumSpectrumPoints];
    processor.copySpectrum (spectrum);
    EXPECT_GT (*std::max_element (spectrum, spectrum + kNumSpectrumPoints), -60.0f);
    processor.copyInputSpectrum (spectrum);
    EXPECT_GT (*std::max_element (spectrum, spectrum + kNumSpectrumPoints), -60.0f);
    processor.copySidechainSpectrum (spectrum);
    EXPECT_EQ (*std::max_element (spectrum, spectrum + kNumSpectrumPoints) > -60.0f, numChannels > 2);
    EXPECT_EQ (processor.getListenBand(), 1);
}
