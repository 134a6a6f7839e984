/*
 * Turns a band's settings into biquad coefficients: frequency and q are clamped first, then the
 * response design picks either the matched analog design or the framework's bilinear array makers.
 * Band, detector and listen filters all go through the same clamping, so every caller gets the
 * same design for the same settings. The pointer-returning makers wrap those same arrays in new
 * heap objects. The normalising helpers divide by a0 so existing coefficients can be refreshed in
 * place without allocation.
 */
#include "FilterDesign.h"

#include "BandFields.h"
#include "MatchedDesign.h"

#include <cmath>

namespace
{
    using ArrayMakers = juce::dsp::IIR::ArrayCoefficients<float>;

    // Just under Nyquist: near it tan() of the bilinear transform runs off towards infinity.
    constexpr double kMaxDesignFractionOfSampleRate = 0.49;

    // Butterworth: the flattest pass band that has no peak above unity.
    constexpr float kMaxListenPassQ = 0.70710678f;
} // namespace

float dbToGain (float gainDb) noexcept
{
    // A NaN fails the comparison and also gives 0; for example -6 dB gives 10^-0.3, about 0.501.
    return gainDb > -100.0f ? std::pow (10.0f, gainDb * 0.05f) : 0.0f;
}

float sanitiseDesignFrequency (double sampleRate, float frequency) noexcept
{
    const auto limited = getBandField (BandFieldId::frequency).limit.clamp (frequency);
    // At 32 kHz the ceiling is 15.68 kHz, so any frequency still above that after the field limit
    // is designed at 15.68 kHz; at higher rates the ceiling can still cap a frequency the field
    // limit lets through.
    const auto ceiling = (float) (sampleRate * kMaxDesignFractionOfSampleRate);
    return limited < ceiling ? limited : ceiling;
}

float sanitiseDesignQ (float q) noexcept
{
    return getBandField (BandFieldId::q).limit.clamp (q);
}

CoefficientArray makeBandCoefficientArray (double sampleRate, BandType type, float frequency, float q, float gainDb, ResponseDesign design) noexcept
{
    const auto f = sanitiseDesignFrequency (sampleRate, frequency);
    const auto limitedQ = sanitiseDesignQ (q);

    // The matched path takes the gain in dB rather than as a factor and maps the type through
    // analogShapeFor, bypassing the switch below.
    if (design == ResponseDesign::analogMatched)
        return makeMatchedCoefficientArray (sampleRate, analogShapeFor (type), f, limitedQ, gainDb);

    const auto gainFactor = dbToGain (gainDb);

    // The type is sanitised before the switch, and anything else falls through to the peak filter;
    // the pass and notch makers take no gain, so gainDb has no effect on them.
    switch (sanitiseBandType (type))
    {
        case BandType::LowShelf:
            return ArrayMakers::makeLowShelf (sampleRate, f, limitedQ, gainFactor);
        case BandType::HighShelf:
            return ArrayMakers::makeHighShelf (sampleRate, f, limitedQ, gainFactor);
        case BandType::HighPass:
            return ArrayMakers::makeHighPass (sampleRate, f, limitedQ);
        case BandType::LowPass:
            return ArrayMakers::makeLowPass (sampleRate, f, limitedQ);
        case BandType::Notch:
            return ArrayMakers::makeNotch (sampleRate, f, limitedQ);
        case BandType::Bell:
        default:
            return ArrayMakers::makePeakFilter (sampleRate, f, limitedQ, gainFactor);
    }
}

CoefficientArray makeDetectorCoefficientArray (double sampleRate, float frequency, float q, ResponseDesign design) noexcept
{
    if (design == ResponseDesign::analogMatched)
        return makeMatchedCoefficientArray (sampleRate, AnalogShape::bandPass, sanitiseDesignFrequency (sampleRate, frequency), sanitiseDesignQ (q), 0.0f);

    return ArrayMakers::makeBandPass (sampleRate, sanitiseDesignFrequency (sampleRate, frequency), sanitiseDesignQ (q));
}

