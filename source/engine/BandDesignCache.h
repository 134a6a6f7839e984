#pragma once

#include "FilterDesign.h"

/** Remakes a band's coefficients only when what they depend on has moved.

    A settled band keeps its coefficients, and a dynamic band whose gain alone moves reuses the
    sine and cosine terms of its frequency, so the step costs a power and two square roots instead
    of a full design. The values are computed with the very expressions of the framework's makers,
    so they are the same as `makeBandCoefficientArray` gives, bit for bit.
*/
class BandDesignCache
{
public:
    void setSampleRate (double newSampleRate) noexcept;

    /** Forgets what was designed, so the next updates remake both sets. */
    void invalidate() noexcept;

    /** Returns true and fills `values` if the main coefficients differ from the last ones. */
    bool updateMain (int type, float frequency, float q, float gainDb, CoefficientArray& values) noexcept;

    /** Returns true and fills `values` if the detector coefficients differ from the last ones. */
    bool updateDetector (float frequency, float q, CoefficientArray& values) noexcept;

private:
    static bool usesGain (int sanitisedType) noexcept;
    void storeFrequencyTerms() noexcept;
    CoefficientArray makeFromFrequencyTerms (float gainDb) const noexcept;

    double sampleRate = 44100.0;

    bool mainValid = false;
    int mainType = 0;
    float mainFrequency = 0.0f, mainQ = 0.0f, mainGainDb = 0.0f;

    // What the makers derive from frequency and q alone (after the limits).
    float designQ = 1.0f, sinOmega = 0.0f, cosOmega = 1.0f, peakAlpha = 0.0f, peakC2 = 0.0f;

    bool detectorValid = false;
    float detectorFrequency = 0.0f, detectorQ = 0.0f;
};
