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

    /** Normalised coefficients b0, b1, b2, a1, a2, shared by the left and right lanes. */
    using Coefficients = std::array<float, 5>;

    void clear() noexcept
    {
        state1 = Float4::expand (0.0f);
        state2 = Float4::expand (0.0f);
    }

    /** The filters in registers for the length of a step. */
    struct Running
    {
        Float4 process (Float4 x) noexcept
        {
            const auto y = b0 * x + state1;
            state1 = b1 * x - a1 * y + state2;
            state2 = b2 * x - a2 * y;
            return y;
        }

        Float4 b0, b1, b2, a1, a2, state1, state2;
    };

    Running start() const noexcept
    {
        // Built in registers: writing single lanes to memory and reading them back as one
        // register would stall on every step that brought new coefficients.
        const auto pair = [this] (size_t index) { return lanes::fromPairs (main[index], detector[index]); };
        return { pair (0), pair (1), pair (2), pair (3), pair (4), state1, state2 };
    }

    void keep (const Running& running) noexcept
    {
        state1 = running.state1;
        state2 = running.state2;
    }

    // Identities until the first design.
    Coefficients main { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f }, detector { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    Float4 state1 = Float4::expand (0.0f), state2 = Float4::expand (0.0f);
};
