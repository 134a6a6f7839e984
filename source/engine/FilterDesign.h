#pragma once

#include "BandSettings.h"
#include "ResponseDesign.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The one rule that turns a band into filter coefficients. The audio path and the response graph
    both go through it, so what is drawn is what is heard.

    The arrays hold the six raw values b0, b1, b2, a0, a1, a2 as the framework's array makers return
    them; assigning one to a `juce::dsp::IIR::Coefficients<float>` normalises it by a0.
*/
using CoefficientArray = std::array<float, 6>;

/** 10 ^ (dB / 20); 0 at -100 dB or below (and for NaN). */
float dbToGain (float gainDb) noexcept;

/** The band's frequency limited to 20 Hz - 20 kHz and then held below half the sample rate.
    At 44.1 kHz and above nothing changes, since 20 kHz is already below the limit; at lower rates the
    design frequency stops at 0.49 x the sample rate so the biquads stay stable and finite.
*/
float sanitiseDesignFrequency (double sampleRate, float frequency) noexcept;

/** q limited to 0.2 - 12. */
float sanitiseDesignQ (float q) noexcept;

CoefficientArray makeBandCoefficientArray (double sampleRate, BandType type, float frequency, float q, float gainDb, ResponseDesign design = ResponseDesign::classic) noexcept;

/** The band-pass around the band's frequency that feeds its level detector; type and gain play no part. */
CoefficientArray makeDetectorCoefficientArray (double sampleRate, float frequency, float q, ResponseDesign design = ResponseDesign::classic) noexcept;

/** The part of the spectrum a user hears when listening to a band: around a Bell or Notch, below a
    Low Shelf or High-pass, above a High Shelf or Low-pass. For the pass filters that is what the
    band takes away.
*/
enum class ListenRegion
{
    around,
    below,
    above
};

ListenRegion listenRegionFor (BandType type) noexcept;

/** The filter that plays a band's region: a band-pass at the band's frequency and q, at unity
    through its centre; or a low-pass or high-pass at the frequency, at unity in its pass band.
    The q of those two stops at 0.7071, so a steep shelf or a resonant pass filter never makes the
    region louder than the signal it comes from.
*/
CoefficientArray makeListenCoefficientArray (double sampleRate, ListenRegion region, float frequency, float q, ResponseDesign design = ResponseDesign::classic) noexcept;

/** The same values as new coefficient objects, for code off the audio thread (the graph). */
juce::dsp::IIR::Coefficients<float>::Ptr makeBandCoefficients (double sampleRate, BandType type, float frequency, float q, float gainDb, ResponseDesign design = ResponseDesign::classic);
juce::dsp::IIR::Coefficients<float>::Ptr makeDetectorCoefficients (double sampleRate, float frequency, float q, ResponseDesign design = ResponseDesign::classic);
juce::dsp::IIR::Coefficients<float>::Ptr makeListenCoefficients (double sampleRate, BandType type, float frequency, float q, ResponseDesign design = ResponseDesign::classic);

/** b0, b1, b2, a1, a2 divided by a0, exactly as the framework normalises them. */
std::array<float, 5> normaliseCoefficients (const CoefficientArray& values) noexcept;

/** Writes the values, normalised by a0 exactly as the framework does it, into coefficients that
    already hold a second-order filter. Never allocates, so the audio thread can use it.
*/
void copyCoefficients (const CoefficientArray& values, juce::dsp::IIR::Coefficients<float>& destination) noexcept;
