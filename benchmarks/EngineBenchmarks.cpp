#include "BenchmarkBands.h"
#include "engine/ReferenceEngine.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

/*  Nanoseconds per stereo sample frame at 48 kHz, blocks of 512, noise input. The floor is the
    cost of the forty biquads alone (ten bands of main and detector filters, two channels) with
    fixed coefficients; the other cases are read as multiples of it.
*/
using namespace BenchmarkBands;

namespace
{
    constexpr int kNumBlocks = 64;

    /** Noise whose level swells and falls over the loop, so detectors keep moving. */
    struct NoiseLoop
    {
        NoiseLoop()
        {
            juce::Random random (1);

            for (auto& block : blocks)
            {
                block.setSize (2, kBlockSize);
                const auto index = (int) (&block - blocks.data());
                const auto level = 0.05f + 0.45f * (0.5f + 0.5f * std::sin ((float) index * 0.3f));

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < kBlockSize; ++i)
                        block.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
            }
        }

        juce::AudioBuffer<float>& next() { return blocks[(size_t) (position++ % kNumBlocks)]; }

        std::array<juce::AudioBuffer<float>, kNumBlocks> blocks;
        juce::AudioBuffer<float> work { 2, kBlockSize };
        size_t position = 0;
    };

    void runProcessor (benchmark::State& state, TalEqualizerAudioProcessor& processor)
    {
        NoiseLoop noise;
        juce::MidiBuffer midi;

        // Settle the ramps and the detectors before measuring.
        for (int i = 0; i < 200; ++i)
        {
            noise.work.makeCopyOf (noise.next(), true);
            processor.processBlock (noise.work, midi);
        }

        for (auto _ : state)
        {
            noise.work.makeCopyOf (noise.next(), true);
            processor.processBlock (noise.work, midi);
            benchmark::DoNotOptimize (noise.work.getReadPointer (0));
        }

        reportPerFrame (state);
    }

} // namespace

static void FreshInstance (benchmark::State& state)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, kBlockSize);
    runProcessor (state, processor);
}

// No band active: the floor of the processor, what a block costs beyond the host's own copy.
static void EveryBandOff (benchmark::State& state)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, kBlockSize);

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        auto band = bellAt (index);
        band.active = false;
        processor.setBand (index, band, false);
    }

    runProcessor (state, processor);
}

static void TenStaticBells (benchmark::State& state)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, kBlockSize);

    for (int index = 0; index < kNumBandSlots; ++index)
        processor.setBand (index, bellAt (index), false);

    runProcessor (state, processor);
}

static void runTenDynamicBands (benchmark::State& state, int listenBand, SpectrumMode spectrumMode)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, kBlockSize);

    for (int index = 0; index < kNumBandSlots; ++index)
        processor.setBand (index, dynamicBandAt (index), false);

    processor.setListenBand (listenBand);
    processor.setSpectrumMode (spectrumMode);

    // With the editor open, as when listening; without it no spectrum is computed at all.
    const SpectrumViewer editorOpen (processor);
    runProcessor (state, processor);
}

static void TenDynamicBands (benchmark::State& state)
{
    runTenDynamicBands (state, -1, SpectrumMode::output);
}

// The same with one band listened to (the middle one, so five bands run before its tap).
static void TenDynamicBandsOneListened (benchmark::State& state)
{
    runTenDynamicBands (state, 4, SpectrumMode::output);
}

static void TenDynamicBandsSpectrumOff (benchmark::State& state)
{
    runTenDynamicBands (state, -1, SpectrumMode::off);
}

static void TenDynamicBandsInputAndOutputSpectra (benchmark::State& state)
{
    runTenDynamicBands (state, -1, SpectrumMode::inputAndOutput);
}

// The same ten dynamic bands through the plain form the engine is tested against (no analyser).
static void TenDynamicBandsPlainForm (benchmark::State& state)
{
    BandSlots slots;
    GlobalSettings globals;

    for (int index = 0; index < kNumBandSlots; ++index)
        slots.setBand (index, dynamicBandAt (index));

    ReferenceEngine reference;
    reference.prepare (kSampleRate);
    reference.reset (globals, slots);
    NoiseLoop noise;

    for (auto _ : state)
    {
        noise.work.makeCopyOf (noise.next(), true);
        reference.process (noise.work, 2, 2, globals, slots);
        benchmark::DoNotOptimize (noise.work.getReadPointer (0));
    }

    reportPerFrame (state);
}

static void BiquadFloor (benchmark::State& state)
{
    FortyBiquads filters;
    prepareFortyBiquads (filters, bellAt);

    NoiseLoop noise;
    float detected = 0.0f;

    for (auto _ : state)
    {
        noise.work.makeCopyOf (noise.next(), true);
        auto* left = noise.work.getWritePointer (0);
        auto* right = noise.work.getWritePointer (1);

        for (int start = 0; start < kBlockSize; start += 8)
            for (auto& band : filters)
                for (int i = start; i < start + 8; ++i)
                {
                    detected += band[2].processSample (left[i]) + band[3].processSample (right[i]);
                    left[i] = band[0].processSample (left[i]);
                    right[i] = band[1].processSample (right[i]);
                }

        benchmark::DoNotOptimize (left);
        benchmark::DoNotOptimize (detected);
    }

    reportPerFrame (state);
}

BENCHMARK (BiquadFloor);
BENCHMARK (FreshInstance);
BENCHMARK (EveryBandOff);
BENCHMARK (TenStaticBells);
BENCHMARK (TenDynamicBands);
BENCHMARK (TenDynamicBandsOneListened);
BENCHMARK (TenDynamicBandsSpectrumOff);
BENCHMARK (TenDynamicBandsInputAndOutputSpectra);
BENCHMARK (TenDynamicBandsPlainForm);
