#include "BandProcessor.h"

#include "DynamicGain.h"

#include <cmath>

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
    : mainFilters { Filter (makeIdentityBiquad()), Filter (makeIdentityBiquad()) },
      detectorFilters { Filter (makeIdentityBiquad()), Filter (makeIdentityBiquad()) }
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
    detectorLevelDb = kDetectorFloorDb;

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

float BandProcessor::targetGainDb (float level) const noexcept
{
    const auto amount = level < certainlyBelowLevel ? 0.0f
                        : level > certainlyFullLevel ? 1.0f
                                                     : dynamicAmount (levelToDb (level) - thresholdLevelsDb);
    return amount * range.getCurrentValue();
}

//==============================================================================
void BandProcessor::processStep (float* left, const float* rightIn, float* rightOut, int numSamples, int type, bool isDynamic) noexcept
{
    updateCoefficients (type, isDynamic);
    updateEnvelopeCoefficients();

    if (isDynamic)
        updateThresholdLevels();

    auto& mainL = mainFilters[0];
    auto& mainR = mainFilters[1];
    auto& detectorL = detectorFilters[0];
    auto& detectorR = detectorFilters[1];

    const auto attackC = attackCoef;
    const auto releaseC = releaseCoef;
    auto env = envelope;
    auto offset = dynamicGainDb;
    auto lastOutputs = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto a = active.getNextValue();
        const auto xL = left[i];
        const auto xR = rightIn[i];

        const auto sL = detectorL.processSample (xL);
        const auto sR = detectorR.processSample (xR);
        const auto level = (std::abs (sL) + std::abs (sR)) * 0.5f;

        if (level > env)
            env = attackC * env + (1 - attackC) * level;
        else
            env = releaseC * env + (1 - releaseC) * level;

        const auto target = isDynamic ? targetGainDb (env) : 0.0f;
        const auto c = offset > target ? attackC : releaseC;
        offset = c * offset + (1 - c) * target;

        const auto yL = mainL.processSample (xL);
        const auto yR = mainR.processSample (xR);
        left[i] = xL + (yL - xL) * a;
        rightOut[i] = xR + (yR - xR) * a;

        lastOutputs = sL + sR + yL + yR;
    }

    envelope = env;
    dynamicGainDb = offset;
    detectorLevelDb = levelToDb (env);

    for (auto* value : { &frequency, &gain, &q, &threshold, &range, &attack, &release })
        value->skip (numSamples);

    // NaN or infinity from upstream would otherwise live on in the filter state and silence the
    // track for good; a band that caught it starts afresh at the next step.
    if (! std::isfinite (lastOutputs + env + offset))
    {
        clearState();
        detectorLevelDb = kDetectorFloorDb;
    }
}
