/*
 * Builds the filter cascades a band plays and listens through, and measures a cascade's magnitude.
 * A type without a slope, or a slope of one section, takes the band's single design unchanged. A
 * steep High-pass or Low-pass is a cascade of classic sections, one per 12 dB/oct, with Qs from
 * `getPassSectionQ`. `makeListenCascade` reuses `makePassCascade` with the opposite pass type.
 */
#include "PassSlope.h"

#include "PassSlopeDesign.h"

#include <cmath>

namespace
{
    // 1 / sqrt (2), the Q of one Butterworth section; section 0's Q is scaled by the band's Q over
    // this value.
    constexpr float kButterworthQ = 0.70710678f;

    /** The Butterworth Qs of 2, 4, 6 and 8 poles, each row from the lowest up. */
    // clang-format off
    constexpr std::array<std::array<float, kMaxPassSections>, kNumPassSlopes> kButterworthQs { {
        { 0.70710678f },
        { 0.54119610f, 1.30656296f },
        { 0.51763809f, 0.70710678f, 1.93185165f },
        { 0.50979558f, 0.60134489f, 0.89997622f, 2.56291545f },
    } };
    // clang-format on
} // namespace

float getPassSectionQ (PassSlope slope, int section, float bandQ) noexcept
{
    const auto numSections = getNumPassSections (slope);

    if (numSections == 1)
        return bandQ;

    // Rows are indexed by the number of sections minus one.
    const auto& qs = kButterworthQs[(size_t) (numSections - 1)];
    // Clamps `section` to 0 .. numSections - 1, so an out-of-range index reads the nearest end
    // section.
    const auto index = (size_t) (section < 0 ? 0 : (section < numSections ? section : numSections - 1));
    // For example, at 24 dB/oct with band Q 1.0, section 0 gets 0.5412 x 1.0 / 0.7071 ≈ 0.765 and
    // section 1 keeps 1.3066.
    return index == 0 ? qs[0] * (bandQ / kButterworthQ) : qs[index];
}

PassCascade makePassCascade (double sampleRate, BandType type, float frequency, float q, float gainDb, PassSlope slope, ResponseDesign design) noexcept
{
    PassCascade cascade;

    // One section, or any type that has no slope: the band's own filter, to the bit.
    if (! isPassFilterType (type) || getNumPassSections (slope) == 1)
    {
        cascade.sections[0] = makeBandCoefficientArray (sampleRate, type, frequency, q, gainDb, design);
        cascade.numSections = 1;
        return cascade;
    }

    using ArrayMakers = juce::dsp::IIR::ArrayCoefficients<float>;
    const auto f = sanitiseDesignFrequency (sampleRate, frequency);
    const auto bandQ = sanitiseDesignQ (q);
    cascade.numSections = getNumPassSections (slope);

    for (int section = 0; section < cascade.numSections; ++section)
    {
        const auto sectionQ = getPassSectionQ (slope, section, bandQ);
        cascade.sections[(size_t) section] = type == BandType::HighPass ? ArrayMakers::makeHighPass (sampleRate, f, sectionQ)
                                                                        : ArrayMakers::makeLowPass (sampleRate, f, sectionQ);
    }

    return cascade;
}

double getCascadeMagnitude (const PassCascade& cascade, double frequency, double sampleRate) noexcept
{
    // |H (e^jw)| of each section, multiplied: the response the cascade plays.
    const auto omega = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    // z1 = e^(-jw) and z2 = e^(-2jw), so each section reads (b0 + b1 z1 + b2 z2) / (a0 + a1 z1 +
    // a2 z2) from c[0..5].
    const std::complex<double> z1 = std::polar (1.0, -omega), z2 = z1 * z1;
    auto magnitude = 1.0;

    for (int section = 0; section < cascade.numSections; ++section)
    {
        const auto& c = cascade.sections[(size_t) section];
        const auto numerator = (double) c[0] + (double) c[1] * z1 + (double) c[2] * z2;
        const auto denominator = (double) c[3] + (double) c[4] * z1 + (double) c[5] * z2;
        magnitude *= std::abs (numerator) / std::abs (denominator);
    }

    return magnitude;
}

PassCascade makeListenCascade (double sampleRate, BandType type, float frequency, float q, PassSlope slope, ResponseDesign design) noexcept
{
    PassCascade cascade;

    if (! isPassFilterType (type) || getNumPassSections (slope) == 1)
    {
        // `numSections` keeps its default of 1, so only `sections[0]` is filled.
        cascade.sections[0] = makeListenCoefficientArray (sampleRate, listenRegionFor (type), frequency, q, design);
        return cascade;
    }

    // The band's Q at Butterworth: the flattest region, which never rises above the signal.
    const auto opposite = type == BandType::HighPass ? BandType::LowPass : BandType::HighPass;
    // The Q is fixed at Butterworth whatever the band's Q, and the gain is 0. The default design
    // argument builds the steep cascade from classic sections.
    return makePassCascade (sampleRate, opposite, frequency, kButterworthQ, 0.0f, slope);
}
