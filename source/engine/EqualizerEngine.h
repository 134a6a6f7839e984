#pragma once

#include "BandListen.h"
#include "BandProcessor.h"
#include "BandSlots.h"
#include "FollowerLanes.h"
#include "SidechainSignal.h"
#include "SpectrumAnalyser.h"
#include "SpectrumMode.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The global values the engine reads at every block: the host parameters, and what the editor
    asks for without the host knowing (a band to listen to, the spectra to show).
*/
struct GlobalSettings
{
    float mixPercent = 100.0f;
    float outputDb = 0.0f;
    bool powerOn = true;
    int listenBand = -1;
    SpectrumMode spectrumMode = SpectrumMode::output;
    ResponseDesign responseDesign = ResponseDesign::classic;
};

/** The whole real-time signal path: ten bands in series in steps of 8 samples, the dry/wet mix,
    the output gain, the power cross-fade and the analysers of the output and the input. While a
    band is listened to, its region (`BandListen`) replaces the mix, before the output gain.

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

    /** Processes the buffer in place. Never allocates, locks or waits; any block size works.
        Bands whose detector listens to the side-chain hear `sidechain` (as long as the buffer),
        or silence when there is none. */
    void process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels, const GlobalSettings& globals, BandSlots& slots,
                  const SidechainSignal& sidechain = {}) noexcept;

    void copySpectrum (float* destination) const noexcept { analyser.copySpectrum (destination); }
    void copyInputSpectrum (float* destination) const noexcept { inputAnalyser.copySpectrum (destination); }
    void copySidechainSpectrum (float* destination) const noexcept { sidechainAnalyser.copySpectrum (destination); }

    /** Transforms of both analysers since the engine was made (wrapping); any thread. */
    std::uint32_t getNumSpectrumTransforms() const noexcept
    {
        return analyser.getNumTransforms() + inputAnalyser.getNumTransforms() + sidechainAnalyser.getNumTransforms();
    }

    /** Whether the band asked for can be listened to: power on and the band active. Any other
        request is heard as none. */
    static bool canListen (const GlobalSettings& globals, const BandSlots& slots) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }

private:
    using Float4 = lanes::Float4;

    struct StepOutput
    {
        float* left;
        float* right; // nullptr for a mono output
        float mix, outGain, power;
        bool analyse;
    };

    void setGlobalTargets (const GlobalSettings& globals) noexcept;
    void setListenTarget (const GlobalSettings& globals, const BandSlots& slots) noexcept;
    void useSpectrumMode (SpectrumMode mode) noexcept;
    void useResponseDesign (ResponseDesign design) noexcept;
    bool everyBandIsOffAndStill() const noexcept;
    void setBandsResting (bool rest) noexcept;
    void runBands (Float4* frames, const Float4* dryFrames, const Float4* keyFrames, int numSamples, bool rightStaysDry, bool listening) noexcept;
    void useSidechain (const SidechainSignal& sidechain) noexcept;
    void makeKeyFrames (const SidechainSignal& sidechain, int start, int numSamples, Float4* keyFrames) noexcept;
    void processWithoutBands (float* left, float* right, const float* rightIn, int numSamples) noexcept;
    void storeReadouts (BandSlots& slots, int numSamples) noexcept;
    void restartBandsThatWentNonFinite (int numSamples) noexcept;

    template <bool listening>
    void writeStep (Float4* frames, const Float4* dryFrames, int numSamples, const StepOutput& output) noexcept;

    double sampleRate = 44100.0;

    std::array<BandProcessor, kNumBandSlots> bandProcessors;
    FollowerLanes followers;
    GainDesignLanes gainDesigns;
    std::array<BandType, kNumBandSlots> bandTypes {};
    std::array<bool, kNumBandSlots> bandIsDynamic {};
    bool anyBandListensToSidechain = false;
    bool sidechainWasConnected = false;

    // The step's filter outputs of every band, read by the followers; the idle lanes stay silent.
    FollowerLanes::FilterOutputs filterOutputs {};
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mixSmoothed, outputGainSmoothed, powerSmoothed;

    BandListen listen;

    // The input's transforms fall half a hop after the output's, never in the same block; the
    // side-chain's (fed from when it comes in) start a quarter hop after the input's.
    SpectrumAnalyser analyser, inputAnalyser { SpectrumAnalyser::kHopSize / 2 }, sidechainAnalyser { SpectrumAnalyser::kHopSize / 4 };
    SpectrumMode spectrumMode = SpectrumMode::output;
    ResponseDesign responseDesign = ResponseDesign::classic;

    JUCE_DECLARE_NON_COPYABLE (EqualizerEngine)
};
