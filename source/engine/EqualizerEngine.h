#pragma once

#include "BandProcessor.h"
#include "BandSlots.h"
#include "FollowerLanes.h"
#include "SpectrumAnalyser.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The global values the engine reads at every block, taken from the host parameters. */
struct GlobalSettings
{
    float mixPercent = 100.0f;
    float outputDb = 0.0f;
    bool powerOn = true;
};

/** The whole real-time signal path: ten bands in series in steps of 8 samples, the dry/wet mix,
    the output gain, the power cross-fade and the analyser of the output.

    It knows no host and no editor: the processor hands it the buffer, the global values and the
    band slots, whose published values it reads and whose readouts it writes.
*/
class EqualizerEngine
{
public:
    static constexpr int kSubBlockSize = 8;
    static_assert (kSubBlockSize <= BandProcessor::kMaxStep && kSubBlockSize <= FollowerLanes::kMaxStep);

    EqualizerEngine() = default;

    /** Sets the rate and the ramps and empties the analyser; follow it with `reset`. */
    void prepare (double sampleRate) noexcept;

    /** Makes everything jump to the current settings: no ramps, cleared filters, readouts at rest. */
    void reset (const GlobalSettings& globals, BandSlots& slots) noexcept;

    /** Processes the buffer in place. Never allocates, locks or waits; any block size works. */
    void process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels, const GlobalSettings& globals, BandSlots& slots) noexcept;

    void copySpectrum (float* destination) const noexcept { analyser.copySpectrum (destination); }

    double getSampleRate() const noexcept { return sampleRate; }

private:
    using Float4 = lanes::Float4;

    void setGlobalTargets (const GlobalSettings& globals) noexcept;
    void runBands (Float4* frames, const Float4* dryFrames, int numSamples, bool rightStaysDry) noexcept;
    void restartBandsThatWentNonFinite (int numSamples) noexcept;

    double sampleRate = 44100.0;

    std::array<BandProcessor, kNumBandSlots> bandProcessors;
    FollowerLanes followers;
    GainDesignLanes gainDesigns;
    std::array<BandType, kNumBandSlots> bandTypes {};
    std::array<bool, kNumBandSlots> bandIsDynamic {};

    // The step's filter outputs of every band, read by the followers; the idle lanes stay silent.
    FollowerLanes::FilterOutputs filterOutputs {};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mixSmoothed, outputGainSmoothed, powerSmoothed;

    SpectrumAnalyser analyser;

    JUCE_DECLARE_NON_COPYABLE (EqualizerEngine)
};
