#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstdint>

/** Four floats worked on side by side: the framework's SIMD register (SSE2 on x86-64, NEON on
    ARM), plus the few operations it lacks. Everything platform-specific in the engine is in this
    file; the rest is written with the register's operators, which apply the scalar operation to
    each lane, so lane code can be read against the plain form line by line.
*/
#if defined(__SSE2__) // juce_dsp defines it on every x86-64 build
 #define TALEQ_LANES_SSE2 1
#elif defined(__ARM_NEON) || defined(__ARM_NEON__) || defined(_M_ARM64) || defined(_M_ARM)
 #define TALEQ_LANES_NEON 1
#else
 #error "The engine's lanes need SSE2 or NEON."
#endif

namespace lanes
{
    using Float4 = juce::dsp::SIMDRegister<float>;
    using Mask4 = Float4::vMaskType;

    static_assert (Float4::size() == 4, "The engine lays out four values per register.");

    inline Float4 broadcast (float value) noexcept { return Float4::expand (value); }

    /** Four floats from memory of any alignment (the register's own load wants 16 bytes). */
    inline Float4 loadUnaligned (const float* source) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_loadu_ps (source) };
#else
        return { vld1q_f32 (source) };
#endif
    }

    inline void storeUnaligned (float* destination, Float4 v) noexcept
    {
#if TALEQ_LANES_SSE2
        _mm_storeu_ps (destination, v.value);
#else
        vst1q_f32 (destination, v.value);
#endif
    }

    /** Four frames { a_i, b_i, a_i, b_i } from four samples of each side. */
    inline void framesFromSides (Float4 a, Float4 b, Float4* frames) noexcept
    {
#if TALEQ_LANES_SSE2
        const auto low = _mm_unpacklo_ps (a.value, b.value); // a0 b0 a1 b1
        const auto high = _mm_unpackhi_ps (a.value, b.value);
        frames[0] = { _mm_movelh_ps (low, low) };
        frames[1] = { _mm_movehl_ps (low, low) };
        frames[2] = { _mm_movelh_ps (high, high) };
        frames[3] = { _mm_movehl_ps (high, high) };
#else
        const auto zipped = vzipq_f32 (a.value, b.value);
        frames[0] = { vcombine_f32 (vget_low_f32 (zipped.val[0]), vget_low_f32 (zipped.val[0])) };
        frames[1] = { vcombine_f32 (vget_high_f32 (zipped.val[0]), vget_high_f32 (zipped.val[0])) };
        frames[2] = { vcombine_f32 (vget_low_f32 (zipped.val[1]), vget_low_f32 (zipped.val[1])) };
        frames[3] = { vcombine_f32 (vget_high_f32 (zipped.val[1]), vget_high_f32 (zipped.val[1])) };
#endif
    }

    /** Lanes 0 and 1 of four frames as the two sides: first = { f0[0], f1[0], f2[0], f3[0] },
        second likewise with lane 1. */
    inline void sidesFromFrames (const Float4* frames, Float4& first, Float4& second) noexcept
    {
#if TALEQ_LANES_SSE2
        const auto t0 = _mm_unpacklo_ps (frames[0].value, frames[1].value); // f0[0] f1[0] f0[1] f1[1]
        const auto t1 = _mm_unpacklo_ps (frames[2].value, frames[3].value);
        first = { _mm_movelh_ps (t0, t1) };
        second = { _mm_movehl_ps (t1, t0) };
#else
        const auto t0 = vzipq_f32 (frames[0].value, frames[1].value).val[0];
        const auto t1 = vzipq_f32 (frames[2].value, frames[3].value).val[0];
        first = { vcombine_f32 (vget_low_f32 (t0), vget_low_f32 (t1)) };
        second = { vcombine_f32 (vget_high_f32 (t0), vget_high_f32 (t1)) };
#endif
    }

    /** { low, low, high, high } */
    inline Float4 fromPairs (float low, float high) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_setr_ps (low, low, high, high) };
#else
        return { vcombine_f32 (vdup_n_f32 (low), vdup_n_f32 (high)) };
#endif
    }

    /** ifTrue where the mask is set, ifFalse elsewhere. */
    inline Float4 select (Mask4 mask, Float4 ifTrue, Float4 ifFalse) noexcept
    {
#if TALEQ_LANES_SSE2
        const auto m = _mm_castsi128_ps (mask.value);
        return { _mm_or_ps (_mm_and_ps (m, ifTrue.value), _mm_andnot_ps (m, ifFalse.value)) };
#else
        return { vbslq_f32 (mask.value, ifTrue.value, ifFalse.value) };
#endif
    }

    inline Float4 divide (Float4 a, Float4 b) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_div_ps (a.value, b.value) };
#elif defined(__aarch64__) || defined(_M_ARM64)
        return { vdivq_f32 (a.value, b.value) };
