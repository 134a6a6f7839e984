#pragma once

#include "BandDesignCache.h"
#include "BandSettings.h"
#include "BiquadLanes.h"

#include <array>

/** The main coefficients of every band whose gain alone moved this step, worked out four bands
    at a time. Dynamic bands move their gain at nearly every step, and one band's design is a
    chain of square roots and divisions that four lanes take as cheaply as one. Classic bands
    follow `BandDesignCache::makeFromGainTerms` and `normaliseCoefficients` operation for
    operation, analog-matched bells are `MatchedBellLanes` itself, so the values are those of a
    band designed alone, bit for bit.
*/
class GainDesignLanes
{
public:
    static constexpr int kCapacity = (kNumBandSlots + 3) / 4 * 4;

    /** Queues a band; `destination` receives its normalised coefficients in `run`. */
    void add (const BandDesignCache::GainTerms& terms, float gainDb, BiquadLanes::Coefficients& destination) noexcept;

    /** Designs everything queued and empties the queue. */
    void run() noexcept;

private:
    void addMatchedBell (const MatchedBellTerms& terms, float gainDb, BiquadLanes::Coefficients& destination) noexcept;
    void runGroup (int first) noexcept;

    alignas (16) std::array<float, kCapacity> gainFactor {}, sinOmega {}, cosOmega {}, peakAlpha {}, peakC2 {}, designQ {};
    alignas (16) std::array<uint32_t, kCapacity> isBell {}, isLowShelf {};
    std::array<BiquadLanes::Coefficients*, kCapacity> destinations {};
    int count = 0;

    // The analog-matched bells, queued apart: their lanes share nothing with the classic ones.
    MatchedBellLanes matchedBells;
    std::array<BiquadLanes::Coefficients*, kCapacity> matchedDestinations {};
    int matchedCount = 0;

    static_assert (kCapacity <= MatchedBellLanes::kCapacity);
};
