#include "BenchmarkBands.h"
#include "engine/BandSlots.h"
#include "engine/EqualizerEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

/*  Nanoseconds per stereo sample frame at 48 kHz, blocks of 512, noise input, through the engine
    alone: ten static bells all Stereo (as before placements existed) and the same ten spread over
    the five placements; one High-pass at each slope. The nine other slots are off, and an off
    band runs underneath while any band is on, so a lone band's own cost is what it adds to ten
    bands' worth of sections: a 48 dB/oct band adds three sections to the ten.
*/
using namespace BenchmarkBands;

namespace
{
    void runEngine (benchmark::State& state, const std::vector<BandSettings>& bands)
    {
        auto engine = std::make_unique<EqualizerEngine>();
        BandSlots slots;
        GlobalSettings globals;
        globals.spectrumMode = SpectrumMode::off; // the bands alone
        int index = 0;

        for (const auto& band : bands)
            slots.setBand (index++, band);

        engine->prepare (kSampleRate);
        engine->reset (globals, slots);

        juce::AudioBuffer<float> noise (2, kBlockSize), work (2, kBlockSize);
        juce::Random random (1);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                noise.setSample (channel, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));

        for (auto _ : state)
        {
            work.makeCopyOf (noise, true);
            engine->process (work, 2, 2, globals, slots);
            benchmark::DoNotOptimize (work.getReadPointer (0));
        }

        reportPerFrame (state);
    }

    BandSettings placedBellAt (int index, bool mixed)
    {
        auto band = bellAt (index);
        band.placement = mixed ? kBandPlacements[(size_t) (index % kNumBandPlacements)] : BandPlacement::Stereo;
        return band;
    }

    BandSettings highPass (PassSlope slope)
    {
        auto band = makeActiveBand (BandType::HighPass, 80.0f, 0.0f, 0.7071f);
        band.slope = slope;
        return band;
    }

    /** Ten high-passes of one slope, 40 Hz to 400 Hz: what a band of that slope costs, ten times. */
    void tenHighPasses (benchmark::State& state, PassSlope slope)
    {
        std::vector<BandSettings> bands;

        for (int index = 0; index < kNumBandSlots; ++index)
        {
            auto band = highPass (slope);
            band.frequency = 40.0f * std::pow (10.0f, (float) index / (float) (kNumBandSlots - 1));
            bands.push_back (band);
        }

        runEngine (state, bands);
    }

    void tenBells (benchmark::State& state, bool mixed)
    {
        runEngine (state, { placedBellAt (0, mixed), placedBellAt (1, mixed), placedBellAt (2, mixed), placedBellAt (3, mixed), placedBellAt (4, mixed),
                            placedBellAt (5, mixed), placedBellAt (6, mixed), placedBellAt (7, mixed), placedBellAt (8, mixed), placedBellAt (9, mixed) });
    }
} // namespace

static void TenStaticBellsStereo (benchmark::State& state) { tenBells (state, false); }
static void TenStaticBellsMixedPlacements (benchmark::State& state) { tenBells (state, true); }
static void HighPass12 (benchmark::State& state) { runEngine (state, { highPass (PassSlope::db12) }); }
static void HighPass48 (benchmark::State& state) { runEngine (state, { highPass (PassSlope::db48) }); }
static void TenHighPasses12 (benchmark::State& state) { tenHighPasses (state, PassSlope::db12); }
static void TenHighPasses48 (benchmark::State& state) { tenHighPasses (state, PassSlope::db48); }

BENCHMARK (TenStaticBellsStereo);
BENCHMARK (TenStaticBellsMixedPlacements);
BENCHMARK (HighPass12);
BENCHMARK (HighPass48);
BENCHMARK (TenHighPasses12);
BENCHMARK (TenHighPasses48);
