#include "MatchedDesign.h"

#include <cmath>
#include <complex>
#include <optional>

/*  The method: the digital poles are the analog ones mapped by z = e^(sT), which keeps their
    decay and places them inside the unit circle whatever the frequency. The magnitude of a
    second-order section squared is, with phi1 = sin^2 (w / 2), phi0 = 1 - phi1 and
    phi2 = 4 phi0 phi1,

        |b0 + b1 z^-1 + b2 z^-2|^2 = B0 phi0 + B1 phi1 + B2 phi2,
        B0 = (b0 + b1 + b2)^2,  B1 = (b0 - b1 + b2)^2,  B2 = -4 b0 b2,

    linear in B0, B1 and B2. Asking the whole filter for the prototype's magnitude at three
    frequencies gives three linear equations for the numerator's B terms, and the numerator
    follows from them in closed form (M. Vicanek, "Matched Second Order Digital Filters", 2016).

    Boosting high shelves and cutting low shelves have analog poles above their centre, often
    above half the sample rate, where e^(sT) folds them back; they are designed as the shelf of
    the opposite gain, whose poles lie below the centre, turned over (1 / H is the prototype of
    the opposite gain). Cutting bells are the boost turned over too, so cuts mirror boosts. Bells,
    which dynamic bands redesign at every step, are worked out four at a time in single
    precision (MatchedBellLanes.cpp).
*/
namespace
{
    constexpr double kPi = juce::MathConstants<double>::pi;

    // Above this the third match point stays put: what lies beyond is heard by no one, and a
    // shelf or pass filter at a high rate matches the range below it the closer for it.
    constexpr double kHighestMatchFrequency = 24000.0;

    double square (double x) noexcept { return x * x; }

    /** A normalised biquad in double precision while it is being designed. */
    struct Section
    {
        double b0, b1, b2, a1, a2;

        CoefficientArray toArray() const noexcept
        {
            // A pole pair a few hertz above DC at a high rate lies closer to z = 1 than floats can
            // tell apart; rounded, it must stay inside the stability triangle all the same.
            auto roundedA1 = (float) a1, roundedA2 = (float) a2;

            if (roundedA2 >= 1.0f)
                roundedA2 = std::nextafter (1.0f, 0.0f);

            while (1.0 + (double) roundedA1 + (double) roundedA2 <= 0.0)
                roundedA1 = std::nextafter (roundedA1, 0.0f);

            while (1.0 - (double) roundedA1 + (double) roundedA2 <= 0.0)
                roundedA1 = std::nextafter (roundedA1, 0.0f);

            return { { (float) b0, (float) b1, (float) b2, 1.0f, roundedA1, roundedA2 } };
        }

        /** 1 / H, for a numerator whose zeros lie inside the unit circle. */
        Section inverted() const noexcept
        {
            const auto scale = 1.0 / b0;
            return { scale, a1 * scale, a2 * scale, b1 * scale, b2 * scale };
        }
    };

    /** The digital poles of an analog pair at `omega` (radians per sample) with quality `q`, as
        1 + a1 z^-1 + a2 z^-2. */
    struct Poles
    {
        double a1, a2;
    };

    Poles mapPoles (double omega, double q) noexcept
    {
        const auto zeta = 0.5 / q;
        const auto decay = std::exp (-zeta * omega);

        if (zeta <= 1.0)
            return { -2.0 * decay * std::cos (omega * std::sqrt (1.0 - zeta * zeta)), decay * decay };

        // Two real poles, e^(-omega (zeta -+ root)); zeta - root taken as 1 / (zeta + root) so a
        // strongly damped pair keeps its slow pole exact.
        const auto spread = zeta + std::sqrt (zeta * zeta - 1.0);
        return { -(std::exp (-omega / spread) + std::exp (-omega * spread)), decay * decay };
    }

    /** B0, B1, B2 of a squared magnitude (see above); the poles' side has the same form. */
    struct SquaredTerms
    {
        double b0, b1, b2;

        double at (double phi1) const noexcept { return b0 * (1.0 - phi1) + b1 * phi1 + b2 * 4.0 * phi1 * (1.0 - phi1); }
        double slopeAt (double phi1) const noexcept { return b1 - b0 + b2 * 4.0 * (1.0 - 2.0 * phi1); }
    };

    SquaredTerms squaredTermsOf (const Poles& poles) noexcept
    {
        const auto atDc = 1.0 + poles.a1 + poles.a2;
        const auto atNyquist = 1.0 - poles.a1 + poles.a2;
        return { atDc * atDc, atNyquist * atNyquist, -4.0 * poles.a2 };
    }

