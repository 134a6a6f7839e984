#pragma once

#include "BandDesignCache.h"
#include "BandSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

/** One band slot on the audio thread: its main and detector biquads per channel, the smoothed
    values it glides along, and the level follower that drives its dynamic gain.
*/
class BandProcessor
{
public:
    using Filter = juce::dsp::IIR::Filter<float>;
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** The longest step `processStep` takes. */
    static constexpr int kMaxStep = 8;

    BandProcessor();

    /** Sets the ramp lengths (20 ms for switching on and off, 30 ms for the rest); every value
        jumps to its target. */
    void prepare (double sampleRate) noexcept;

    /** Clears filters and follower, jumps to the settings and designs them as they are, without
        smoothing or dynamic offset. */
    void reset (const BandSettings& published) noexcept;

    void setTargets (const BandSettings& published) noexcept;

    /** Runs up to 8 samples through the band in place: `processFilters`, then `followDetector`. */
    void processStep (float* left, const float* rightIn, float* rightOut, int numSamples, int type, bool isDynamic) noexcept;

    /** The first half of a step: redesigns what moved, runs the detector and main filters and
        blends the band's output into its input by the active ramp. `rightIn` may be `left` (a mono
        input); `rightOut` receives the right channel's result. The detector's levels are kept for
        `followDetector`.
    */
    void processFilters (float* left, const float* rightIn, float* rightOut, int numSamples, int type, bool isDynamic) noexcept;

    /** The second half: the level follower and the dynamic offset over the kept levels, then the
        smoothers advance. Nothing in the signal of this step depends on it, so the engine runs it
        after every band has filtered, letting the ten followers' recursions overlap.
    */
    void followDetector() noexcept;

    //==============================================================================
    float getDynamicGainDb() const noexcept { return dynamicGainDb; }

    /** The envelope in dB, worked out on request: the editor needs it once per block, not per sample. */
    float getDetectorLevelDb() const noexcept;

private:
    void clearState() noexcept;
    void updateCoefficients (int type, bool isDynamic) noexcept;
    void updateEnvelopeCoefficients() noexcept;
    void updateThresholdLevels() noexcept;
    float targetGainDb (float level, float rangeDb) const noexcept;

    //==============================================================================
    double sampleRate = 44100.0;

    std::array<Filter, 2> mainFilters, detectorFilters;
    Smoothed active, frequency, gain, q, threshold, range, attack, release;
    float envelope = 0.0f;
    float dynamicGainDb = 0.0f;

    // Handed from processFilters to followDetector within a step.
    float pendingLevels[kMaxStep] {};
    int numPendingLevels = 0;
    float lastFilterOutputs = 0.0f;
    bool stepIsDynamic = false;
    float stepRangeDb = 0.0f;

    BandDesignCache designCache;

    // The exp () of the follower is only taken again when attack or release moved.
    float attackCoef = 0.0f, releaseCoef = 0.0f;
    float attackCoefTime = -1.0f, releaseCoefTime = -1.0f;

    // Levels at which the dynamic amount is certainly 0 or certainly 1, so most samples need no
    // logarithm; the margins lie far outside the rounding of 20 log10.
    float thresholdLevelsDb = 1.0f;
    float certainlyBelowLevel = 0.0f, certainlyFullLevel = 0.0f;
};
