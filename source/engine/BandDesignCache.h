#pragma once

#include "FilterDesign.h"
#include "MatchedDesign.h"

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

    /** The design every update uses from now on; a change forgets what was designed. */
    void setDesign (ResponseDesign newDesign) noexcept;
    ResponseDesign getDesign() const noexcept { return design; }

    /** Returns true and fills `values` if the main coefficients differ from the last ones. */
    bool updateMain (BandType type, float frequency, float q, float gainDb, CoefficientArray& values) noexcept
    {
        // Inline, since a settled band asks this ten times per step and nearly always hears no.
        if (mainValid && type == mainRequestedType && frequency == mainFrequency && q == mainQ
            && (gainDb == mainGainDb || ! mainUsesGain))
            return false;

        return redesignMain (type, frequency, q, gainDb, values, true) != MainUpdate::unchanged;
    }

    /** What a redesign of the gain alone starts from: the terms of the cached frequency and q
        (for an analog-matched band, always a bell, only `matchedBell`). */
    struct GainTerms
    {
        BandType type;
        float sinOmega, cosOmega, peakAlpha, peakC2, designQ;
        ResponseDesign design;
        MatchedBellTerms matchedBell;
    };

    enum class MainUpdate
    {
        unchanged,
        redesigned, // `values` holds the new coefficients
        gainOnly    // only the gain moved: the new coefficients follow from `getGainTerms` and the gain
    };

    /** Like `updateMain`, but a change of the gain alone is left to the caller, who works it out
        for several bands at once (`GainDesignLanes`). */
    MainUpdate updateMainUnlessGainAlone (BandType type, float frequency, float q, float gainDb, CoefficientArray& values) noexcept
    {
        if (mainValid && type == mainRequestedType && frequency == mainFrequency && q == mainQ
            && (gainDb == mainGainDb || ! mainUsesGain))
            return MainUpdate::unchanged;

        return redesignMain (type, frequency, q, gainDb, values, false);
    }

    GainTerms getGainTerms() const noexcept { return { mainType, sinOmega, cosOmega, peakAlpha, peakC2, designQ, design, matchedBellTerms }; }

    /** The main coefficients from the classic frequency terms and a gain: the one formula for a
        change of gain alone, written as the framework's makers compute it. */
    static CoefficientArray makeFromGainTerms (const GainTerms& terms, float gainDb) noexcept;

    /** Returns true and fills `values` if the detector coefficients differ from the last ones. */
    bool updateDetector (float frequency, float q, CoefficientArray& values) noexcept
    {
        if (detectorValid && frequency == detectorFrequency && q == detectorQ)
            return false;

        return redesignDetector (frequency, q, values);
    }

private:
    MainUpdate redesignMain (BandType type, float frequency, float q, float gainDb, CoefficientArray& values, bool computeGainOnly) noexcept;
    bool redesignDetector (float frequency, float q, CoefficientArray& values) noexcept;
    static bool usesGain (BandType sanitisedType) noexcept;
    void storeFrequencyTerms() noexcept;

    double sampleRate = 44100.0;
    ResponseDesign design = ResponseDesign::classic;

    bool mainValid = false, mainUsesGain = false;
    BandType mainRequestedType = BandType::Bell, mainType = BandType::Bell;
    float mainFrequency = 0.0f, mainQ = 0.0f, mainGainDb = 0.0f;

    // What the makers derive from frequency and q alone (after the limits).
    float designQ = 1.0f, sinOmega = 0.0f, cosOmega = 1.0f, peakAlpha = 0.0f, peakC2 = 0.0f;
    MatchedBellTerms matchedBellTerms;

    bool detectorValid = false;
    float detectorFrequency = 0.0f, detectorQ = 0.0f;
};