    /** The numerator whose squared magnitude has these terms, with its zeros inside the unit
        circle; nothing if no real second-order numerator has them (its squared magnitude would
        dip below zero somewhere). `atDc` is the square root of `terms.b0`, which callers often
        have without taking one. */
    std::optional<Section> sectionFor (const SquaredTerms& terms, const Poles& poles, double atDc) noexcept
    {
        if (! (atDc >= 0.0 && terms.b1 >= 0.0))
            return std::nullopt;

        const auto atNyquist = std::sqrt (terms.b1);
        const auto middle = 0.5 * (atDc + atNyquist);
        const auto discriminant = middle * middle + terms.b2;

        if (! (discriminant >= 0.0 && middle > 0.0))
            return std::nullopt;

        const auto b0 = 0.5 * (middle + std::sqrt (discriminant));
        return Section { b0, 0.5 * (atDc - atNyquist), -terms.b2 / (4.0 * b0), poles.a1, poles.a2 };
    }

    double phiOf (double frequency, double sampleRate) noexcept { return square (std::sin (kPi * frequency / sampleRate)); }

    /** Matched to a squared magnitude `wanted` at DC, at `middle` and at `top`: the numerator's
        B terms solve
            B1 phi + 4 B2 phi (1 - phi) = |H|^2 D (phi) - B0 (1 - phi)
        at the middle's and the top's phi. */
    template <typename Wanted>
    std::optional<Section> matchAt (const Wanted& wanted, double sampleRate, double middle, const Poles& poles, double top) noexcept
    {
        const auto denominator = squaredTermsOf (poles);
        const auto b0 = denominator.b0 * wanted (0.0);
        const auto phiC = phiOf (middle, sampleRate), phiT = phiOf (top, sampleRate);
        const auto restC = wanted (middle) * denominator.at (phiC) - b0 * (1.0 - phiC);
        const auto restT = wanted (top) * denominator.at (phiT) - b0 * (1.0 - phiT);

        // Cramer's rule on  [phiC, 4 phiC (1 - phiC); phiT, 4 phiT (1 - phiT)] (B1, B2) = (restC, restT).
        const auto spanC = 4.0 * phiC * (1.0 - phiC), spanT = 4.0 * phiT * (1.0 - phiT);
        const auto determinant = phiC * spanT - spanC * phiT;

        if (std::abs (determinant) < 1.0e-300)
            return std::nullopt;

        return sectionFor ({ b0, (restC * spanT - spanC * restT) / determinant, (phiC * restT - phiT * restC) / determinant }, poles, b0 >= 0.0 ? std::sqrt (b0) : -1.0);
    }

    /** Matched at DC, at the centre and at `top`. */
    std::optional<Section> matchThreePoints (AnalogShape shape, double sampleRate, double centre, double q, double gainDb,
                                             const Poles& poles, double top) noexcept
    {
        const auto wanted = [&] (double f) { return square (analogMagnitude (shape, f, centre, q, gainDb)); };
        return matchAt (wanted, sampleRate, centre, poles, top);
    }

    /** The notch turned over: its zeros, on the unit circle at the centre, are the poles of 1 / H,
        whose numerator (the notch's poles) is matched at DC, on the lower skirt where the
        prototype lies 20 dB down, and at the top. Poles mapped by e^(sT) alone leave a notch
        near half the sample rate several dB away from the prototype beside its zeros. */
    std::optional<Section> matchedNotch (double sampleRate, double centre, double q) noexcept
    {
        const Poles zeros { -2.0 * std::cos (2.0 * kPi * centre / sampleRate), 1.0 };
        const auto wanted = [&] (double f) { return 1.0 / square (analogMagnitude (AnalogShape::notch, f, centre, q, 0.0)); };

        // Below the centre |1 - x^2| = k x with k = sqrt (g / (1 - g)) / q, g the power there (0.01).
        const auto k = std::sqrt (0.01 / 0.99) / q;
        const auto skirt = centre * 0.5 * (std::sqrt (k * k + 4.0) - k);
        const auto nyquist = 0.5 * sampleRate;

        if (nyquist > kHighestMatchFrequency)
            if (const auto section = matchAt (wanted, sampleRate, skirt, zeros, kHighestMatchFrequency))
                return section->inverted();

        if (const auto section = matchAt (wanted, sampleRate, skirt, zeros, nyquist))
            return section->inverted();

        return std::nullopt;
    }

    Section matchedBandPassOrShelf (AnalogShape shape, double sampleRate, double centre, double q, double gainDb) noexcept
    {
        const auto omega = 2.0 * kPi * centre / sampleRate;
        const auto A = std::pow (10.0, gainDb / 40.0);

        // A shelf's poles sit a factor of sqrt (A) below (low shelf) or above (high shelf) the centre.
        const auto poleOmega = shape == AnalogShape::lowShelf ? omega / std::sqrt (A) : shape == AnalogShape::highShelf ? omega * std::sqrt (A)
                                                                                                                        : omega;
        const auto poles = mapPoles (poleOmega, q);
        const auto nyquist = 0.5 * sampleRate;

        // Where matching just under the top of the range leaves no numerator (a steep filter
        // close to it), matching half the sample rate does.
        if (nyquist > kHighestMatchFrequency)
            if (const auto section = matchThreePoints (shape, sampleRate, centre, q, gainDb, poles, kHighestMatchFrequency))
                return *section;

        return matchThreePoints (shape, sampleRate, centre, q, gainDb, poles, nyquist).value_or (Section { 1.0, poles.a1, poles.a2, poles.a1, poles.a2 });
    }
} // namespace

