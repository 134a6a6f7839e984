#pragma once

#include <array>

/** The steepness of a High-pass or Low-pass band: one second-order section (today's filter) or a
    cascade of two to four with Butterworth Qs. The other types have no slope and ignore it.
*/
enum class PassSlope : int
{
    db12 = 0,
    db24 = 1,
    db36 = 2,
    db48 = 3
};

constexpr int kNumPassSlopes = 4;
constexpr int kMaxPassSections = 4;

inline constexpr std::array<const char*, kNumPassSlopes> kPassSlopeNames { "12 dB/oct", "24 dB/oct", "36 dB/oct", "48 dB/oct" };

/** Any number but 1 to 3 reads as 12 dB/oct. */
constexpr PassSlope passSlopeFromInt (int slope) noexcept
{
    return slope >= 1 && slope < kNumPassSlopes ? static_cast<PassSlope> (slope) : PassSlope::db12;
}

/** 1 to 4: the second-order sections of the cascade. */
constexpr int getNumPassSections (PassSlope slope) noexcept
{
    return static_cast<int> (passSlopeFromInt (static_cast<int> (slope))) + 1;
}

/** The Q of one section of the cascade (section 0 first) for a band's Q.

    The sections take the Butterworth Qs of the slope's order, 1 / (2 cos ((2k - 1) pi / 4N)) for
    k = 1 .. N, sorted from the lowest up. The band's Q shapes the corner as it does on one section,
    where 0.7071 is Butterworth: the section with the lowest Butterworth Q (section 0) takes its Q
    times bandQ / 0.7071, the others keep theirs. At Q 0.7071 the cascade is exactly Butterworth;
    above it the corner rises into a resonance, below it the knee softens. One section takes the
    band's Q as it is.
*/
float getPassSectionQ (PassSlope slope, int section, float bandQ) noexcept;
