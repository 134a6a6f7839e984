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

    /** Call after writing `main` or `detector` (or handing `main` to be written before the next
        `start`), so the registers are built again. */
    void coefficientsChanged() noexcept { registersStale = true; }

    Running start() noexcept
    {
        // Built in registers: writing single lanes to memory and reading them back as one
        // register would stall on every step that brought new coefficients. Kept between steps,
        // since most steps bring none.
        if (registersStale)
        {
            for (size_t index = 0; index < registers.size(); ++index)
                registers[index] = lanes::fromPairs (main[index], detector[index]);

            registersStale = false;
        }

        return { registers[0], registers[1], registers[2], registers[3], registers[4], state1, state2 };
    }

    void keep (const Running& running) noexcept
    {
        state1 = running.state1;
        state2 = running.state2;
    }

    // Identities until the first design.
    Coefficients main { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f }, detector { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    Float4 state1 = Float4::expand (0.0f), state2 = Float4::expand (0.0f);

private:
    std::array<Float4, 5> registers {};
    bool registersStale = true;
};
