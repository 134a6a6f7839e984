/*
 * Turns an envelope time into a per-sample one-pole smoothing coefficient.
 */
#include "DynamicGain.h"

float envelopeCoefficient (double sampleRate, float timeMs) noexcept
{
    const auto samples = std::max (timeMs, 0.1f) * static_cast<float> (sampleRate) * 0.001f;
    return std::exp (-1.0f / std::max (1.0f, samples));
}
