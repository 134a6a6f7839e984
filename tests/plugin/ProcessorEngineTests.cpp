/*
 * Runs the processor end to end on generated noise and sines. It compares output levels, bit-exact
 * bypass and the spectrum and detector readouts with the input.
 */
#include "TestUtilities.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace TestUtilities;

namespace
{
    // Copies the input, then processes the copy in place in consecutive blocks. The last block is
    // shorter when the length is not a multiple of blockSize; for example, 44100 samples in blocks
    // of 512 give 86 full blocks and one of 68.
    juce::AudioBuffer<float> runProcessor (TalEqualizerAudioProcessor& processor, const juce::AudioBuffer<float>& input, int blockSize = 480)
    {
        juce::AudioBuffer<float> output (input);
        juce::MidiBuffer midi;

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            // This constructor refers to the output's own memory from sample start onward, so
            // processing the block writes straight into output.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, juce::jmin (blockSize, output.getNumSamples() - start));
            processor.processBlock (block, midi);
        }

        return output;
    }
} // namespace

TEST (ProcessorAudio, AFreshInstancePassesAudioThrough)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (48000.0, 480);

    const auto input = makeNoise (2, 9600, 0.5f);
    // A fresh instance must be transparent to within 1e-6.
    EXPECT_LT (maxAbsDifference (input, runProcessor (processor, input)), 1.0e-6f);
}

TEST (ProcessorAudio, HostParametersReachTheSignal)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (48000.0, 480);
    auto band = processor.getBand (0).settings;
    band.gain = 12.0f;
    processor.setBand (0, band, false);

    const auto input = makeSine (2, 9600, 48000.0, 1000.0, 0.25f);

    // Output -6 dB on a +12 dB bell, once the ramps are done.
    processor.setParameterPlainValue ("output", -6.0f);
    const auto louder = runProcessor (processor, input);
    // On a 1 kHz sine, the +12 dB bell at 1000 Hz combined with -6 dB output gives +6 dB.
    EXPECT_NEAR (rmsDb (louder, 0, 4800) - rmsDb (input, 0, 4800), 6.0f, 0.05f);

    processor.setParameterPlainValue ("mix", 0.0f);
    const auto dry = runProcessor (processor, input);
    // Mix 0 removes the bell, but the output gain still applies, so the result is -6 dB.
    EXPECT_NEAR (rmsDb (dry, 0, 4800) - rmsDb (input, 0, 4800), -6.0f, 0.05f);

    processor.setParameterPlainValue ("power", 0.0f);
    auto bypassed = runProcessor (processor, input);
    // Compares samples 1448 to the end (1448 + 8152 = 9600) and requires exact equality with the
    // input. The const_cast only satisfies the constructor; inputTail is never written.
    juce::AudioBuffer<float> bypassedTail (bypassed.getArrayOfWritePointers(), 2, 1448, 8152);
    juce::AudioBuffer<float> inputTail (const_cast<float* const*> (input.getArrayOfReadPointers()), 2, 1448, 8152);
    EXPECT_EQ (maxAbsDifference (bypassedTail, inputTail), 0.0f);
}

TEST (ProcessorAudio, ReadoutsAndSpectrumComeFromTheAudioAndResetWithTheState)
{
    TalEqualizerAudioProcessor processor;
    const SpectrumViewer viewer (processor);
    float spectrum[kNumSpectrumPoints];
    processor.copySpectrum (spectrum);
    // Before any audio, every spectrum point sits at -84.
    EXPECT_EQ (*std::max_element (spectrum, spectrum + kNumSpectrumPoints), -84.0f);

    processor.prepareToPlay (44100.0, 512);
    auto band = processor.getBand (0).settings;
    band.mode = BandMode::Dynamic;
    band.threshold = -40.0f;
    processor.setBand (0, band, false);

    runProcessor (processor, makeSine (2, 44100, 44100.0, 1000.0, 0.5f), 512);
    // A 0.5 amplitude sine against a -40 dB threshold drives the detector above -20 dB and the
    // dynamic gain below -3 dB.
    EXPECT_GT (processor.getBand (0).detectorLevelDb, -20.0f);
    EXPECT_LT (processor.getBand (0).dynamicGainDb, -3.0f);

    processor.copySpectrum (spectrum);
    EXPECT_GT (*std::max_element (spectrum, spectrum + kNumSpectrumPoints), -30.0f);

    processor.resetProcessingState();
    // resetProcessingState returns the readouts to their resting values: -72 dB for the detector
    // and 0 dB for the gain.
    EXPECT_EQ (processor.getBand (0).detectorLevelDb, -72.0f);
    EXPECT_EQ (processor.getBand (0).dynamicGainDb, 0.0f);

    // A new preparation starts the display afresh.
    processor.prepareToPlay (48000.0, 512);
    processor.copySpectrum (spectrum);
    EXPECT_EQ (*std::max_element (spectrum, spectrum + kNumSpectrumPoints), -84.0f);
}

TEST (ProcessorAudio, AMonoLayoutProcessesChannelZero)
{
    TalEqualizerAudioProcessor processor;
    // Both the main input and the main output are set to mono, so the sine below has a single
    // channel.
    ASSERT_TRUE (processor.setChannelLayoutOfBus (true, 0, juce::AudioChannelSet::mono()));
    ASSERT_TRUE (processor.setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    processor.prepareToPlay (48000.0, 480);

    auto band = processor.getBand (0).settings;
    band.gain = -12.0f;
    processor.setBand (0, band, false);

    const auto input = makeSine (1, 9600, 48000.0, 1000.0, 0.5f);
    const auto output = runProcessor (processor, input);
    EXPECT_NEAR (rmsDb (output, 0, 4800) - rmsDb (input, 0, 4800), -12.0f, 0.05f);
}
