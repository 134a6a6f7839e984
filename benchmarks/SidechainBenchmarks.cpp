#include "BenchmarkBands.h"
#include "engine/BandSlots.h"
#include "engine/EqualizerEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

/*  Nanoseconds per stereo sample frame at 48 kHz, blocks of 512, noise input, through the engine
    alone: ten dynamic bands listening to their own track, and the same ten listening to a stereo
    side-chain of other noise, which moves them as much. The side-chain costs its frames, made once
    per step for every band, and the general form of each band's step.
*/
using namespace BenchmarkBands;

namespace
{
    juce::AudioBuffer<float> makeNoise (juce::int64 seed)
    {
        juce::AudioBuffer<float> noise (2, kBlockSize);
        juce::Random random (seed);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                noise.setSample (channel, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));

        return noise;
    }

    void tenDynamicBands (benchmark::State& state, DetectorSource source)
    {
        auto engine = std::make_unique<EqualizerEngine>();
        BandSlots slots;
        GlobalSettings globals;
        globals.spectrumMode = SpectrumMode::off; // the bands alone

        for (int index = 0; index < kNumBandSlots; ++index)
        {
            auto band = dynamicBandAt (index);
            band.detectorSource = source;
            slots.setBand (index, band);
        }

        engine->prepare (kSampleRate);
        engine->reset (globals, slots);

        const auto noise = makeNoise (1), key = makeNoise (2);
        juce::AudioBuffer<float> work (2, kBlockSize);
        const auto sidechain = SidechainSignal::fromChannels (key.getArrayOfReadPointers(), 2);

        for (auto _ : state)
        {
            work.makeCopyOf (noise, true);
            engine->process (work, 2, 2, globals, slots, sidechain);
            benchmark::DoNotOptimize (work.getReadPointer (0));
        }

        reportPerFrame (state);
    }
} // namespace

static void TenDynamicBandsOnTheirOwnTrack (benchmark::State& state) { tenDynamicBands (state, DetectorSource::thisTrack); }
static void TenDynamicBandsOnTheSidechain (benchmark::State& state) { tenDynamicBands (state, DetectorSource::sidechain); }

BENCHMARK (TenDynamicBandsOnTheirOwnTrack);
BENCHMARK (TenDynamicBandsOnTheSidechain);