#else
        Float4 result;
        for (size_t i = 0; i < 4; ++i)
            result.set (i, a.get (i) / b.get (i));
        return result;
#endif
    }

    /** The bits in which a and b differ. Given it, `selectByDifference` picks a or b in two
    operations instead of the three of `select`. */
    inline Float4 bitDifference (Float4 a, Float4 b) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_xor_ps (a.value, b.value) };
#else
        return { vreinterpretq_f32_u32 (veorq_u32 (vreinterpretq_u32_f32 (a.value), vreinterpretq_u32_f32 (b.value))) };
#endif
    }

    /** a where the mask is set, b elsewhere, from b and `bitDifference` (a, b). */
    inline Float4 selectByDifference (Mask4 mask, Float4 b, Float4 difference) noexcept
    {
        return bitDifference (b, difference & mask);
    }

    /** Correctly rounded, as std::sqrt. */
    inline Float4 squareRoot (Float4 a) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_sqrt_ps (a.value) };
#elif defined(__aarch64__) || defined(_M_ARM64)
        return { vsqrtq_f32 (a.value) };
#else
        Float4 result;
        for (size_t i = 0; i < 4; ++i)
            result.set (i, std::sqrt (a.get (i)));
        return result;
#endif
    }

    /** { v0, v1, v0, v1 } */
    inline Float4 duplicateFirstPair (Float4 v) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_movelh_ps (v.value, v.value) };
#else
        return { vcombine_f32 (vget_low_f32 (v.value), vget_low_f32 (v.value)) };
#endif
    }

    /** { a0, a1, b0, b1 } */
    inline Float4 lowerPairs (Float4 a, Float4 b) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_movelh_ps (a.value, b.value) };
#else
        return { vcombine_f32 (vget_low_f32 (a.value), vget_low_f32 (b.value)) };
#endif
    }

    /** { v2, v3, v0, v1 } */
    inline Float4 swapPairs (Float4 v) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_shuffle_ps (v.value, v.value, _MM_SHUFFLE (1, 0, 3, 2)) };
#else
        return { vextq_f32 (v.value, v.value, 2) };
#endif
    }

    /** { v0, v0, v0, v0 } */
    inline Float4 broadcastFirst (Float4 v) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_shuffle_ps (v.value, v.value, 0) };
#else
        return { vdupq_n_f32 (vgetq_lane_f32 (v.value, 0)) };
#endif
    }

    /** { v1, v0, v3, v2 } */
    inline Float4 swapNeighbours (Float4 v) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_shuffle_ps (v.value, v.value, _MM_SHUFFLE (2, 3, 0, 1)) };
#else
        return { vrev64q_f32 (v.value) };
#endif
    }

    /** { v1, v1, v1, v1 } */
    inline Float4 broadcastSecond (Float4 v) noexcept
    {
#if TALEQ_LANES_SSE2
        return { _mm_shuffle_ps (v.value, v.value, _MM_SHUFFLE (1, 1, 1, 1)) };
#else
        return { vdupq_n_f32 (vgetq_lane_f32 (v.value, 1)) };
#endif
    }

    /** { a0, b1, a2, b3 } */
    inline Float4 evenFromFirstOddFromSecond (Float4 a, Float4 b) noexcept
    {
        alignas (16) static constexpr uint32_t evenLanes[4] = { 0xffffffffu, 0u, 0xffffffffu, 0u };
        return select (Mask4::fromRawArray (evenLanes), a, b);
    }

    /** Lanes 2 and 3 of four registers, transposed: third = { r0[2], r1[2], r2[2], r3[2] }, fourth
    likewise with lane 3. Turns four bands' filter outputs into one register per filter.
*/
    inline void transposeUpperLanes (Float4 r0, Float4 r1, Float4 r2, Float4 r3, Float4& third, Float4& fourth) noexcept
    {
#if TALEQ_LANES_SSE2
        const auto t0 = _mm_unpackhi_ps (r0.value, r1.value); // r0[2] r1[2] r0[3] r1[3]
        const auto t1 = _mm_unpackhi_ps (r2.value, r3.value);
        third = { _mm_movelh_ps (t0, t1) };
        fourth = { _mm_movehl_ps (t1, t0) };
#else
        const auto t0 = vzipq_f32 (r0.value, r1.value).val[1];
        const auto t1 = vzipq_f32 (r2.value, r3.value).val[1];
        third = { vcombine_f32 (vget_low_f32 (t0), vget_low_f32 (t1)) };
        fourth = { vcombine_f32 (vget_high_f32 (t0), vget_high_f32 (t1)) };
#endif
    }

    /** The natural logarithm of positive normal floats (other lanes give meaningless values, so the
    caller masks them). The reduction and polynomial are those of the classic fdlibm logf, whose
    error stays below one unit in the last place; the tests check it against the double-precision
    logarithm.
*/
    inline Float4 naturalLog (Float4 x) noexcept
    {
#if TALEQ_LANES_SSE2
        const auto bits = _mm_castps_si128 (x.value);
        const auto mantissa = _mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff));
        // Mantissas above sqrt (2) are halved (exponent one up) so that f stays within +-0.29.
        const auto halve = _mm_and_si128 (_mm_add_epi32 (mantissa, _mm_set1_epi32 (0x004afb20)), _mm_set1_epi32 (0x00800000));
        const auto exponent = _mm_add_epi32 (_mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (127)), _mm_srli_epi32 (halve, 23));
        const Float4 reduced { _mm_castsi128_ps (_mm_or_si128 (mantissa, _mm_xor_si128 (halve, _mm_set1_epi32 (0x3f800000)))) };
        const Float4 k { _mm_cvtepi32_ps (exponent) };
