#include "BandProcessor.h"

#include "DynamicGain.h"

#include <algorithm>
#include <cmath>

// The framework's per-sample filter call is small but sits in a template that the compiler would
// otherwise call out of line from the long filter pass.
#if defined(__GNUC__)
#define TALEQ_INLINE_CALLS __attribute__ ((flatten))
#else
#define TALEQ_INLINE_CALLS
#endif

namespace
{
// Filters start as second-order identities, so their state is sized once here and the audio
// thread never has to resize it when real coefficients arrive.
juce::dsp::IIR::Coefficients<float>::Ptr makeIdentityBiquad()
{
    return new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
}

constexpr float kBelowMargin = 0.999f; // about -0.009 dB
constexpr float kAboveMargin = 1.001f;
} // namespace

BandProcessor::BandProcessor()
    : mainFilters { Filter (makeIdentityBiquad()), Filter (makeIdentityBiquad()) }, detectorFilters { Filter (makeIdentityBiquad()), Filter (makeIdentityBiquad()) }
{
}

void BandProcessor::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    designCache.setSampleRate (newSampleRate);
    attackCoefTime = releaseCoefTime = -1.0f;

    active.reset ((int) std::floor (newSampleRate * 0.02));

    for (auto* value : { &frequency, &gain, &q, &threshold, &range, &attack, &release })
        value->reset ((int) std::floor (newSampleRate * 0.03));
}

void BandProcessor::reset (const BandSettings& published) noexcept
{
    clearState();

    active.setCurrentAndTargetValue (published.active ? 1.0f : 0.0f);
    frequency.setCurrentAndTargetValue (published.frequency);
    gain.setCurrentAndTargetValue (published.gain);
    q.setCurrentAndTargetValue (published.q);
    threshold.setCurrentAndTargetValue (published.threshold);
    range.setCurrentAndTargetValue (published.range);
    attack.setCurrentAndTargetValue (published.attack);
    release.setCurrentAndTargetValue (published.release);

    designCache.invalidate();
    updateCoefficients (published.type, false);
}

void BandProcessor::setTargets (const BandSettings& published) noexcept
{
    active.setTargetValue (published.active ? 1.0f : 0.0f);
    frequency.setTargetValue (published.frequency);
    gain.setTargetValue (published.gain);
    q.setTargetValue (published.q);
    threshold.setTargetValue (published.threshold);
    range.setTargetValue (published.range);
    attack.setTargetValue (published.attack);
    release.setTargetValue (published.release);
}

void BandProcessor::clearState() noexcept
{
    for (auto& filter : mainFilters)
        filter.reset();

    for (auto& filter : detectorFilters)
        filter.reset();

    envelope = 0.0f;
    dynamicGainDb = 0.0f;
}

//==============================================================================
void BandProcessor::updateCoefficients (int type, bool isDynamic) noexcept
{
    const auto f = frequency.getCurrentValue();
    const auto bandQ = q.getCurrentValue();
    const auto gainDb = gain.getCurrentValue() + (isDynamic ? dynamicGainDb : 0.0f);

    CoefficientArray values;

    if (designCache.updateMain (type, f, bandQ, gainDb, values))
        for (auto& filter : mainFilters)
            copyCoefficients (values, *filter.coefficients);

    if (designCache.updateDetector (f, bandQ, values))
        for (auto& filter : detectorFilters)
            copyCoefficients (values, *filter.coefficients);
}

void BandProcessor::updateEnvelopeCoefficients() noexcept
{
    const auto attackMs = attack.getCurrentValue();
    const auto releaseMs = release.getCurrentValue();

    if (attackMs != attackCoefTime)
    {
        attackCoefTime = attackMs;
        attackCoef = envelopeCoefficient (sampleRate, attackMs);
    }

    if (releaseMs != releaseCoefTime)
    {
        releaseCoefTime = releaseMs;
        releaseCoef = envelopeCoefficient (sampleRate, releaseMs);
    }
}

void BandProcessor::updateThresholdLevels() noexcept
{
    const auto thresholdDb = threshold.getCurrentValue();

    if (thresholdDb == thresholdLevelsDb)
        return;

    thresholdLevelsDb = thresholdDb;
    certainlyBelowLevel = dbToGain (thresholdDb) * kBelowMargin;
    certainlyFullLevel = dbToGain (thresholdDb + kDynamicFullRangeDb) * kAboveMargin;
}

