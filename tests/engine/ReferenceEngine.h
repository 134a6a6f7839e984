#pragma once

#include "engine/BandSlots.h"
#include "engine/EqualizerEngine.h"

#include <juce_dsp/juce_dsp.h>

/** The signal path written the plain way, with none of the engine's savings: both coefficient
    sets of every band made anew from the framework's makers at every step, a logarithm at every
    sample, readouts stored at every sample and a dry copy of the whole block. The engine is held
    to it. Its one rule beyond the plain steps: while every band is switched off and its fade is
    over, the bands rest, cleared, until one is switched on again.
*/
class ReferenceEngine
{
public:
    /** The logarithm behind the detector's decibels. Both are exact to within the maths library's
        rounding; the difference they make is the yardstick for the engine's own logarithm.
    */
    enum class Logarithm
    {
        natural, // `levelToDb` as the engine has it: 20 / ln (10) x ln (x)
        common   // 20 x log10 (x)
    };

    explicit ReferenceEngine (Logarithm logarithm = Logarithm::natural);

    void prepare (double sampleRate);
    void reset (const GlobalSettings& globals, const BandSlots& slots);
    /** A band on the side-chain detects `sidechain`'s two channels (or silence without one), as a
        Stereo band: placements are not part of this reference. */
    void process (juce::AudioBuffer<float>& buffer, int numIn, int numOut, const GlobalSettings& globals, const BandSlots& slots, const SidechainSignal& sidechain = {});

    float getDynamicGainDb (int band) const { return bands[(size_t) band].readoutDynamicGainDb; }
    float getDetectorLevelDb (int band) const { return bands[(size_t) band].readoutLevelDb; }

private:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    struct Band
    {
        juce::dsp::IIR::Filter<float> mainFilters[2], detectorFilters[2];
        Smoothed active, frequency, gain, q, threshold, range, attack, release;
        float envelope = 0.0f, dynamicGainDb = 0.0f;
        bool resting = false;
        float readoutDynamicGainDb = 0.0f, readoutLevelDb = -72.0f;
    };

    static Coefficients::Ptr makeMain (double sampleRate, int type, float frequency, float q, float gainDb);
    static Coefficients::Ptr makeDetector (double sampleRate, float frequency, float q);
    static void assign (juce::dsp::IIR::Filter<float>& filter, const Coefficients::Ptr& values);
    static void rest (Band& band);

    float levelToDecibels (float level) const;

    Logarithm logarithm;
    double currentSampleRate = 44100.0;
    juce::AudioBuffer<float> dryBuffer;
    Band bands[kNumBandSlots];
    Smoothed mixSmoothed, outputGainSmoothed, powerSmoothed;
};
