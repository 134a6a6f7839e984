#pragma once

#include "engine/BandSettings.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

/** The bands, block size and forty-biquad floor that the engine benchmarks share, so every case
    measures the same material.
*/
namespace BenchmarkBands
{
    constexpr double kSampleRate = 48000.0;
    constexpr int kBlockSize = 512;

    inline BandSettings bellAt (int index)
    {
        BandSettings band;
        band.active = true;
        band.frequency = 40.0f * std::pow (2.0f, (float) index * 0.95f);
        band.gain = index % 2 == 0 ? 4.0f : -3.0f;
        band.q = 1.4f;
        return band;
    }

    inline BandSettings dynamicBandAt (int index)
    {
        auto band = bellAt (index);
        band.mode = BandMode::Dynamic;
        band.threshold = -50.0f + 2.0f * (float) index;
        band.range = index % 2 == 0 ? -9.0f : 6.0f;
        band.attack = 5.0f;
        band.release = 60.0f;
        return band;
    }

    inline void reportPerFrame (benchmark::State& state)
    {
        // Seconds per frame; the console shows it with an SI prefix (n for nanoseconds).
        state.counters["per_frame"] = benchmark::Counter ((double) kBlockSize,
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    /** Per band: main filter left and right, then detector left and right, with fixed coefficients. */
    using FortyBiquads = std::array<std::array<juce::dsp::IIR::Filter<float>, 4>, kNumBandSlots>;

    template <typename BandAt>
    void prepareFortyBiquads (FortyBiquads& filters, BandAt&& bandAt)
    {
        for (int index = 0; index < kNumBandSlots; ++index)
        {
            const auto band = bandAt (index);
            const auto main = juce::dsp::IIR::Coefficients<float>::makePeakFilter (kSampleRate, band.frequency, band.q, 1.5f);
            const auto detector = juce::dsp::IIR::Coefficients<float>::makeBandPass (kSampleRate, band.frequency, band.q);

            for (int f = 0; f < 4; ++f)
            {
                filters[(size_t) index][(size_t) f].coefficients = new juce::dsp::IIR::Coefficients<float> (f < 2 ? *main : *detector);
                filters[(size_t) index][(size_t) f].reset();
            }
        }
    }
} // namespace BenchmarkBands
