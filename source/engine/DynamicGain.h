#pragma once

/** The level follower of a band's detector and the gain offset it drives. */

/** One-pole coefficient for a time in ms: exp (-1 / samples), never faster than one sample. */
float envelopeCoefficient (double sampleRate, float timeMs) noexcept;

/** 20 log10 (x), never below the detector floor of -72 dB (and -72 for 0, negative or NaN). */
float levelToDb (float level) noexcept;

/** Share of the range applied at a level this far above the threshold: 0 at or below it,
    rising linearly to 1 at 18 dB above it.
*/
float dynamicAmount (float overDb) noexcept;

constexpr float kDynamicFullRangeDb = 18.0f;
