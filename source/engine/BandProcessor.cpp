#include "BandProcessor.h"

#include "DynamicGain.h"

#include <algorithm>
#include <cmath>

void BandProcessor::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    designCache.setSampleRate (newSampleRate);
    attackCoefTime = releaseCoefTime = -1.0f;

    active.reset ((int) std::floor (newSampleRate * 0.02));

    for (const auto& gliding : glidingValues)
        (this->*gliding.value).reset ((int) std::floor (newSampleRate * 0.03));
}

namespace
{
    // A bypassed band fades out and in as a band switched off or on does, keeping its settings.
    float processedAmount (const BandSettings& band) noexcept { return band.active && ! band.bypassed ? 1.0f : 0.0f; }
} // namespace

void BandProcessor::reset (const BandSettings& published) noexcept
{
    filters.clear();

    active.setCurrentAndTargetValue (processedAmount (published));
    resting = false;

    for (const auto& gliding : glidingValues)
        (this->*gliding.value).setCurrentAndTargetValue (published.*gliding.field);

    designCache.invalidate();
    updateCoefficients (published.type, false, 0.0f, nullptr);
    updateEnvelopeCoefficients();
}

void BandProcessor::setTargets (const BandSettings& published) noexcept
{
    active.setTargetValue (processedAmount (published));

    for (const auto& gliding : glidingValues)
        (this->*gliding.value).setTargetValue (published.*gliding.field);

    // A target is never changed within a block, so a value at rest now rests to its end.
    settledForBlock = std::none_of (glidingValues.begin(), glidingValues.end(), [this] (const GlidingValue& gliding) {
        return (this->*gliding.value).isSmoothing();
    });
    designedInBlock = false;
}

//==============================================================================
void BandProcessor::updateCoefficients (BandType type, bool isDynamic, float dynamicGainDb, GainDesignLanes* gainDesigns) noexcept
{
    const auto f = frequency.getCurrentValue();
    const auto bandQ = q.getCurrentValue();
    const auto gainDb = gain.getCurrentValue() + (isDynamic ? dynamicGainDb : 0.0f);

    CoefficientArray values;

    if (gainDesigns == nullptr)
    {
        if (designCache.updateMain (type, f, bandQ, gainDb, values))
        {
            filters.main = normaliseCoefficients (values);
            filters.coefficientsChanged();
        }
    }
    else
    {
        const auto update = designCache.updateMainUnlessGainAlone (type, f, bandQ, gainDb, values);

        if (update == BandDesignCache::MainUpdate::redesigned)
        {
            filters.main = normaliseCoefficients (values);
            filters.coefficientsChanged();
        }
        else if (update == BandDesignCache::MainUpdate::gainOnly)
        {
            // Written by the caller's `gainDesigns.run ()`, before the filters run.
            gainDesigns->add (designCache.getGainTerms(), gainDb, filters.main);
            filters.coefficientsChanged();
        }
    }

    if (designCache.updateDetector (f, bandQ, values))
    {
        filters.detector = normaliseCoefficients (values);
        filters.coefficientsChanged();
    }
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

void BandProcessor::beginStep (BandType type, bool isDynamic, float dynamicGainDb, GainDesignLanes& gainDesigns) noexcept
{
    unchangedStep = settledForBlock && designedInBlock && ! isDynamic;

    if (unchangedStep)
        return;

    designedInBlock = true;
    updateCoefficients (type, isDynamic, dynamicGainDb, &gainDesigns);
    updateEnvelopeCoefficients();
}

void BandProcessor::endStep (int numSamples) noexcept
{
    if (settledForBlock)
        return;

    // A settled value is already at its target, so only moving ones need advancing.
    for (const auto& gliding : glidingValues)
        if (auto& value = this->*gliding.value; value.isSmoothing())
            value.skip (numSamples);
}

/*  The plain form, per sample:

        sL = detectorLeft (xL);  sR = detectorRight (xR)
        yL = mainLeft (xL);      yR = mainRight (xR)
        left = xL + (yL - xL) * a;  right = xR + (yR - xR) * a

    Here the four filters are one register, and the blend runs on all four lanes (lanes 2 and 3
    of the blend are not used).
*/
template <bool rightStaysDry>
void BandProcessor::processFilters (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples) noexcept
{
    jassert (numSamples > 0 && numSamples <= kMaxStep);

    auto quad = filters.start();

    const auto runSample = [&] (int i, Float4 a) {
        // The previous band left { left, right, ., . }; this band hears { left, right, left, right }.
        auto x = lanes::duplicateFirstPair (frames[i]);

        if constexpr (rightStaysDry)
            x = lanes::evenFromFirstOddFromSecond (x, dryFrames[i]);

        const auto y = quad.process (x);
        filterOutputs[i] = y;
        frames[i] = x + (y - x) * a;
    };

    if (active.isSmoothing())
    {
        for (int i = 0; i < numSamples; ++i)
            runSample (i, Float4::expand (active.getNextValue()));
    }
    else if (active.getTargetValue() == 1.0f)
    {
        // (y - x) * 1 is y - x to the bit, so a band fully on skips the product.
        for (int i = 0; i < numSamples; ++i)
        {
            auto x = lanes::duplicateFirstPair (frames[i]);

            if constexpr (rightStaysDry)
                x = lanes::evenFromFirstOddFromSecond (x, dryFrames[i]);

            const auto y = quad.process (x);
            filterOutputs[i] = y;
            frames[i] = x + (y - x);
        }
    }
    else
    {
        const auto a = Float4::expand (active.getTargetValue());

        for (int i = 0; i < numSamples; ++i)
            runSample (i, a);
    }

    filters.keep (quad);
}

template void BandProcessor::processFilters<false> (Float4*, const Float4*, Float4*, int) noexcept;
template void BandProcessor::processFilters<true> (Float4*, const Float4*, Float4*, int) noexcept;
