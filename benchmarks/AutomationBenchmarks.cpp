#include "BenchmarkBands.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <vector>

/*  What a host's automation costs: ten dynamic bands at 48 kHz in blocks of 512 on noise, the host
    moving every band parameter before every block (each continuous one a small step up or
    down, as a ridden lane gives; the switches and choices set again to what they are), against the
    same bands unmoved. Each move lands in its slot lock-free and glides on the band's ramps.
*/
using namespace BenchmarkBands;

namespace
{
    enum class Moves
    {
        none,
        all,
        allButFrequencyAndQ // what a ride of levels and times moves: no band is redesigned whole
    };

    void tenDynamicBands (benchmark::State& state, Moves moved)
    {
        TalEqualizerAudioProcessor processor;
        processor.prepareToPlay (kSampleRate, kBlockSize);

        for (int index = 0; index < kNumBandSlots; ++index)
            processor.setBand (index, dynamicBandAt (index), false);

        struct Move
        {
            juce::RangedAudioParameter* parameter;
            float value, step;
        };

        std::vector<Move> moves;

        for (int slot = 0; slot < kNumBandSlots; ++slot)
            for (const auto& field : kBandFields)
            {
                auto& parameter = processor.getBandParameter (slot, field.id);
                const auto reshapes = field.id == BandFieldId::frequency || field.id == BandFieldId::q;
                const auto steps = field.kind == BandFieldKind::continuous && ! (reshapes && moved == Moves::allButFrequencyAndQ);
                moves.push_back ({ &parameter, parameter.getValue(), steps ? 0.002f : 0.0f });
            }

        juce::Random random (1);
        juce::AudioBuffer<float> noise (2, kBlockSize), work (2, kBlockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < kBlockSize; ++i)
                noise.setSample (channel, i, 0.25f * (2.0f * random.nextFloat() - 1.0f));

        juce::MidiBuffer midi;
        int block = 0;

        for (auto _ : state)
        {
            if (moved != Moves::none)
            {
                const auto direction = (block++ % 2 == 0) ? 1.0f : -1.0f;

                for (const auto& move : moves)
                    move.parameter->setValue (move.value + direction * move.step);
            }

            work.makeCopyOf (noise, true);
            processor.processBlock (work, midi);
            benchmark::DoNotOptimize (work.getReadPointer (0));
        }

        reportPerFrame (state);
    }
} // namespace

static void TenDynamicBandsUnmoved (benchmark::State& state) { tenDynamicBands (state, Moves::none); }
static void TenDynamicBandsAllParametersMovedEveryBlock (benchmark::State& state) { tenDynamicBands (state, Moves::all); }
static void TenDynamicBandsAllButFrequencyAndQMovedEveryBlock (benchmark::State& state) { tenDynamicBands (state, Moves::allButFrequencyAndQ); }

BENCHMARK (TenDynamicBandsUnmoved);
BENCHMARK (TenDynamicBandsAllParametersMovedEveryBlock);
BENCHMARK (TenDynamicBandsAllButFrequencyAndQMovedEveryBlock);
