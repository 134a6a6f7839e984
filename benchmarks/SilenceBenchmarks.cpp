#include "BenchmarkBands.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

/*  The cost of the tail after loud audio: digital silence and near-silence (1e-30) against noise,
    through ten dynamic bands at 48 kHz in blocks of 512. Filters and followers fed silence decay
    towards zero through the range of denormal numbers, which many processors handle a hundred
    times slower; the product flushes them, so its tail must cost no more than noise. The forty
    biquads alone, without flushing, show what the flushing saves.

    Each timed run starts a new tail every two seconds with an untimed second of loud noise.
*/
using namespace BenchmarkBands;

namespace
{
    constexpr int kBlocksPerTail = (int) (2 * kSampleRate) / kBlockSize;
    constexpr int kLoudBlocks = (int) kSampleRate / kBlockSize;

    enum class Tail
    {
        noise,
        silence,
        nearSilence
    };

    juce::AudioBuffer<float> makeBlock (float amplitude, int seed)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> block (2, kBlockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                block.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

        return block;
    }

    juce::AudioBuffer<float> makeTailBlock (Tail tail)
    {
        switch (tail)
        {
            case Tail::noise: return makeBlock (0.25f, 2);
            case Tail::nearSilence: return makeBlock (1.0e-30f, 3);
            case Tail::silence: break;
        }

        return makeBlock (0.0f, 4);
    }

    /** Runs `process` on the tail, with an untimed loud second before every two seconds of it. */
    template <typename Process>
    void runTail (benchmark::State& state, Tail tail, Process&& process)
    {
        const auto loud = makeBlock (0.9f, 1);
        const auto quiet = makeTailBlock (tail);
        juce::AudioBuffer<float> work (2, kBlockSize);
        int blocksIntoTail = 0;

        for (auto _ : state)
        {
            if (blocksIntoTail++ % kBlocksPerTail == 0)
            {
                state.PauseTiming();

                for (int i = 0; i < kLoudBlocks; ++i)
                {
                    work.makeCopyOf (loud, true);
                    process (work);
                }

                state.ResumeTiming();
            }

            work.makeCopyOf (quiet, true);
            process (work);
            benchmark::DoNotOptimize (work.getReadPointer (0));
        }

        reportPerFrame (state);
    }

    void productTail (benchmark::State& state, Tail tail)
    {
        TalEqualizerAudioProcessor processor;
        processor.prepareToPlay (kSampleRate, kBlockSize);

        for (int index = 0; index < kNumBandSlots; ++index)
            processor.setBand (index, dynamicBandAt (index), false);

        juce::MidiBuffer midi;
        runTail (state, tail, [&] (juce::AudioBuffer<float>& block) { processor.processBlock (block, midi); });
    }

    /** Forty biquads of the same bands, run without flushing denormals. */
    void unflushedBiquadTail (benchmark::State& state, Tail tail)
    {
        FortyBiquads filters;
        prepareFortyBiquads (filters, dynamicBandAt);

        float detected = 0.0f;

        runTail (state, tail, [&] (juce::AudioBuffer<float>& block) {
            auto* left = block.getWritePointer (0);
            auto* right = block.getWritePointer (1);

            for (auto& band : filters)
                for (int i = 0; i < kBlockSize; ++i)
                {
                    detected += band[2].processSample (left[i]) + band[3].processSample (right[i]);
                    left[i] = band[0].processSample (left[i]);
                    right[i] = band[1].processSample (right[i]);
                }

            benchmark::DoNotOptimize (detected);
        });
    }
} // namespace

static void TailOfNoise (benchmark::State& state) { productTail (state, Tail::noise); }
static void TailOfSilence (benchmark::State& state) { productTail (state, Tail::silence); }
static void TailOfNearSilence (benchmark::State& state) { productTail (state, Tail::nearSilence); }
static void UnflushedBiquadsTailOfNoise (benchmark::State& state) { unflushedBiquadTail (state, Tail::noise); }
static void UnflushedBiquadsTailOfSilence (benchmark::State& state) { unflushedBiquadTail (state, Tail::silence); }
static void UnflushedBiquadsTailOfNearSilence (benchmark::State& state) { unflushedBiquadTail (state, Tail::nearSilence); }

BENCHMARK (TailOfNoise);
BENCHMARK (TailOfSilence);
BENCHMARK (TailOfNearSilence);
BENCHMARK (UnflushedBiquadsTailOfNoise);
BENCHMARK (UnflushedBiquadsTailOfSilence);
BENCHMARK (UnflushedBiquadsTailOfNearSilence);
