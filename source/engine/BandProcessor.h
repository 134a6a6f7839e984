#pragma once

#include "BandDesignCache.h"
#include "BandSettings.h"
#include "BiquadLanes.h"
#include "GainDesignLanes.h"
#include "PassSlope.h"
#include "StereoPlacement.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** One band slot on the audio thread: its main and detector biquads for both channels, side by
    side in one register, and the smoothed values it glides along. Its level follower lives with
    the other bands' in `FollowerLanes`.
*/
class BandProcessor
{
public:
    using Float4 = lanes::Float4;
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    /** The longest step `processFilters` takes. */
    static constexpr int kMaxStep = 8;

    /** Sets the ramp lengths (20 ms for switching on and off, 30 ms for the rest); every value
        jumps to its target. */
    void prepare (double sampleRate) noexcept;

    /** Clears the filters, jumps to the settings and designs them as they are, without smoothing
        or dynamic offset. */
    void reset (const BandSettings& published) noexcept;

    void setTargets (const BandSettings& published) noexcept;

    /** The design of the coefficients from the next step on. */
    void setDesign (ResponseDesign design) noexcept { designCache.setDesign (design); }

    /** Whether the band's placement applies: only to a stereo input played to a stereo output.
        Otherwise the band works on both channels as a Stereo band. Set before each block. */
    void setPlacementApplies (bool applies) noexcept { placementApplies = applies; }

    /** The signal the band works on in this block. */
    BandPlacement getPlacement() const noexcept { return placementApplies ? placement : BandPlacement::Stereo; }

    /** Whether the detector listens to the side-chain (the band's `detectorSource`). */
    bool listensToSidechain() const noexcept { return detectorSource == DetectorSource::sidechain; }

    /** Whether this block's side-chain has two channels: the detector then hears the placement's
        signal of it, as it would of the band's own track. A mono side-chain has no left, right
        or side of its own and is heard as it is by every placement. Set before each block. */
    void setSidechainIsStereo (bool stereo) noexcept { sidechainIsStereo = stereo; }

    /** Redesigns what moved for this step, from the smoothed values plus, for a dynamic band, the
        follower's current offset. A change of gain alone is queued in `gainDesigns`, which the
        caller runs before the filters. */
    void beginStep (BandType type, bool isDynamic, float dynamicGainDb, GainDesignLanes& gainDesigns) noexcept;

    /** Runs up to 8 frames through the band in place. Each frame holds { left, right, left, right }
        as the previous band left it; the band's four filter outputs go to `filterOutputs` for the
        follower. With `rightStaysDry` (a stereo input with a mono output, whose right channel is
        never written back) every band hears the input's right channel, taken from `dryFrames`.
        With `keyFrames` (frames of the side-chain, laid out alike) the detector hears those
        instead of the band's input; the band's own sound is the same either way.
    */
    template <bool rightStaysDry>
    void processFilters (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, const Float4* keyFrames = nullptr) noexcept;

    /** Advances the smoothers past the step. */
    void endStep (int numSamples) noexcept;

    /** True if `beginStep` found nothing to do: a static band whose values all rest for the block
        once its first step is designed. The follower's values then stand as they were. */
    bool stepIsUnchanged() const noexcept { return unchangedStep; }

    /** True when the band is switched off and its fade is over. */
    bool isOffAndStill() const noexcept { return ! active.isSmoothing() && active.getTargetValue() == 0.0f; }

    /** While every band is off and still they all rest (the engine decides, block by block): a
        resting band holds no signal and takes no part in the steps (only `endStep`, so its values
        glide on), and starts from cleared filters, as after a reset. */
    void setResting (bool shouldRest) noexcept { resting = shouldRest; }
    bool isResting() const noexcept { return resting; }

    void clearFilters() noexcept
    {
        filters.clear();

        for (auto& section : extraSections)
            section.state1 = section.state2 = Float4::expand (0.0f);
    }

    //==============================================================================
    float getAttackCoefficient() const noexcept { return attackCoef; }
    float getReleaseCoefficient() const noexcept { return releaseCoef; }
    float getThresholdDb() const noexcept { return threshold.getCurrentValue(); }
    float getFrequency() const noexcept { return frequency.getCurrentValue(); }
    float getQ() const noexcept { return q.getCurrentValue(); }
    float getRangeDb() const noexcept { return range.getCurrentValue(); }
    PassSlope getSlope() const noexcept { return slope; }

private:
    void updateCoefficients (BandType type, bool isDynamic, float dynamicGainDb, GainDesignLanes* gainDesigns) noexcept;
    void updateEnvelopeCoefficients() noexcept;
    void updateMain (BandType type, float gainDb, GainDesignLanes* gainDesigns) noexcept;
    bool updateSteepPass (BandType type, float frequency, float bandQ) noexcept;

    /** The general form of `processFilters`, for a band off Stereo or with a cascade: the
        placement's signal in, the frame put back together after the sections. */
    template <BandPlacement placement, int numExtraSections, bool keyed>
    void processShaped (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, bool rightStaysDry, const Float4* keyFrames) noexcept;

    template <BandPlacement placement, bool keyed>
    void processShapedWithSections (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, bool rightStaysDry, const Float4* keyFrames) noexcept;

    template <bool keyed>
    void processPlaced (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, bool rightStaysDry, const Float4* keyFrames) noexcept;

    //==============================================================================
    double sampleRate = 44100.0;

    BiquadLanes filters;

    // A steep High-pass or Low-pass: the sections after the first (in `filters.main`), each with
    // the same coefficients in every lane. Lanes 2 and 3 run on the detector's output, unused.
    std::array<BiquadLanes::Running, kMaxPassSections - 1> extraSections {};
    int numExtraSections = 0;
    bool steepDesignValid = false;
    BandType steepType = BandType::HighPass;
    PassSlope steepSlope = PassSlope::db12;
    float steepFrequency = 0.0f, steepQ = 0.0f;

    BandPlacement placement = BandPlacement::Stereo;
    PassSlope slope = PassSlope::db12;
    bool placementApplies = true;
    DetectorSource detectorSource = DetectorSource::thisTrack;
    bool sidechainIsStereo = false;
    Smoothed active, frequency, gain, q, threshold, range, attack, release;

    /** The values that glide over 30 ms, each beside the field of the band it follows; `active`
        has a ramp of its own. */
    struct GlidingValue
    {
        Smoothed BandProcessor::*value;
        float BandSettings::*field;
    };

    static constexpr std::array<GlidingValue, 7> glidingValues { {
        { &BandProcessor::frequency, &BandSettings::frequency },
        { &BandProcessor::gain, &BandSettings::gain },
        { &BandProcessor::q, &BandSettings::q },
        { &BandProcessor::threshold, &BandSettings::threshold },
        { &BandProcessor::range, &BandSettings::range },
        { &BandProcessor::attack, &BandSettings::attack },
        { &BandProcessor::release, &BandSettings::release },
    } };

    BandDesignCache designCache;

    // Set with the targets: no smoothed value moves during this block.
    bool settledForBlock = false, designedInBlock = false, unchangedStep = false;
    bool resting = false;

    // The exp () of the follower is only taken again when attack or release moved.
    float attackCoef = 0.0f, releaseCoef = 0.0f;
    float attackCoefTime = -1.0f, releaseCoefTime = -1.0f;
};
