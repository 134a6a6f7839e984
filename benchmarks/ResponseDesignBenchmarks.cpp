#include "BenchmarkBands.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

/*  Ten dynamic bells whose gains keep moving, Classic against Analog-matched (the argument: 0 or
    1, the "response" parameter), in nanoseconds per stereo frame at 48 kHz, blocks of 512. Each
    step redesigns every band from its cached frequency terms: classic bells four to a register,
    matched bells (whose poles move with the gain) in three registers side by side. */
using namespace BenchmarkBands;

static void TenMovingDynamicBells (benchmark::State& state)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, kBlockSize);
    processor.setParameterPlainValue ("response", (float) state.range (0));

    for (int index = 0; index < kNumBandSlots; ++index)
        processor.setBand (index, dynamicBandAt (index), false);

    const SpectrumViewer editorOpen (processor);

    // Noise whose level swells and falls from block to block, so every detector keeps moving.
    constexpr int kNumBlocks = 64;
    std::array<juce::AudioBuffer<float>, kNumBlocks> blocks;
    juce::Random random (1);

    for (size_t index = 0; index < blocks.size(); ++index)
    {
        blocks[index].setSize (2, kBlockSize);
        const auto level = 0.05f + 0.45f * (0.5f + 0.5f * std::sin ((float) index * 0.3f));

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                blocks[index].setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
    }

    juce::AudioBuffer<float> work (2, kBlockSize);
    juce::MidiBuffer midi;
    size_t position = 0;

    for (int i = 0; i < 200; ++i)
    {
        work.makeCopyOf (blocks[position++ % kNumBlocks], true);
        processor.processBlock (work, midi);
    }

    for (auto _ : state)
    {
        work.makeCopyOf (blocks[position++ % kNumBlocks], true);
        processor.processBlock (work, midi);
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    reportPerFrame (state);
}

BENCHMARK (TenMovingDynamicBells)->Arg (0)->Arg (1);