ListenRegion listenRegionFor (BandType type) noexcept
{
    switch (sanitiseBandType (type))
    {
        case BandType::LowShelf:
        case BandType::HighPass:
            return ListenRegion::below;
        case BandType::HighShelf:
        case BandType::LowPass:
            return ListenRegion::above;
        case BandType::Bell:
        case BandType::Notch:
        default:
            return ListenRegion::around;
    }
}

CoefficientArray makeListenCoefficientArray (double sampleRate, ListenRegion region, float frequency, float q, ResponseDesign design) noexcept
{
    const auto f = sanitiseDesignFrequency (sampleRate, frequency);
    const auto limitedQ = sanitiseDesignQ (q);
    // passQ is only used for the low-pass and high-pass regions; the band-pass keeps the full q.
    // For example, a shelf at q 4 is heard through a low-pass at q 0.7071.
    const auto passQ = juce::jmin (limitedQ, kMaxListenPassQ);

    if (design == ResponseDesign::analogMatched)
    {
        const auto shape = region == ListenRegion::below ? AnalogShape::lowPass
                         : region == ListenRegion::above ? AnalogShape::highPass
                                                         : AnalogShape::bandPass;
        // Matched designs follow the same q rule as the switch below: full q for the band-pass,
        // capped q for the two pass shapes.
        return makeMatchedCoefficientArray (sampleRate, shape, f, shape == AnalogShape::bandPass ? limitedQ : passQ, 0.0f);
    }

    switch (region)
    {
        case ListenRegion::below:
            return ArrayMakers::makeLowPass (sampleRate, f, passQ);
        case ListenRegion::above:
            return ArrayMakers::makeHighPass (sampleRate, f, passQ);
        case ListenRegion::around:
        default:
            return ArrayMakers::makeBandPass (sampleRate, f, limitedQ);
    }
}

juce::dsp::IIR::Coefficients<float>::Ptr makeBandCoefficients (double sampleRate, BandType type, float frequency, float q, float gainDb, ResponseDesign design)
{
    // Allocates on every call.
    return new juce::dsp::IIR::Coefficients<float> (makeBandCoefficientArray (sampleRate, type, frequency, q, gainDb, design));
}

juce::dsp::IIR::Coefficients<float>::Ptr makeDetectorCoefficients (double sampleRate, float frequency, float q, ResponseDesign design)
{
    return new juce::dsp::IIR::Coefficients<float> (makeDetectorCoefficientArray (sampleRate, frequency, q, design));
}

juce::dsp::IIR::Coefficients<float>::Ptr makeListenCoefficients (double sampleRate, BandType type, float frequency, float q, ResponseDesign design)
{
    return new juce::dsp::IIR::Coefficients<float> (makeListenCoefficientArray (sampleRate, listenRegionFor (type), frequency, q, design));
}

std::array<float, 5> normaliseCoefficients (const CoefficientArray& values) noexcept
{
    const auto a0 = values[3];
    // A zero a0 yields all-zero coefficients, that is silence, rather than infinities.
    const auto a0Inv = a0 != 0.0f ? 1.0f / a0 : 0.0f;
    // Index 3 is a0 itself and is skipped, leaving b0, b1, b2, a1, a2 in the framework's
    // five-value order.
    return { values[0] * a0Inv, values[1] * a0Inv, values[2] * a0Inv, values[4] * a0Inv, values[5] * a0Inv };
}

void copyCoefficients (const CoefficientArray& values, juce::dsp::IIR::Coefficients<float>& destination) noexcept
{
    // Precondition: the destination already holds a second-order filter, because exactly five
    // values are written through the raw pointer.
    jassert (destination.coefficients.size() == 5);

    const auto normalised = normaliseCoefficients (values);
    std::copy (normalised.begin(), normalised.end(), destination.getRawCoefficients());
}
