#include "MatchedBellLanes.h"

#include "FloatLanes.h"

#include <iterator>

/*  The matched bell (MatchedDesign.cpp) in a form that single precision keeps.

    With phi = sin^2 (w / 2), a biquad's squared magnitude is a quadratic in phi; for the poles
        D (phi) = d0^2 + D1 phi + 16 a2 phi^2,   d0 = 1 + a1 + a2,  d1 = 1 - a1 + a2,
        D1 = d1^2 - 16 a2 - d0^2.
    A boosting bell's numerator, unity at DC, G = A^4 at the centre phiC and flat there, is
        N (phi) = G D (phi) + d0^2 (1 - G) (phi - phiC)^2 / phiC^2,
    and its coefficients follow from N at DC (d0^2), at half the sample rate (n^2, n = b0 - b1 + b2)
    and its phi term N1:
        b0 + b1 + b2 = d0,   b0 - b1 + b2 = n,   (b0 - b2)^2 = d0 (d0 + n) / 2 + N1 / 4.
    The poles are the analog ones mapped by z = e^(sT): radius r = e^-u with u = w / (2 Q),
    angle theta with theta^2 = w^2 - u^2.

    At low centres a1 lies near -2, a2 and b0 near 1, n near 4, and the plain forms of d0, n and
    N1 are differences of nearly equal numbers, whose float rounding leaves nothing of them (an
    error of one unit in the last place of a1 moves a bell at 20 Hz by decibels). So every
    quantity is carried as its small distance from those values, from parts that do not cancel:
        em = e^-u - 1,  s = sin^2 (theta / 2),  phiC - s = (u^2 / 4) (1 + H),
        d0 = em^2 + 4 r s,   a1 + 2 = 4 r s - 2 em,   a2 - 1 = em (2 + em),   4 - d1 = 4 r s - em (3 + r),
    and each coefficient is rounded once, at the end, when the whole number is added back. s and H
    come from the series of f (x) = sin^2 (sqrt x) (x = theta^2 / 4, negative for a real pole pair,
    where it turns into -sinh^2): s = f (x), and 1 + H the slope of f between x and w^2 / 4.

    16 - n^2 takes (G - 1) times d1 - w, w = d0 cot^2 (w / 2), which at low centres is a small
    remainder of its terms; with k = -em / u and R (u) = (e^-u - k^2) / u^2 (a series below u = 1)
        d1 - w = u^2 (u^2 R + r H + 2 phiC k^2) / phiC,
    and N1 = G E - 2 d0^2 / phiC with E = D1 + 2 d0^2 / phiC, likewise
        E = em^2 (8 r - 4 q4 + (2 em^2 + 4 q4) / phiC) - 8 r q4 (phiC - s) / phiC,  q4 = 4 r s.

    A cut is the boost of the opposite gain turned over (1 / H), so cuts mirror boosts.
*/
namespace
{
    using lanes::Float4;

    /** `numGroups` registers worked on as one value: each operation runs on all of them before
        the next, so the processor overlaps their chains. */
    template <size_t numGroups>
    struct Pack
    {
        std::array<Float4, numGroups> groups;

        Pack() = default;
        Pack (float value) noexcept { groups.fill (Float4::expand (value)); }

        template <typename Operation>
        static Pack map (Operation&& operation) noexcept
        {
            Pack result;

            for (size_t group = 0; group < numGroups; ++group)
                result.groups[group] = operation (group);

            return result;
        }

        friend Pack operator+ (const Pack& a, const Pack& b) noexcept
        {
            return map ([&] (size_t g) { return a.groups[g] + b.groups[g]; });
        }
        friend Pack operator- (const Pack& a, const Pack& b) noexcept
        {
            return map ([&] (size_t g) { return a.groups[g] - b.groups[g]; });
        }
        friend Pack operator* (const Pack& a, const Pack& b) noexcept
        {
            return map ([&] (size_t g) { return a.groups[g] * b.groups[g]; });
        }
        friend Pack operator/ (const Pack& a, const Pack& b) noexcept
        {
            return map ([&] (size_t g) { return lanes::divide (a.groups[g], b.groups[g]); });
        }
    };

    template <size_t numGroups>
    struct MaskPack
    {
        std::array<lanes::Mask4, numGroups> groups;
    };

    template <size_t numGroups>
    MaskPack<numGroups> lessThan (const Pack<numGroups>& a, const Pack<numGroups>& b) noexcept
    {
        MaskPack<numGroups> result;

        for (size_t g = 0; g < numGroups; ++g)
            result.groups[g] = Float4::lessThan (a.groups[g], b.groups[g]);

        return result;
    }

    template <size_t numGroups>
    Pack<numGroups> select (const MaskPack<numGroups>& mask, const Pack<numGroups>& ifTrue, const Pack<numGroups>& ifFalse) noexcept
    {
        return Pack<numGroups>::map ([&] (size_t g) { return lanes::select (mask.groups[g], ifTrue.groups[g], ifFalse.groups[g]); });
    }

