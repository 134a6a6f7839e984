#include "FollowerLanes.h"

#include "DynamicGain.h"

using lanes::Float4;

FollowerLanes::FollowerLanes()
{
    // Idle lanes hear silence and stay at rest; a coefficient of 1 keeps them there.
    attack.fill (1.0f);
    release.fill (1.0f);
    resting.fill (true);
}

void FollowerLanes::clear (int band) noexcept
{
    envelope[(size_t) band] = 0.0f;
    dynamicGainDb[(size_t) band] = 0.0f;
}

void FollowerLanes::setBand (int band, float attackCoef, float releaseCoef, float thresholdDb, float rangeDb, bool isDynamic) noexcept
{
    const auto lane = (size_t) band;
    const auto dynamic = isDynamic ? 0xffffffffu : 0u;

    // Mostly nothing changed; writing single lanes anyway would make the registers that read
    // them wait for the stores.
    if (attack[lane] == attackCoef && release[lane] == releaseCoef && threshold[lane] == thresholdDb
        && range[lane] == rangeDb && dynamicMask[lane] == dynamic)
        return;

    attack[lane] = attackCoef;
    release[lane] = releaseCoef;
    attackRest[lane] = 1 - attackCoef;
    releaseRest[lane] = 1 - releaseCoef;
    threshold[lane] = thresholdDb;
    range[lane] = rangeDb;
    dynamicMask[lane] = dynamic;
}

/*  The plain form, per band and sample (DynamicGain.h):

        level = (|sL| + |sR|) * 0.5
        envelope = level > envelope ? attack * envelope + (1 - attack) * level
                                    : release * envelope + (1 - release) * level
        target = isDynamic ? dynamicAmount (levelToDb (envelope) - threshold) * range : 0
        offset = offset > target ? attack * offset + (1 - attack) * target
                                 : release * offset + (1 - release) * target

    Here it runs in three passes, so that only the two short recursions go sample after sample
    (the groups' chains side by side) and the long way from envelope to target (a logarithm, two
    divisions) overlaps across the whole step.
*/
void FollowerLanes::follow (const FilterOutputs& outputs, int numSamples) noexcept
{
    const auto load = [] (const auto& values, int group) { return Float4::fromRawArray (values.data() + group * 4); };
    const auto anyOf = [] (const auto* lane) { return lane[0] || lane[1] || lane[2] || lane[3]; };

    // A group whose four lanes rest is left alone: its values are 0 and stay 0. A group of static
    // bands whose offsets have all come to rest at 0 keeps them there exactly, so it needs no
    // targets either. (Fixed loops over the groups, skipping, keep the groups' values in registers.)
    bool works[kNumGroups], needsTargets[kNumGroups], offsetsAtRest[kNumGroups];
    auto anyWorks = false;

    for (int group = 0; group < kNumGroups; ++group)
    {
        const auto* lane = resting.data() + group * 4;
        const auto* offset = dynamicGainDb.data() + group * 4;
        works[group] = ! (lane[0] && lane[1] && lane[2] && lane[3]);
        needsTargets[group] = works[group] && anyOf (dynamicMask.data() + group * 4);
        offsetsAtRest[group] = ! works[group] || (! needsTargets[group] && offset[0] == 0.0f && offset[1] == 0.0f && offset[2] == 0.0f && offset[3] == 0.0f);
        anyWorks = anyWorks || works[group];
    }

    if (! anyWorks)
        return;

    Float4 envelopes[kMaxStep][kNumGroups], targets[kMaxStep][kNumGroups];
    Float4 releaseC[kNumGroups], releaseR[kNumGroups], coefficientDifference[kNumGroups], restDifference[kNumGroups];
    Float4 env[kNumGroups], offsets[kNumGroups];

    for (int group = 0; group < kNumGroups; ++group)
    {
        releaseC[group] = load (release, group);
        releaseR[group] = load (releaseRest, group);
        coefficientDifference[group] = lanes::bitDifference (load (attack, group), releaseC[group]);
        restDifference[group] = lanes::bitDifference (load (attackRest, group), releaseR[group]);
        env[group] = load (envelope, group);
        offsets[group] = load (dynamicGainDb, group);
    }

    const auto follow = [&] (Float4 current, Float4 towards, lanes::Mask4 useAttack, int group) {
        return lanes::selectByDifference (useAttack, releaseC[group], coefficientDifference[group]) * current
             + lanes::selectByDifference (useAttack, releaseR[group], restDifference[group]) * towards;
    };

    for (int i = 0; i < numSamples; ++i)
    {
        for (int group = 0; group < kNumGroups; ++group)
        {
            if (! works[group])
                continue;

            const auto first = (size_t) group * 4;
            const auto atSample = (size_t) i;
            Float4 sL, sR;
            lanes::transposeUpperLanes (outputs[first][atSample], outputs[first + 1][atSample], outputs[first + 2][atSample], outputs[first + 3][atSample], sL, sR);
            const auto level = (Float4::abs (sL) + Float4::abs (sR)) * 0.5f;

            env[group] = follow (env[group], level, Float4::greaterThan (level, env[group]), group);
            envelopes[i][group] = env[group];
        }
    }

    const auto zero = Float4::expand (0.0f);

    for (int group = 0; group < kNumGroups; ++group)
    {
        if (offsetsAtRest[group])
            continue;

        if (! needsTargets[group])
        {
            for (int i = 0; i < numSamples; ++i)
                targets[i][group] = zero;

            continue;
        }

        const auto isDynamic = lanes::Mask4::fromRawArray (dynamicMask.data() + group * 4);
        const auto one = Float4::expand (1.0f);
        const auto floorDb = Float4::expand (kDetectorFloorDb);
        const auto fullRangeDb = Float4::expand (kDynamicFullRangeDb);
        const auto thresholdDb = load (threshold, group), rangeDb = load (range, group);

        // Fewer steps than the plain form's, the same values: the envelope is never negative, and
        // at 0 (or a denormal, read as 0) the logarithm's value lies far below the floor, as -72
        // does; the clamps of the amount at 0 and 1 are max and min; static lanes are masked to +0.
        for (int i = 0; i < numSamples; ++i)
        {
            const auto levelDb = Float4::max (lanes::naturalLog (envelopes[i][group]) * kDecibelsPerNeper, floorDb);
            const auto amount = Float4::max (Float4::min (lanes::divide (levelDb - thresholdDb, fullRangeDb), one), zero);
            targets[i][group] = (amount * rangeDb) & isDynamic;
        }
    }

    for (int i = 0; i < numSamples; ++i)
    {
        for (int group = 0; group < kNumGroups; ++group)
        {
            if (offsetsAtRest[group])
                continue;

            const auto target = targets[i][group];
            offsets[group] = follow (offsets[group], target, Float4::greaterThan (offsets[group], target), group);
        }
    }

    for (int group = 0; group < kNumGroups; ++group)
    {
        if (! works[group])
            continue;

        env[group].copyToRawArray (envelope.data() + group * 4);
        offsets[group].copyToRawArray (dynamicGainDb.data() + group * 4);
    }
}
