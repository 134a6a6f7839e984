#pragma once

#include "FloatLanes.h"

#include <array>

/** Four second-order filters in the four lanes of one register: a band's main filter for left and
    right in lanes 0 and 1, its detector for left and right in lanes 2 and 3. Each lane computes
    exactly what the framework's `IIR::Filter::processSample` computes (transposed direct form II,
    the same operations in the same order), so the samples are the same, bit for bit.
*/
struct BiquadLanes
{
    using Float4 = lanes::Float4;

    enum Lane
    {
        mainLeft,
        mainRight,
        detectorLeft,
        detectorRight
    };

    /** Sets the normalised coefficients b0, b1, b2, a1, a2 of two lanes. */
    void setCoefficients (int firstLane, const std::array<float, 5>& normalised) noexcept
    {
        for (auto lane : { firstLane, firstLane + 1 })
        {
            b0.set ((size_t) lane, normalised[0]);
            b1.set ((size_t) lane, normalised[1]);
            b2.set ((size_t) lane, normalised[2]);
            a1.set ((size_t) lane, normalised[3]);
            a2.set ((size_t) lane, normalised[4]);
        }
    }

    void clear() noexcept
    {
        state1 = Float4::expand (0.0f);
        state2 = Float4::expand (0.0f);
    }

    Float4 process (Float4 x) noexcept
    {
        const auto y = b0 * x + state1;
        state1 = b1 * x - a1 * y + state2;
        state2 = b2 * x - a2 * y;
        return y;
    }

    Float4 b0 = Float4::expand (1.0f), b1 = Float4::expand (0.0f), b2 = Float4::expand (0.0f);
    Float4 a1 = Float4::expand (0.0f), a2 = Float4::expand (0.0f);
    Float4 state1 = Float4::expand (0.0f), state2 = Float4::expand (0.0f);
};