float BandProcessor::getDetectorLevelDb() const noexcept
{
    return levelToDb (envelope);
}

float BandProcessor::targetGainDb (float level, float rangeDb) const noexcept
{
    const auto amount = level < certainlyBelowLevel  ? 0.0f
                        : level > certainlyFullLevel ? 1.0f
                                                     : dynamicAmount (levelToDb (level) - thresholdLevelsDb);
    return amount * rangeDb;
}

//==============================================================================
TALEQ_INLINE_CALLS void BandProcessor::processFilters (float* left, const float* rightIn, float* rightOut, int numSamples, int type, bool isDynamic) noexcept
{
    jassert (numSamples > 0 && numSamples <= kMaxStep);

    updateCoefficients (type, isDynamic);
    updateEnvelopeCoefficients();
    stepIsDynamic = isDynamic;
    stepRangeDb = range.getCurrentValue();

    if (isDynamic)
        updateThresholdLevels();

    // The four filters run side by side, each sample's four independent recursions overlapping;
    // the blend and the detector levels then follow as plain vector arithmetic.
    float xL[kMaxStep], xR[kMaxStep], sL[kMaxStep], sR[kMaxStep], yL[kMaxStep], yR[kMaxStep], a[kMaxStep];

    for (int i = 0; i < numSamples; ++i)
    {
        xL[i] = left[i];
        xR[i] = rightIn[i];
        sL[i] = detectorFilters[0].processSample (xL[i]);
        sR[i] = detectorFilters[1].processSample (xR[i]);
        yL[i] = mainFilters[0].processSample (xL[i]);
        yR[i] = mainFilters[1].processSample (xR[i]);
    }

    if (active.isSmoothing())
        for (int i = 0; i < numSamples; ++i)
            a[i] = active.getNextValue();
    else
        std::fill (a, a + numSamples, active.getTargetValue());

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = xL[i] + (yL[i] - xL[i]) * a[i];
        rightOut[i] = xR[i] + (yR[i] - xR[i]) * a[i];
        pendingLevels[i] = (std::abs (sL[i]) + std::abs (sR[i])) * 0.5f;
    }

    numPendingLevels = numSamples;
    const auto last = numSamples - 1;
    lastFilterOutputs = sL[last] + sR[last] + yL[last] + yR[last];
}

void BandProcessor::followDetector() noexcept
{
    const auto numSamples = numPendingLevels;
    const auto attackC = attackCoef;
    const auto releaseC = releaseCoef;
    const auto attackRest = 1 - attackC;
    const auto releaseRest = 1 - releaseC;
    auto env = envelope;
    auto offset = dynamicGainDb;

    // Both candidates are computed and one is selected: no branch to mispredict, and the compare
    // runs alongside the arithmetic instead of in front of it.
    const auto follow = [&] (float current, float towards, bool useAttack)
    {
        const auto withAttack = attackC * current + attackRest * towards;
        const auto withRelease = releaseC * current + releaseRest * towards;
        return useAttack ? withAttack : withRelease;
    };

    if (stepIsDynamic)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto level = pendingLevels[i];
            env = follow (env, level, level > env);

            const auto target = targetGainDb (env, stepRangeDb);
            offset = follow (offset, target, offset > target);
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto level = pendingLevels[i];
            env = follow (env, level, level > env);
        }

        // A static band's offset heads for 0; once there it stays there exactly.
        if (offset != 0.0f)
            for (int i = 0; i < numSamples; ++i)
                offset = follow (offset, 0.0f, offset > 0.0f);
    }

    envelope = env;
    dynamicGainDb = offset;

    // A settled value is already at its target, so only moving ones need advancing.
    for (auto* value : { &frequency, &gain, &q, &threshold, &range, &attack, &release })
        if (value->isSmoothing())
            value->skip (numSamples);

    // NaN or infinity from upstream would otherwise live on in the filter state and silence the
    // track for good; a band that caught it starts afresh at the next step.
    if (! std::isfinite (lastFilterOutputs + env + offset))
        clearState();
}

void BandProcessor::processStep (float* left, const float* rightIn, float* rightOut, int numSamples, int type, bool isDynamic) noexcept
{
    processFilters (left, rightIn, rightOut, numSamples, type, isDynamic);
    followDetector();
}