#else
        const auto bits = vreinterpretq_s32_f32 (x.value);
        const auto mantissa = vandq_s32 (bits, vdupq_n_s32 (0x007fffff));
        const auto halve = vandq_s32 (vaddq_s32 (mantissa, vdupq_n_s32 (0x004afb20)), vdupq_n_s32 (0x00800000));
        const auto exponent = vaddq_s32 (vsubq_s32 (vshrq_n_s32 (bits, 23), vdupq_n_s32 (127)), vshrq_n_s32 (halve, 23));
        const Float4 reduced { vreinterpretq_f32_s32 (vorrq_s32 (mantissa, veorq_s32 (halve, vdupq_n_s32 (0x3f800000)))) };
        const Float4 k { vcvtq_f32_s32 (exponent) };
#endif

        const auto f = reduced - 1.0f;
        const auto s = divide (f, f + 2.0f);
        const auto z = s * s;
        const auto w = z * z;
        const auto t1 = w * (broadcast (4.0000000596e-01f) + w * (broadcast (2.2222198546e-01f) + w * 1.5313838422e-01f));
        const auto t2 = z * (broadcast (6.6666668653e-01f) + w * (broadcast (2.8571429849e-01f) + w * (broadcast (1.8183572590e-01f) + w * 1.4798198640e-01f)));
        const auto r = t2 + t1;
        const auto halfFSquared = f * f * 0.5f;

        constexpr auto ln2High = 6.9313812256e-01f;
        constexpr auto ln2Low = 9.0580006145e-06f;
        return k * ln2High - ((halfFSquared - (s * (halfFSquared + r) + k * ln2Low)) - f);
    }

    /** 2^k for whole numbers k from -126 to 127, held as floats. */
    inline Float4 powerOfTwo (Float4 k) noexcept
    {
#if TALEQ_LANES_SSE2
        const auto exponent = _mm_add_epi32 (_mm_cvttps_epi32 (k.value), _mm_set1_epi32 (127));
        return { _mm_castsi128_ps (_mm_slli_epi32 (exponent, 23)) };
#else
        const auto exponent = vaddq_s32 (vcvtq_s32_f32 (k.value), vdupq_n_s32 (127));
        return { vreinterpretq_f32_s32 (vshlq_n_s32 (exponent, 23)) };
#endif
    }

    /** e^x - 1 for x from -87 to 88, within two units in the last place (the tests check it
    against the double-precision function). Small x keep their relative precision, which is
    what the designs built on it need: 1 - e^(-x) of a pole a few hertz above DC.
*/
    inline Float4 exponentMinusOne (Float4 x) noexcept
    {
        // x = k ln 2 + f with |f| <= ln 2 / 2, and e^x - 1 = 2^k (e^f - 1) + (2^k - 1): for k = 0
        // only the polynomial is left. Adding and taking away 1.5 x 2^23 rounds to a whole number.
        constexpr auto roundingShift = 12582912.0f;
        constexpr auto ln2High = 6.9314575195e-01f; // few enough bits that k ln2High is exact
        constexpr auto ln2Low = 1.4286067653e-06f;
        const auto k = (x * 1.4426950409f + roundingShift) - roundingShift;
        const auto f = (x - k * ln2High) - k * ln2Low;

        // The Taylor series of e^f - 1 to f^7: the first term left out is below 2e-8 of the result.
        const auto tail = broadcast (1.0f / 2.0f) + f * (broadcast (1.0f / 6.0f) + f * (broadcast (1.0f / 24.0f) + f * (broadcast (1.0f / 120.0f) + f * (broadcast (1.0f / 720.0f) + f * (1.0f / 5040.0f)))));
        const auto expMinusOneOfF = f + f * f * tail;
        const auto scale = powerOfTwo (k);
        return scale * expMinusOneOfF + (scale - 1.0f);
    }
} // namespace lanes
