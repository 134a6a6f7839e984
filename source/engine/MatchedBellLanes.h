#pragma once

#include "BandSettings.h"

#include <array>
#include <cstddef>

/** What a matched bell takes from its frequency and q alone, worked out once when they change;
    a change of gain (a dynamic bell, at every step) designs it from these. */
struct MatchedBellTerms
{
    float omega = 0.0f;               // the centre in radians per sample
    float quarterOmegaSquared = 0.0f; // omega^2 / 4
    float halfOverQ = 0.5f;           // 1 / (2 q)
    float phi = 0.0f;                 // sin^2 (omega / 2)
    float overPhi = 0.0f;             // 1 / phi
};

/** Matched bells designed side by side in single precision, four to a register and the registers
    interleaved, so that every band's chain of exponentials, series and roots overlaps the others'.
    Each value is that of the closed form in double precision to within about a unit in the last
    place, down to a few hertz above DC at every supported rate (MatchedBellLanes.cpp says how),
    and a bell's values do not depend on which bells are designed beside it.
*/
class MatchedBellLanes
{
public:
    static constexpr int kCapacity = (kNumBandSlots + 3) / 4 * 4;

    void set (int index, const MatchedBellTerms& terms, float gainDb) noexcept;

    /** Designs bells 0 to `count` - 1. */
    void design (int count) noexcept;

    /** b0, b1, b2, a1, a2 (a0 is 1) of a bell that `design` worked out. */
    std::array<float, 5> get (int index) const noexcept;

private:
    template <std::size_t numGroups>
    void designGroups() noexcept;

    alignas (16) std::array<float, kCapacity> omega {}, quarterOmegaSquared {}, halfOverQ {}, phi {}, overPhi {}, gainDb {};
    alignas (16) std::array<std::array<float, kCapacity>, 5> values {};
};