AnalogShape analogShapeFor (BandType type) noexcept
{
    switch (sanitiseBandType (type))
    {
        case BandType::LowShelf: return AnalogShape::lowShelf;
        case BandType::HighShelf: return AnalogShape::highShelf;
        case BandType::HighPass: return AnalogShape::highPass;
        case BandType::LowPass: return AnalogShape::lowPass;
        case BandType::Notch: return AnalogShape::notch;
        case BandType::Bell:
        default: return AnalogShape::bell;
    }
}

double analogMagnitude (AnalogShape shape, double frequency, double centre, double q, double gainDb) noexcept
{
    using Complex = std::complex<double>;

    const auto A = std::pow (10.0, gainDb / 40.0);
    const auto rootA = std::sqrt (A);
    const Complex s { 0.0, frequency / centre };
    const auto plain = s * s + s / q + 1.0;

    switch (shape)
    {
        case AnalogShape::bell: return std::abs ((s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0));
        case AnalogShape::lowShelf: return A * std::abs ((s * s + s * (rootA / q) + A) / (A * s * s + s * (rootA / q) + 1.0));
        case AnalogShape::highShelf: return A * std::abs ((A * s * s + s * (rootA / q) + 1.0) / (s * s + s * (rootA / q) + A));
        case AnalogShape::highPass: return std::abs (s * s / plain);
        case AnalogShape::lowPass: return std::abs (1.0 / plain);
        case AnalogShape::notch: return std::abs ((s * s + 1.0) / plain);
        case AnalogShape::bandPass:
        default: return std::abs ((s / q) / plain);
    }
}

MatchedBellTerms makeMatchedBellTerms (double sampleRate, float frequency, float q) noexcept
{
    const auto omega = 2.0 * kPi * (double) frequency / sampleRate;
    const auto phi = square (std::sin (0.5 * omega));
    return { (float) omega, (float) (0.25 * omega * omega), (float) (0.5 / (double) q), (float) phi, (float) (1.0 / phi) };
}

CoefficientArray makeMatchedBell (const MatchedBellTerms& terms, float gainDb) noexcept
{
    // Designed as a dynamic band's step designs it, so both give the same values.
    MatchedBellLanes bells;
    bells.set (0, terms, gainDb);
    bells.design (1);
    const auto values = bells.get (0);
    return { { values[0], values[1], values[2], 1.0f, values[3], values[4] } };
}

CoefficientArray makeMatchedCoefficientArray (double sampleRate, AnalogShape shape, float frequency, float q, float gainDb) noexcept
{
    const double centre = frequency, quality = q, gain = gainDb;

    switch (shape)
    {
        case AnalogShape::bell:
            return makeMatchedBell (makeMatchedBellTerms (sampleRate, frequency, q), gainDb);

        case AnalogShape::notch:
        {
            if (const auto section = matchedNotch (sampleRate, centre, quality))
                return section->toArray();

            // Zeros on the unit circle at the centre, poles mapped by e^(sT), scaled for unity at DC.
            const auto omega = 2.0 * kPi * centre / sampleRate;
            const auto poles = mapPoles (omega, quality);
            const auto scale = (1.0 + poles.a1 + poles.a2) / (4.0 * phiOf (centre, sampleRate));
            return Section { scale, -2.0 * std::cos (omega) * scale, scale, poles.a1, poles.a2 }.toArray();
        }

        case AnalogShape::highPass:
        {
            // Both zeros at DC, as the prototype's, scaled to its magnitude at the centre (q).
            const auto poles = mapPoles (2.0 * kPi * centre / sampleRate, quality);
            const auto phi = phiOf (centre, sampleRate);
            const auto scale = quality * std::sqrt (squaredTermsOf (poles).at (phi)) / (4.0 * phi);
            return Section { scale, -2.0 * scale, scale, poles.a1, poles.a2 }.toArray();
        }

        case AnalogShape::lowShelf:
        case AnalogShape::highShelf:
            if ((shape == AnalogShape::lowShelf) == (gain < 0.0))
                return matchedBandPassOrShelf (shape, sampleRate, centre, quality, -gain).inverted().toArray();

            return matchedBandPassOrShelf (shape, sampleRate, centre, quality, gain).toArray();

        case AnalogShape::lowPass:
        case AnalogShape::bandPass:
        default:
            return matchedBandPassOrShelf (shape, sampleRate, centre, quality, 0.0).toArray();
    }
}
