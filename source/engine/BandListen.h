#pragma once

#include "BandProcessor.h"
#include "BandSettings.h"
#include "BiquadLanes.h"
#include "FilterDesign.h"
#include "PassSlope.h"
#include "PlacedSignal.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>

/** Listening to one band: the band's region of the spectrum alone (`makeListenCoefficientArray`),
    taken from the signal as it reaches the band, so it is what the band works on and what its
    detector hears. It comes in and goes out over 10 ms.

    Two voices share one register, left and right of each side by side. Moving to another band,
    or a band changing to a type with another region, fades the old voice out while the new one
    fades in, so the level never dips to the full mix in between.
*/
class BandListen
{
public:
    using Float4 = lanes::Float4;

    static constexpr int kMaxStep = BandProcessor::kMaxStep;
    static constexpr double kFadeSeconds = 0.01;

    /** Sets the fade length; any fade in progress ends where it is headed. */
    void prepare (double sampleRate) noexcept;

    /** The band to listen to, or -1 for none, with its type, which picks the region, and its
        slope, which makes a steep pass filter's region as steep. */
    void setTarget (int band, BandType type, PassSlope slope = PassSlope::db12) noexcept;

    /** The design of the regions' filters from the next step on. */
    void setDesign (ResponseDesign newDesign) noexcept
    {
        responseDesign = newDesign;

        for (auto& voice : voices)
            voice.designed = false;
    }

    /** Jumps to the target with no fade: its voice fully in, or silence; filters cleared. */
    void reset() noexcept;

    /** True when nothing is listened to and no voice is fading out. */
    bool isIdle() const noexcept { return targetBand < 0 && voices[0].band < 0 && voices[1].band < 0; }

    /** Starts a step: frees the voices that have faded out, starts the target's voice and designs
        the sounding voices from their bands' current frequency and q. False when nothing sounds:
        the step then needs neither `tapBefore` nor `process`. */
    bool beginStep (const std::array<BandProcessor, kNumBandSlots>& bands) noexcept
    {
        // Inline, since nearly every step of a session asks this and hears no.
        if (isIdle())
            return false;

        return beginListeningStep (bands);
    }

    /** Takes the frames about to enter this band as the input of any voice that listens to it:
        the band's placement's signal, which a band off Stereo plays on both sides. */
    void tapBefore (int band, const Float4* frames, int numSamples, BandPlacement placement = BandPlacement::Stereo) noexcept
    {
        for (auto& voice : voices)
        {
            if (voice.band != band)
                continue;

            if (placement == BandPlacement::Stereo)
                std::copy (frames, frames + numSamples, voice.input.begin());
            else
                for (int i = 0; i < numSamples; ++i)
                    voice.input[(size_t) i] = PlacedSignal::signalOf (placement, lanes::duplicateFirstPair (frames[i]));
        }
    }

    /** Blends the listened region into each frame (the mixed signal, left and right in lanes 0
        and 1) by the voices' fade. With `monoOutput` the region's left side stands for both. */
    void process (Float4* frames, int numSamples, bool monoOutput) noexcept;

private:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    struct Voice
    {
        int band = -1;
        ListenRegion region = ListenRegion::around;
        Smoothed gain;

        BandType type = BandType::Bell;
        PassSlope slope = PassSlope::db12;

        bool designed = false;
        float designedFrequency = 0.0f, designedQ = 0.0f;

        // The region's sections; the ones past `numSections` pass the signal through unchanged.
        std::array<BiquadLanes::Coefficients, kMaxPassSections> sections {};
        int numSections = 1;

        std::array<Float4, kMaxStep> input {};
    };

    bool beginListeningStep (const std::array<BandProcessor, kNumBandSlots>& bands) noexcept;
    Voice* findVoice (int band, ListenRegion region) noexcept;
    Voice* findFreeVoice() noexcept;
    void start (Voice& voice, int band, ListenRegion region) noexcept;
    void design (Voice& voice, float frequency, float q) noexcept;
    void release (Voice& voice) noexcept;
    void clearState (const Voice& voice) noexcept;

    double sampleRate = 44100.0;
    ResponseDesign responseDesign = ResponseDesign::classic;
    int targetBand = -1;
    ListenRegion targetRegion = ListenRegion::around;
    BandType targetType = BandType::Bell;
    PassSlope targetSlope = PassSlope::db12;

    // Voice 0 in lanes 0 and 1, voice 1 in lanes 2 and 3; one pair of states per section.
    std::array<Voice, 2> voices;
    std::array<Float4, kMaxPassSections> state1 {}, state2 {};
};
