#pragma once

#include "FilterDesign.h"
#include "PassSlope.h"

#include <complex>

/** A band's main filter as the cascade it plays: one section for every type but a steep
    High-pass or Low-pass, which has one per 12 dB/oct (`getPassSectionQ` gives their Qs). A
    single section is `makeBandCoefficientArray`'s in the response design, bit for bit; a steep
    cascade is built of classic sections.
*/
struct PassCascade
{
    std::array<CoefficientArray, kMaxPassSections> sections {};
    int numSections = 1;
};

PassCascade makePassCascade (double sampleRate, BandType type, float frequency, float q, float gainDb, PassSlope slope,
                             ResponseDesign design = ResponseDesign::classic) noexcept;

/** The magnitude of the cascade at a frequency: the product of its sections'. */
double getCascadeMagnitude (const PassCascade& cascade, double frequency, double sampleRate) noexcept;

/** What listening to a band plays: its region (`makeListenCoefficientArray`), and for a steep
    High-pass or Low-pass the region it takes away at its own steepness, the opposite pass filter
    as a Butterworth cascade of as many sections at the band's frequency (never above unity). A
    single section follows the response design; a steep cascade is built of classic sections.
*/
PassCascade makeListenCascade (double sampleRate, BandType type, float frequency, float q, PassSlope slope,
                               ResponseDesign design = ResponseDesign::classic) noexcept;