    template <size_t numGroups>
    Pack<numGroups> squareRoot (const Pack<numGroups>& a) noexcept
    {
        return Pack<numGroups>::map ([&] (size_t g) { return lanes::squareRoot (a.groups[g]); });
    }

    template <size_t numGroups>
    Pack<numGroups> exponentMinusOne (const Pack<numGroups>& a) noexcept
    {
        return Pack<numGroups>::map ([&] (size_t g) { return lanes::exponentMinusOne (a.groups[g]); });
    }

    template <size_t numGroups>
    Pack<numGroups> min (const Pack<numGroups>& a, const Pack<numGroups>& b) noexcept
    {
        return Pack<numGroups>::map ([&] (size_t g) { return Float4::min (a.groups[g], b.groups[g]); });
    }

    template <size_t numGroups>
    Pack<numGroups> max (const Pack<numGroups>& a, const Pack<numGroups>& b) noexcept
    {
        return Pack<numGroups>::map ([&] (size_t g) { return Float4::max (a.groups[g], b.groups[g]); });
    }

    template <size_t numGroups>
    Pack<numGroups> abs (const Pack<numGroups>& a) noexcept
    {
        return Pack<numGroups>::map ([&] (size_t g) { return Float4::abs (a.groups[g]); });
    }

    /** f (x) = sin^2 (sqrt x) = x + h (x): its Taylor coefficients from x^2 to x^14, enough from
        the lowest x (a real pole pair near half the sample rate, x about -12.4) to the highest
        (about 2.4). */
    constexpr float kSeriesOfH[] = { -3.3333333333e-01f, 4.4444444444e-02f, -3.1746031746e-03f, 1.4109347443e-04f, -4.2755598311e-06f,
                                     9.3968347937e-08f, -1.5661391323e-09f, 2.0472406958e-11f, -2.1549902061e-13f, 1.8657923862e-15f,
                                     -1.3520234683e-17f, 8.3201444202e-20f, -4.4021928149e-22f };

    /** R (u) = (e^-u - ((1 - e^-u) / u)^2) / u^2 from u^0 to u^12, for u below 1. */
    constexpr float kSeriesOfR[] = { -8.3333333333e-02f, 8.3333333333e-02f, -4.4444444444e-02f, 1.6666666667e-02f, -4.9107142857e-03f,
                                     1.2070105820e-03f, -2.5683421517e-04f, 4.8500881834e-05f, -8.2713711186e-06f, 1.2901835819e-06f,
                                     -1.8582607868e-07f, 2.4896106245e-08f, -3.1207119294e-09f };

    template <size_t numGroups>
    struct SeriesAtTwoPoints
    {
        Pack<numGroups> atY;      // f (y)
        Pack<numGroups> slopeOfH; // (h (x) - h (y)) / (x - y)
    };

    /** f (y) and the slope of h between x and y, by synthetic division of h by (t - y): the
        quotient's coefficients come out one by one, and Horner's rule in x runs along. */
    template <size_t numGroups>
    SeriesAtTwoPoints<numGroups> seriesAtTwoPoints (const Pack<numGroups>& x, const Pack<numGroups>& y) noexcept
    {
        constexpr auto numTerms = std::size (kSeriesOfH);
        Pack<numGroups> quotient (kSeriesOfH[numTerms - 1]);
        auto atX = quotient;

        for (auto index = numTerms - 1; index-- > 0;)
        {
            quotient = Pack<numGroups> (kSeriesOfH[index]) + y * quotient;
            atX = atX * x + quotient;
        }

        // The quotient's constant term; h has none of x^1, so it is y times the last one.
        const auto constant = y * quotient;
        return { y + y * constant, constant + x * atX };
    }

    template <size_t numGroups>
    Pack<numGroups> seriesOfR (const Pack<numGroups>& u) noexcept
    {
        constexpr auto numTerms = std::size (kSeriesOfR);
        Pack<numGroups> sum (kSeriesOfR[numTerms - 1]);

        for (auto index = numTerms - 1; index-- > 0;)
            sum = Pack<numGroups> (kSeriesOfR[index]) + u * sum;

        return sum;
    }

    constexpr float kNaturalLogOfTenOver40 = 0.05756462732f;
} // namespace

void MatchedBellLanes::set (int index, const MatchedBellTerms& terms, float newGainDb) noexcept
{
    jassert (index >= 0 && index < kCapacity);
    const auto lane = (size_t) index;
    omega[lane] = terms.omega;
    quarterOmegaSquared[lane] = terms.quarterOmegaSquared;
    halfOverQ[lane] = terms.halfOverQ;
    phi[lane] = terms.phi;
    overPhi[lane] = terms.overPhi;
    gainDb[lane] = newGainDb;
}

std::array<float, 5> MatchedBellLanes::get (int index) const noexcept
{
    const auto lane = (size_t) index;
    return { values[0][lane], values[1][lane], values[2][lane], values[3][lane], values[4][lane] };
}

