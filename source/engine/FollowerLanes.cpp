#include "FollowerLanes.h"

#include "DynamicGain.h"

using lanes::Float4;

FollowerLanes::FollowerLanes()
{
    // Idle lanes hear silence and stay at rest; a coefficient of 1 keeps them there.
    attack.fill (1.0f);
    release.fill (1.0f);
}

void FollowerLanes::clear (int band) noexcept
{
    envelope[(size_t) band] = 0.0f;
    dynamicGainDb[(size_t) band] = 0.0f;
}

void FollowerLanes::setBand (int band, float attackCoef, float releaseCoef, float thresholdDb, float rangeDb, bool isDynamic) noexcept
{
    const auto lane = (size_t) band;
    attack[lane] = attackCoef;
    release[lane] = releaseCoef;
    attackRest[lane] = 1 - attackCoef;
    releaseRest[lane] = 1 - releaseCoef;
    threshold[lane] = thresholdDb;
    range[lane] = rangeDb;
    dynamicMask[lane] = isDynamic ? 0xffffffffu : 0u;
}

void FollowerLanes::follow (const FilterOutputs& outputs, int numSamples) noexcept
{
    for (int group = 0; group < kNumGroups; ++group)
    {
        const auto* mask = dynamicMask.data() + group * 4;

        if ((mask[0] | mask[1] | mask[2] | mask[3]) != 0)
            followGroup<true> (outputs, group, numSamples);
        else
            followGroup<false> (outputs, group, numSamples);
    }
}

/*  The plain form, per band and sample (DynamicGain.h):

        level = (|sL| + |sR|) * 0.5
        envelope = level > envelope ? attack * envelope + (1 - attack) * level
                                    : release * envelope + (1 - release) * level
        target = isDynamic ? dynamicAmount (levelToDb (envelope) - threshold) * range : 0
        offset = offset > target ? attack * offset + (1 - attack) * target
                                 : release * offset + (1 - release) * target
*/
template <bool anyDynamic>
void FollowerLanes::followGroup (const FilterOutputs& outputs, int group, int numSamples) noexcept
{
    const auto first = (size_t) group * 4;
    const auto load = [first] (const auto& values) { return Float4::fromRawArray (values.data() + first); };

    auto env = load (envelope);
    auto offset = load (dynamicGainDb);
    const auto attackC = load (attack), releaseC = load (release);
    const auto attackR = load (attackRest), releaseR = load (releaseRest);
    const auto thresholdDb = load (threshold), rangeDb = load (range);
    const auto isDynamic = lanes::Mask4::fromRawArray (dynamicMask.data() + first);

    const auto zero = Float4::expand (0.0f);
    const auto one = Float4::expand (1.0f);
    const auto floorDb = Float4::expand (kDetectorFloorDb);
    const auto fullRangeDb = Float4::expand (kDynamicFullRangeDb);

    for (int i = 0; i < numSamples; ++i)
    {
        Float4 sL, sR;
        lanes::transposeUpperLanes (outputs[first][(size_t) i], outputs[first + 1][(size_t) i], outputs[first + 2][(size_t) i], outputs[first + 3][(size_t) i], sL, sR);
        const auto level = (Float4::abs (sL) + Float4::abs (sR)) * 0.5f;

        const auto rising = Float4::greaterThan (level, env);
        env = lanes::select (rising, attackC, releaseC) * env + lanes::select (rising, attackR, releaseR) * level;

        auto target = zero;

        if constexpr (anyDynamic)
        {
            const auto levelDb = lanes::select (Float4::greaterThan (env, zero),
                                                Float4::max (lanes::naturalLog (env) * kDecibelsPerNeper, floorDb),
                                                floorDb);
            const auto overDb = levelDb - thresholdDb;
            const auto amount = lanes::select (Float4::greaterThan (overDb, zero), Float4::min (lanes::divide (overDb, fullRangeDb), one), zero);
            target = lanes::select (isDynamic, amount * rangeDb, zero);
        }

        const auto falling = Float4::greaterThan (offset, target);
        offset = lanes::select (falling, attackC, releaseC) * offset + lanes::select (falling, attackR, releaseR) * target;
    }

    env.copyToRawArray (envelope.data() + first);
    offset.copyToRawArray (dynamicGainDb.data() + first);
}
