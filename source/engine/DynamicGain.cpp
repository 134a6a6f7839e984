#include "DynamicGain.h"

#include "BandSettings.h"

#include <algorithm>
#include <cmath>

float envelopeCoefficient (double sampleRate, float timeMs) noexcept
{
    const auto samples = std::max (timeMs, 0.1f) * static_cast<float> (sampleRate) * 0.001f;
    return std::exp (-1.0f / std::max (1.0f, samples));
}

float levelToDb (float level) noexcept
{
    return level > 0.0f ? std::max (20.0f * std::log10 (level), kDetectorFloorDb) : kDetectorFloorDb;
}

float dynamicAmount (float overDb) noexcept
{
    return overDb > 0.0f ? std::min (1.0f, overDb / kDynamicFullRangeDb) : 0.0f;
}