void MatchedBellLanes::design (int count) noexcept
{
    jassert (count >= 0 && count <= kCapacity);

    if (count <= 0)
        return;

    // Unused lanes of the last register repeat the first bell, so they hold finite values.
    for (auto lane = (size_t) count; lane % 4 != 0; ++lane)
        set ((int) lane, { omega[0], quarterOmegaSquared[0], halfOverQ[0], phi[0], overPhi[0] }, gainDb[0]);

    static_assert (kCapacity <= 12, "Up to three registers are designed side by side.");

    switch ((count + 3) / 4)
    {
        case 1: return designGroups<1>();
        case 2: return designGroups<2>();
        default: return designGroups<3>();
    }
}

template <size_t numGroups>
void MatchedBellLanes::designGroups() noexcept
{
    using Value = Pack<numGroups>;

    const auto load = [] (const auto& source) { return Value::map ([&] (size_t g) { return Float4::fromRawArray (source.data() + 4 * g); }); };
    const auto omegas = load (omega), quarterOmegasSquared = load (quarterOmegaSquared), halfOverQs = load (halfOverQ);
    const auto phis = load (phi), overPhis = load (overPhi), gains = load (gainDb);

    const Value zero (0.0f), one (1.0f), two (2.0f), four (4.0f);
    const auto cut = lessThan (gains, zero);

    // A = 10^(|gain| / 40): the poles' q is q A, the peak's power G = A^4.
    const auto overA = one + exponentMinusOne (zero - abs (gains) * Value (kNaturalLogOfTenOver40));
    const auto A = one / overA;
    const auto G = (A * A) * (A * A);

    // The poles.
    const auto u = halfOverQs * overA * omegas;
    const auto em = exponentMinusOne (zero - u);
    const auto r = one + em;
    const auto uSquared = u * u;
    const auto series = seriesAtTwoPoints (quarterOmegasSquared, quarterOmegasSquared - uSquared * Value (0.25f));
    const auto s = series.atY;
    const auto phiMinusS = uSquared * Value (0.25f) * (one + series.slopeOfH);
    const auto q4 = four * r * s;
    const auto emSquared = em * em;
    const auto d0 = emSquared + q4;
    const auto a1PlusTwo = q4 - em * two;
    const auto a2MinusOne = em * (two + em);
    const auto fourMinusD1 = q4 - em * (Value (3.0f) + r);
    const auto d1 = four - fourMinusD1;

    // n, from 16 - n^2.
    const auto k = (zero - em) / u;
    const auto kSquared = k * k;
    const auto R = select (lessThan (u, one), seriesOfR (u), (r - kSquared) / uSquared);
    const auto d1MinusW = uSquared * (uSquared * R + r * series.slopeOfH + phis * kSquared * two) * overPhis;
    const auto d1PlusW = d1 * two - d1MinusW;
    const auto sixteenMinusNSquared = fourMinusD1 * (four + d1) - (G - one) * d1MinusW * d1PlusW;
    const auto n = squareRoot (Value (16.0f) - sixteenMinusNSquared);
    const auto fourMinusN = sixteenMinusNSquared / (four + n);

    // b0 - b2, from N1.
    const Value eight (8.0f);
    const auto E = emSquared * (r * eight - q4 * four + (emSquared * two + q4 * four) * overPhis) - r * eight * q4 * phiMinusS * overPhis;
    const auto N1 = G * E - d0 * d0 * two * overPhis;
    const auto mMinusTwo = (d0 - fourMinusN) * Value (0.5f); // b0 + b2 - 2
    const auto spread = squareRoot (max (d0 * (two + mMinusTwo) + N1 * Value (0.25f), zero));

    // The boost.
    const auto b0MinusOne = (mMinusTwo + spread) * Value (0.5f);
    const auto b1PlusTwo = (d0 + fourMinusN) * Value (0.5f);
    const auto b2MinusOne = (mMinusTwo - spread) * Value (0.5f);

    // The cut: 1 / H of the boost, with y = 1 - 1 / b0.
    const auto overB0 = one / (one + b0MinusOne);
    const auto y = b0MinusOne * overB0;
    const auto oneMinusY = one - y;

    const auto b0 = select (cut, oneMinusY, one + b0MinusOne);
    const auto b1 = select (cut, (y * two + a1PlusTwo * oneMinusY) - two, b1PlusTwo - two);
    const auto b2 = select (cut, one + (a2MinusOne * oneMinusY - y), one + b2MinusOne);
    auto a1 = select (cut, (d0 + spread) * overB0 - two, a1PlusTwo - two);
    auto a2 = select (cut, one - spread * overB0, one + a2MinusOne);

    // Poles a few hertz above DC at a high rate lie closer to z = 1 than floats tell apart: the
    // rounded pair stays inside the stability triangle all the same.
    const Value belowOne (0.99999994f), twoUnitsAtOne (2.3841858e-07f); // the float below 1; 2^-22
    a2 = min (a2, belowOne);
    a1 = min (max (a1, (Value (-1.0f) - a2) + twoUnitsAtOne), (one + a2) - twoUnitsAtOne);

    const Value* const results[] = { &b0, &b1, &b2, &a1, &a2 };

    for (size_t index = 0; index < values.size(); ++index)
        for (size_t g = 0; g < numGroups; ++g)
            results[index]->groups[g].copyToRawArray (values[index].data() + 4 * g);
}
