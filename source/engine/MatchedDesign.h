#pragma once

#include "FilterDesign.h"
#include "MatchedBellLanes.h"

/** The analog filters every band type is designed from, plus the detector's band-pass. */
enum class AnalogShape
{
    bell,
    lowShelf,
    highShelf,
    highPass,
    lowPass,
    notch,
    bandPass
};

AnalogShape analogShapeFor (BandType type) noexcept;

/** The magnitude of the analog prototype at `frequency` (Hz) for a filter at `centre` (Hz): the
    same meaning of q and gain as the classic designs (a bell peaks at the gain with its zeros'
    q at q x 10^(gain/40); a shelf reaches half its gain in dB at the centre). */
double analogMagnitude (AnalogShape shape, double frequency, double centre, double q, double gainDb) noexcept;

/** Second-order designs whose magnitude matches the analog prototype's at DC, at the centre and
    at half the sample rate (a bell: at DC, and in height and flatness at its peak). The poles are
    the analog poles mapped by z = e^(sT), so they always lie inside the unit circle; the zeros
    follow from the magnitudes in closed form. A notch the other way round: its zeros on the unit
    circle at the centre, its poles (inside the circle) from the magnitudes at DC, on its lower
    skirt and at the top. Frequency and q are used as given: the caller limits them. Returns b0,
    b1, b2, a0 = 1, a1, a2. */
CoefficientArray makeMatchedCoefficientArray (double sampleRate, AnalogShape shape, float frequency, float q, float gainDb) noexcept;

MatchedBellTerms makeMatchedBellTerms (double sampleRate, float frequency, float q) noexcept;

/** The matched bell of these terms at a gain, as `MatchedBellLanes` designs it: the same values as
    `makeMatchedCoefficientArray` and as a dynamic bell's step. */
CoefficientArray makeMatchedBell (const MatchedBellTerms& terms, float gainDb) noexcept;
