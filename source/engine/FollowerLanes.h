#pragma once

#include "BandSettings.h"
#include "FloatLanes.h"

#include <array>
#include <cstdint>

/** The ten bands' level followers and dynamic offsets side by side, four bands per register
    (bands 0-3, 4-7, 8-9 and two idle lanes). Each lane follows the detector step of `DynamicGain.h`
    with the same operations in the same order; only the logarithm is the lanes' own.
*/
class FollowerLanes
{
public:
    static constexpr int kMaxStep = 8;
    static constexpr int kNumGroups = (kNumBandSlots + 3) / 4;
    static constexpr int kNumLanes = kNumGroups * 4;

    /** Per band and sample, the band's four filter outputs; lanes 2 and 3 hold the detector's. */
    using FilterOutputs = std::array<std::array<lanes::Float4, kMaxStep>, kNumLanes>;

    FollowerLanes();

    /** Envelope and offset back to 0. */
    void clear (int band) noexcept;

    /** The band's values for the coming step. */
    void setBand (int band, float attackCoef, float releaseCoef, float thresholdDb, float rangeDb, bool isDynamic) noexcept;

    /** A resting band (`BandProcessor::isResting`) is cleared and hears silence: its values stay
        at 0, so a group of four resting lanes is left out of `follow` altogether. */
    void setResting (int band, bool isResting) noexcept { resting[(size_t) band] = isResting; }

    /** Runs every follower over the step's detector outputs. */
    void follow (const FilterOutputs& outputs, int numSamples) noexcept;

    float getEnvelope (int band) const noexcept { return envelope[(size_t) band]; }
    float getDynamicGainDb (int band) const noexcept { return dynamicGainDb[(size_t) band]; }

    /** Every band's envelope, and every band's offset, added up lane by lane over the groups: a
        quick test for values that are not finite. */
    lanes::Float4 getEnvelopeLanes() const noexcept { return sumOfGroups (envelope); }
    lanes::Float4 getDynamicGainLanes() const noexcept { return sumOfGroups (dynamicGainDb); }

private:
    static lanes::Float4 sumOfGroups (const std::array<float, kNumLanes>& values) noexcept
    {
        auto sum = lanes::Float4::fromRawArray (values.data());

        for (int group = 1; group < kNumGroups; ++group)
            sum = sum + lanes::Float4::fromRawArray (values.data() + group * 4);

        return sum;
    }

    alignas (16) std::array<float, kNumLanes> envelope {};
    alignas (16) std::array<float, kNumLanes> dynamicGainDb {};
    alignas (16) std::array<float, kNumLanes> attack {};
    alignas (16) std::array<float, kNumLanes> release {};
    alignas (16) std::array<float, kNumLanes> attackRest {};
    alignas (16) std::array<float, kNumLanes> releaseRest {};
    alignas (16) std::array<float, kNumLanes> threshold {};
    alignas (16) std::array<float, kNumLanes> range {};
    alignas (16) std::array<uint32_t, kNumLanes> dynamicMask {};
    std::array<bool, kNumLanes> resting {};
};
