/*
 * Keeps a band's main and detector coefficients and redesigns them only when their inputs move. A
 * change of sample rate or response design invalidates both. A change of type, frequency or q
 * stores new frequency-derived terms and runs the full design. A change of gain alone reuses those
 * terms, or reports `gainOnly` so the caller can build the coefficients itself. Detector
 * coefficients are remade whenever their frequency or q moves.
 */
#include "BandDesignCache.h"

#include "BandSettings.h"
#include "MatchedDesign.h"

#include <cmath>

void BandDesignCache::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // Both designs depend on the rate, so each is remade at its next update.
    invalidate();
}

void BandDesignCache::invalidate() noexcept
{
    mainValid = false;
    detectorValid = false;
}

void BandDesignCache::setDesign (ResponseDesign newDesign) noexcept
{
    if (newDesign != design)
    {
        design = newDesign;
        invalidate();
    }
}

bool BandDesignCache::usesGain (BandType type) noexcept
{
    return type == BandType::Bell || type == BandType::LowShelf || type == BandType::HighShelf;
}

BandDesignCache::MainUpdate BandDesignCache::redesignMain (BandType requestedType, float frequency, float q, float gainDb, CoefficientArray& values, bool computeGainOnly) noexcept
{
    // The cache compares the sanitised type, while `mainRequestedType` keeps the raw one that the
    // inline checks in the header compare.
    const auto type = sanitiseBandType (requestedType);

    if (mainValid && type == mainType && frequency == mainFrequency && q == mainQ)
    {
        // Two requested types that sanitise alike land here; storing the new one lets the inline
        // check return early next time.
        mainRequestedType = requestedType;

        // Types without gain ignore `gainDb`, so for them a gain change alone changes nothing.
        if (! usesGain (type) || gainDb == mainGainDb)
            return MainUpdate::unchanged;

        mainGainDb = gainDb;

        // A matched design's poles move with the gain too: a bell starts from what its frequency
        // and q give, a shelf is designed afresh.
        if (design == ResponseDesign::analogMatched && type != BandType::Bell)
        {
            values = makeBandCoefficientArray (sampleRate, type, frequency, q, gainDb, design);
            return MainUpdate::redesigned;
        }

        // With `computeGainOnly` false, `values` stays untouched and the caller derives the
        // coefficients from `getGainTerms`.
        if (! computeGainOnly)
            return MainUpdate::gainOnly;

        values = design == ResponseDesign::analogMatched ? makeMatchedBell (matchedBellTerms, gainDb) : makeFromGainTerms (getGainTerms(), gainDb);
        return MainUpdate::redesigned;
    }

    // Full redesign: every input is cached and the frequency terms refreshed first, so a later
    // change of gain alone starts from terms that match.
    mainValid = true;
    mainRequestedType = requestedType;
    mainUsesGain = usesGain (type);
    mainType = type;
    mainFrequency = frequency;
    mainQ = q;
    mainGainDb = gainDb;
    storeFrequencyTerms();

    values = makeBandCoefficientArray (sampleRate, type, frequency, q, gainDb, design);
    return MainUpdate::redesigned;
}

bool BandDesignCache::redesignDetector (float frequency, float q, CoefficientArray& values) noexcept
{
    detectorValid = true;
    detectorFrequency = frequency;
    detectorQ = q;
    values = makeDetectorCoefficientArray (sampleRate, frequency, q, design);
    return true;
}

//==============================================================================
// The expressions below repeat those of juce::dsp::IIR::ArrayCoefficients term for term (same
// operations in the same order), which is what keeps the results identical.
void BandDesignCache::storeFrequencyTerms() noexcept
{
    // Only bells and shelves take the gain-alone path, so other types need no terms.
    if (! usesGain (mainType))
        return;

    if (design == ResponseDesign::analogMatched)
    {
        matchedBellTerms = makeMatchedBellTerms (sampleRate, sanitiseDesignFrequency (sampleRate, mainFrequency), sanitiseDesignQ (mainQ));
        return;
    }

    const auto f = sanitiseDesignFrequency (sampleRate, mainFrequency);
    designQ = sanitiseDesignQ (mainQ);

    // Frequencies below 2 Hz are raised to 2. For example, at 44100 Hz and 1000 Hz, omega is
    // 2π·1000/44100 ≈ 0.1425; with q 2, peakAlpha ≈ 0.1420/4 ≈ 0.0355.
    const auto omega = (2 * juce::MathConstants<float>::pi * juce::jmax (f, 2.0f)) / static_cast<float> (sampleRate);
    sinOmega = std::sin (omega);
    cosOmega = std::cos (omega);
    peakAlpha = sinOmega / (designQ * 2);
    peakC2 = -2 * cosOmega;
}

CoefficientArray BandDesignCache::makeFromGainTerms (const GainTerms& terms, float gainDb) noexcept
{
    // A is the square root of the linear gain, floored at 0; a gain of 4 gives A = 2.
    const auto A = juce::jmax (0.0f, std::sqrt (dbToGain (gainDb)));
    const auto peakAlpha = terms.peakAlpha;
    const auto peakC2 = terms.peakC2;
    const auto designQ = terms.designQ;
    const auto sinOmega = terms.sinOmega;
    const auto cosOmega = terms.cosOmega;

    if (terms.type == BandType::Bell)
    {
        const auto alphaTimesA = peakAlpha * A;
        const auto alphaOverA = peakAlpha / A;
        // Numerator terms come first, then the denominator, unnormalised. At A = 1 both halves
        // match, so the filter is flat.
        return { { 1 + alphaTimesA, peakC2, 1 - alphaTimesA, 1 + alphaOverA, peakC2, 1 - alphaOverA } };
    }

    const auto aminus1 = A - 1;
    const auto aplus1 = A + 1;
    const auto coso = cosOmega;
    const auto beta = sinOmega * std::sqrt (A) / designQ;
    const auto aminus1TimesCoso = aminus1 * coso;

    // The low and high shelves differ only in the signs of the `aminus1` and cosine terms.
    if (terms.type == BandType::LowShelf)
        return { { A * (aplus1 - aminus1TimesCoso + beta),
                   A * 2 * (aminus1 - aplus1 * coso),
                   A * (aplus1 - aminus1TimesCoso - beta),
                   aplus1 + aminus1TimesCoso + beta,
                   -2 * (aminus1 + aplus1 * coso),
                   aplus1 + aminus1TimesCoso - beta } };

    return { { A * (aplus1 + aminus1TimesCoso + beta),
               A * -2 * (aminus1 + aplus1 * coso),
               A * (aplus1 + aminus1TimesCoso - beta),
               aplus1 - aminus1TimesCoso + beta,
               2 * (aminus1 - aplus1 * coso),
               aplus1 - aminus1TimesCoso - beta } };
}
