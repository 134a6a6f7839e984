#include "BandProcessor.h"

#include "DynamicGain.h"
#include "PassSlopeDesign.h"
#include "PlacedSignal.h"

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
    clearFilters();

    active.setCurrentAndTargetValue (processedAmount (published));
    resting = false;
    placement = published.placement;
    slope = published.slope;
    detectorSource = published.detectorSource;
    steepDesignValid = false;

    for (const auto& gliding : glidingValues)
        (this->*gliding.value).setCurrentAndTargetValue (published.*gliding.field);

    designCache.invalidate();
    updateCoefficients (published.type, false, 0.0f, nullptr);
    updateEnvelopeCoefficients();
}

void BandProcessor::setTargets (const BandSettings& published) noexcept
{
    active.setTargetValue (processedAmount (published));
    placement = published.placement;
    slope = published.slope;
    detectorSource = published.detectorSource;

    for (const auto& gliding : glidingValues)
        (this->*gliding.value).setTargetValue (published.*gliding.field);

    // A target is never changed within a block, so a value at rest now rests to its end.
    settledForBlock = std::none_of (glidingValues.begin(), glidingValues.end(), [this] (const GlidingValue& gliding) {
        return (this->*gliding.value).isSmoothing();
    });
    designedInBlock = false;
}

//==============================================================================
void BandProcessor::updateMain (BandType type, float gainDb, GainDesignLanes* gainDesigns) noexcept
{
    const auto f = frequency.getCurrentValue();
    const auto bandQ = q.getCurrentValue();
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
}

void BandProcessor::updateCoefficients (BandType type, bool isDynamic, float dynamicGainDb, GainDesignLanes* gainDesigns) noexcept
{
    const auto f = frequency.getCurrentValue();
    const auto bandQ = q.getCurrentValue();
    const auto gainDb = gain.getCurrentValue() + (isDynamic ? dynamicGainDb : 0.0f);

    CoefficientArray values;

    if (isPassFilterType (sanitiseBandType (type)) && getNumPassSections (slope) > 1)
    {
        updateSteepPass (sanitiseBandType (type), f, bandQ);
    }
    else
    {
        if (steepDesignValid)
        {
            // Back to one section: the cache's last design is older than what `filters.main` holds.
            steepDesignValid = false;
            numExtraSections = 0;
            designCache.invalidate();
        }

        updateMain (type, gainDb, gainDesigns);
    }

    if (designCache.updateDetector (f, bandQ, values))
    {
        filters.detector = normaliseCoefficients (values);
        filters.coefficientsChanged();
    }
}

bool BandProcessor::updateSteepPass (BandType type, float f, float bandQ) noexcept
{
    if (steepDesignValid && type == steepType && f == steepFrequency && bandQ == steepQ && slope == steepSlope)
        return false;

    steepDesignValid = true;
    steepType = type;
    steepFrequency = f;
    steepQ = bandQ;
    steepSlope = slope;

    const auto cascade = makePassCascade (sampleRate, type, f, bandQ, 0.0f, slope);
    filters.main = normaliseCoefficients (cascade.sections[0]);
    filters.coefficientsChanged();

    const auto numExtra = cascade.numSections - 1;

    for (int index = 0; index < numExtra; ++index)
    {
        auto& section = extraSections[(size_t) index];
        const auto normalised = normaliseCoefficients (cascade.sections[(size_t) index + 1]);

        // A section joining the cascade starts from silence, not from what it held long ago.
        if (index >= numExtraSections)
            section.state1 = section.state2 = Float4::expand (0.0f);

        section.b0 = Float4::expand (normalised[0]);
        section.b1 = Float4::expand (normalised[1]);
        section.b2 = Float4::expand (normalised[2]);
        section.a1 = Float4::expand (normalised[3]);
        section.a2 = Float4::expand (normalised[4]);
    }

    numExtraSections = numExtra;
    return true;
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
void BandProcessor::processFilters (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, const Float4* keyFrames) noexcept
{
    jassert (numSamples > 0 && numSamples <= kMaxStep);

    // A detector on the side-chain takes the general form: the plain one below stays as it was.
    if (keyFrames != nullptr)
        return processPlaced<true> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);

    if (numExtraSections > 0 || getPlacement() != BandPlacement::Stereo)
        return processPlaced<false> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, nullptr);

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

template <bool keyed>
void BandProcessor::processPlaced (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, bool rightStaysDry, const Float4* keyFrames) noexcept
{
    switch (getPlacement())
    {
        case BandPlacement::Left:
            return processShapedWithSections<BandPlacement::Left, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        case BandPlacement::Right:
            return processShapedWithSections<BandPlacement::Right, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        case BandPlacement::Mid:
            return processShapedWithSections<BandPlacement::Mid, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        case BandPlacement::Side:
            return processShapedWithSections<BandPlacement::Side, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        case BandPlacement::Stereo:
        default:
            return processShapedWithSections<BandPlacement::Stereo, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
    }
}

template <BandPlacement placement, bool keyed>
void BandProcessor::processShapedWithSections (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, bool rightStaysDry, const Float4* keyFrames) noexcept
{
    switch (numExtraSections)
    {
        case 1:
            return processShaped<placement, 1, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        case 2:
            return processShaped<placement, 2, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        case 3:
            return processShaped<placement, 3, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
        default:
            return processShaped<placement, 0, keyed> (frames, dryFrames, filterOutputs, numSamples, rightStaysDry, keyFrames);
    }
}

/*  The plain form, per sample, with p the placement's signal (PlacedSignal):

        x = p (frame);  y = sectionN (... section1 (main (x)));  s = detector (x)
        frame = frame with p replaced by x + (y - x) * a

    On the side-chain the detector takes k = p (key) instead (k = key for a mono side-chain): lanes
    2 and 3 of x, which only the detector reads.
*/
template <BandPlacement placement, int numExtra, bool keyed>
void BandProcessor::processShaped (Float4* frames, const Float4* dryFrames, Float4* filterOutputs, int numSamples, bool rightStaysDry, const Float4* keyFrames) noexcept
{
    auto quad = filters.start();

    // In registers for the step, like the main filters.
    std::array<BiquadLanes::Running, (size_t) numExtra> sections;
    std::copy (extraSections.begin(), extraSections.begin() + numExtra, sections.begin());

    const auto fading = active.isSmoothing();
    const auto settledAmount = Float4::expand (active.getTargetValue());

    for (int i = 0; i < numSamples; ++i)
    {
        auto frame = lanes::duplicateFirstPair (frames[i]);

        if (rightStaysDry)
            frame = lanes::evenFromFirstOddFromSecond (frame, dryFrames[i]);

        auto x = PlacedSignal::signalOf<placement> (frame);

        if constexpr (keyed)
            x = lanes::lowerPairs (x, sidechainIsStereo ? PlacedSignal::signalOf<placement> (keyFrames[i]) : keyFrames[i]);

        auto y = quad.process (x);
        filterOutputs[i] = y;

        for (auto& section : sections)
            y = section.process (y);

        const auto a = fading ? Float4::expand (active.getNextValue()) : settledAmount;
        frames[i] = PlacedSignal::withSignal<placement> (frame, x + (y - x) * a);
    }

    filters.keep (quad);
    std::copy (sections.begin(), sections.end(), extraSections.begin());
}

template void BandProcessor::processFilters<false> (Float4*, const Float4*, Float4*, int, const Float4*) noexcept;
template void BandProcessor::processFilters<true> (Float4*, const Float4*, Float4*, int, const Float4*) noexcept;
