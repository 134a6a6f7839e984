#pragma once

#include "BandSettings.h"

#include <algorithm>
#include <cmath>

/** The level follower of a band's detector and the gain offset it drives. The per-sample pieces
    are inline: they run for ten bands at every sample.
*/

constexpr float kDynamicFullRangeDb = 18.0f;
constexpr float kDecibelsPerNeper = 8.685889638065036f; // 20 / ln (10)

/** One-pole coefficient for a time in ms: exp (-1 / samples), never faster than one sample. */
float envelopeCoefficient (double sampleRate, float timeMs) noexcept;

/** 20 log10 (x), never below the detector floor of -72 dB (and -72 for 0, negative or NaN).
    Worked out from the natural logarithm, which the maths libraries compute several times faster
    than log10 for floats; the two agree to within a few units in the last place.
*/
inline float levelToDb (float level) noexcept
{
    return level > 0.0f ? std::max (kDecibelsPerNeper * std::log (level), kDetectorFloorDb) : kDetectorFloorDb;
}

/** Share of the range applied at a level this far above the threshold: 0 at or below it,
    rising linearly to 1 at 18 dB above it.
*/
inline float dynamicAmount (float overDb) noexcept
{
    return overDb > 0.0f ? std::min (1.0f, overDb / kDynamicFullRangeDb) : 0.0f;
}
