#include "EqualizerEngine.h"

#include "DynamicGain.h"
#include "FilterDesign.h"

#include <algorithm>
#include <cmath>

void EqualizerEngine::prepare (double newSampleRate) noexcept
{
    // A host that reports no rate would otherwise have every filter designed with a division by zero.
    if (! (newSampleRate > 1.0))
        newSampleRate = 44100.0;

    sampleRate = newSampleRate;
    analyser.prepare (newSampleRate);
    inputAnalyser.prepare (newSampleRate);
    sidechainAnalyser.prepare (newSampleRate);
    listen.prepare (newSampleRate);

    const auto globalSteps = (int) std::floor (newSampleRate * 0.03);
    mixSmoothed.reset (globalSteps);
    outputGainSmoothed.reset (globalSteps);
    powerSmoothed.reset (globalSteps);

    for (auto& band : bandProcessors)
        band.prepare (newSampleRate);
}

void EqualizerEngine::reset (const GlobalSettings& globals, BandSlots& slots) noexcept
{
    mixSmoothed.setCurrentAndTargetValue (globals.mixPercent * 0.01f);
    outputGainSmoothed.setCurrentAndTargetValue (dbToGain (globals.outputDb));
    powerSmoothed.setCurrentAndTargetValue (globals.powerOn ? 1.0f : 0.0f);
    useResponseDesign (globals.responseDesign);

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        bandProcessors[(size_t) index].reset (slots.readPublished (index));
        followers.clear (index);
        filterOutputs[(size_t) index].fill (Float4::expand (0.0f));
    }

    setBandsResting (everyBandIsOffAndStill());

    setListenTarget (globals, slots);
    listen.reset();
    slots.resetReadouts();
}

bool EqualizerEngine::canListen (const GlobalSettings& globals, const BandSlots& slots) noexcept
{
    return globals.powerOn && slots.isBandActive (globals.listenBand);
}

void EqualizerEngine::setListenTarget (const GlobalSettings& globals, const BandSlots& slots) noexcept
{
    if (canListen (globals, slots))
    {
        const auto band = slots.readPublished (globals.listenBand);
        listen.setTarget (globals.listenBand, band.type, band.slope);
    }
    else
        listen.setTarget (-1, BandType::Bell);
}

void EqualizerEngine::useSpectrumMode (SpectrumMode mode) noexcept
{
    // An analyser switched on or off starts empty, so what it shows next is never from before.
    if (analysesOutput (mode) != analysesOutput (spectrumMode))
        analyser.restart();

    if (analysesInput (mode) != analysesInput (spectrumMode))
    {
        inputAnalyser.restart();
        sidechainAnalyser.restart();
    }

    spectrumMode = mode;
}

void EqualizerEngine::useResponseDesign (ResponseDesign design) noexcept
{
    // The new coefficients take over at the next step, as after a change of type: the filters
    // keep their state, so the sound moves on from where it was.
    if (design == responseDesign)
        return;

    responseDesign = design;

    for (auto& band : bandProcessors)
        band.setDesign (design);

    listen.setDesign (design);
}

void EqualizerEngine::setGlobalTargets (const GlobalSettings& globals) noexcept
{
    mixSmoothed.setTargetValue (globals.mixPercent * 0.01f);
    outputGainSmoothed.setTargetValue (dbToGain (globals.outputDb));
    powerSmoothed.setTargetValue (globals.powerOn ? 1.0f : 0.0f);
}

bool EqualizerEngine::everyBandIsOffAndStill() const noexcept
{
    return std::all_of (bandProcessors.begin(), bandProcessors.end(), [] (const BandProcessor& band) { return band.isOffAndStill(); });
}

void EqualizerEngine::setBandsResting (bool rest) noexcept
{
    // With every band off the section keeps no signal: the first band switched on starts afresh,
    // and the others with it. While any band is on, the ones that are off run on underneath.
    for (int index = 0; index < kNumBandSlots; ++index)
    {
        auto& band = bandProcessors[(size_t) index];

        if (rest && ! band.isResting())
        {
            band.clearFilters();
            followers.clear (index);
            filterOutputs[(size_t) index].fill (Float4::expand (0.0f));
        }

        band.setResting (rest);
        followers.setResting (index, rest);
    }
}

void EqualizerEngine::runBands (Float4* frames, const Float4* dryFrames, const Float4* keyFrames, int numSamples, bool rightStaysDry, bool listening) noexcept
{
    // All designs first, then the filters back to back: the bands' recursions then overlap in the
    // processor instead of waiting behind the arithmetic of the next band's design.
    for (size_t index = 0; index < bandProcessors.size(); ++index)
        if (! bandProcessors[index].isResting())
            bandProcessors[index].beginStep (bandTypes[index], bandIsDynamic[index], followers.getDynamicGainDb ((int) index), gainDesigns);

    gainDesigns.run();

    for (size_t index = 0; index < bandProcessors.size(); ++index)
    {
        if (listening)
            listen.tapBefore ((int) index, frames, numSamples, bandProcessors[index].getPlacement());

        auto& band = bandProcessors[index];

        if (band.isResting())
            continue;

        const auto* key = band.listensToSidechain() ? keyFrames : nullptr;

        if (rightStaysDry)
            band.processFilters<true> (frames, dryFrames, filterOutputs[index].data(), numSamples, key);
        else
            band.processFilters<false> (frames, dryFrames, filterOutputs[index].data(), numSamples, key);
    }

    for (size_t index = 0; index < bandProcessors.size(); ++index)
    {
        const auto& band = bandProcessors[index];

        if (! band.isResting() && ! band.stepIsUnchanged())
            followers.setBand ((int) index, band.getAttackCoefficient(), band.getReleaseCoefficient(), band.getThresholdDb(), band.getRangeDb(), bandIsDynamic[index]);
    }

    followers.follow (filterOutputs, numSamples);

    for (auto& band : bandProcessors)
        band.endStep (numSamples);

    restartBandsThatWentNonFinite (numSamples);
}

void EqualizerEngine::restartBandsThatWentNonFinite (int numSamples) noexcept
{
    // NaN or infinity from upstream would otherwise live on in the filter state and silence the
    // track for good; a band that caught it starts afresh at the next step. One sum over all
    // bands carries any non-finite value, so the usual case costs a few additions.
    const auto last = (size_t) numSamples - 1;
    const auto bandSum = [&] (size_t index) {
        const auto& outputs = filterOutputs[index][last];
        return outputs.get (0) + outputs.get (1) + outputs.get (2) + outputs.get (3)
             + followers.getEnvelope ((int) index) + followers.getDynamicGainDb ((int) index);
    };

    auto sum = followers.getEnvelopeLanes() + followers.getDynamicGainLanes();

    for (size_t index = 0; index < bandProcessors.size(); ++index)
        sum = sum + filterOutputs[index][last];

    const auto total = sum.sum();

    if (std::isfinite (total))
        return;

    for (size_t index = 0; index < bandProcessors.size(); ++index)
    {
        if (! std::isfinite (bandSum (index)))
        {
            bandProcessors[index].clearFilters();
            followers.clear ((int) index);
        }
    }
}

void EqualizerEngine::useSidechain (const SidechainSignal& sidechain) noexcept
{
    // A side-chain that comes back starts its spectrum afresh, as a spectrum switched on does.
    if (sidechain.isConnected() && ! sidechainWasConnected)
        sidechainAnalyser.restart();

    sidechainWasConnected = sidechain.isConnected();
    anyBandListensToSidechain = false;

    for (auto& band : bandProcessors)
    {
        band.setSidechainIsStereo (sidechain.isStereo());
        anyBandListensToSidechain = anyBandListensToSidechain || (band.listensToSidechain() && ! band.isResting());
    }
}

void EqualizerEngine::makeKeyFrames (const SidechainSignal& sidechain, int start, int numSamples, Float4* keyFrames) noexcept
{
    // Without a side-chain the detectors hear silence: their bands come to rest at their set gain.
    if (! sidechain.isConnected())
    {
        std::fill (keyFrames, keyFrames + numSamples, Float4::expand (0.0f));
        return;
    }

    const auto* left = sidechain.left + start;
    const auto* right = sidechain.right + start;
    alignas (16) float frame[4];
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
        lanes::framesFromSides (lanes::loadUnaligned (left + i), lanes::loadUnaligned (right + i), keyFrames + i);

    for (; i < numSamples; ++i)
    {
        frame[0] = frame[2] = left[i];
        frame[1] = frame[3] = right[i];
        keyFrames[i] = Float4::fromRawArray (frame);
    }

    // NaN or infinity from the other track is heard as silence: in a detector it would restart
    // the band at every step, its sound with it. (x - x is 0 for every finite x, NaN otherwise.)
    const auto zero = Float4::expand (0.0f);

    for (i = 0; i < numSamples; ++i)
        keyFrames[i] = lanes::select (Float4::equal (keyFrames[i] - keyFrames[i], zero), keyFrames[i], zero);
}

void EqualizerEngine::process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels, const GlobalSettings& globals, BandSlots& slots,
                               const SidechainSignal& sidechain) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    const auto numIn = juce::jlimit (0, numChannels, numInputChannels);
    const auto numOut = juce::jlimit (0, numChannels, numOutputChannels);
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = numIn; channel < numOut; ++channel)
        buffer.clear (channel, 0, numSamples);

    if (numIn == 0)
        return;

    setGlobalTargets (globals);
    setListenTarget (globals, slots);
    useSpectrumMode (globals.spectrumMode);
    useResponseDesign (globals.responseDesign);

    // A placement needs two channels to choose from, and two to give back.
    const auto placementApplies = ::placementApplies (numIn, numOut);

    // Type and mode are read once per block, with the targets, so every step of a block agrees.
    for (int index = 0; index < kNumBandSlots; ++index)
    {
        const auto published = slots.readPublished (index);
        bandProcessors[(size_t) index].setTargets (published);
        bandProcessors[(size_t) index].setPlacementApplies (placementApplies);
        bandTypes[(size_t) index] = published.type;
        bandIsDynamic[(size_t) index] = published.mode == BandMode::Dynamic;
    }

    const auto anyBandWorks = ! everyBandIsOffAndStill();
    setBandsResting (! anyBandWorks);
    useSidechain (sidechain);
    const auto analyseSidechain = analysesInput (spectrumMode) && sidechain.isConnected();

    if (analyseSidechain)
        for (int i = 0; i < numSamples; ++i)
            sidechainAnalyser.pushSample ((sidechain.left[i] + sidechain.right[i]) * 0.5f);

    const auto stereoIn = numIn > 1;
    const auto stereoOut = numOut > 1;
    auto* left = buffer.getWritePointer (0);
    auto* right = stereoIn || stereoOut ? buffer.getWritePointer (1) : nullptr;
    const auto* rightIn = stereoIn ? right : left;

    // With every band at rest the wet signal is the dry one: only the output stage is left, worked
    // on each channel as it lies. (The analyser of a stereo input played to a mono output hears a
    // right side mixed from the left, which only the frame-wise path below makes.)
    if (! anyBandWorks && listen.isIdle() && (stereoIn == stereoOut || ! analysesOutput (spectrumMode)))
    {
        processWithoutBands (left, stereoOut ? right : nullptr, rightIn, numSamples);
        storeReadouts (slots, numSamples);
        return;
    }

    // Each frame is { left, right, left, right }: the layout of a band's four filters. A mono input
    // gives equal halves, which stay equal through every band.
    Float4 frames[kSubBlockSize], dryFrames[kSubBlockSize], keyFrames[kSubBlockSize];
    alignas (16) float frame[4];

    const auto analyseInput = analysesInput (spectrumMode);
    const auto analyseOutput = analysesOutput (spectrumMode);

    for (int start = 0; start < numSamples; start += kSubBlockSize)
    {
        const auto length = juce::jmin (kSubBlockSize, numSamples - start);
        auto* stepLeft = left + start;
        const auto* stepRightIn = rightIn + start;

        int i = 0;

        for (; i + 4 <= length; i += 4)
        {
            lanes::framesFromSides (lanes::loadUnaligned (stepLeft + i), lanes::loadUnaligned (stepRightIn + i), dryFrames + i);
            std::copy (dryFrames + i, dryFrames + i + 4, frames + i);
        }

        for (; i < length; ++i)
        {
            frame[0] = frame[2] = stepLeft[i];
            frame[1] = frame[3] = stepRightIn[i];
            frames[i] = dryFrames[i] = Float4::fromRawArray (frame);
        }

        if (analyseInput)
            for (i = 0; i < length; ++i)
                inputAnalyser.pushSample ((stepLeft[i] + stepRightIn[i]) * 0.5f);

        const StepOutput output { stepLeft, stereoOut ? right + start : nullptr, mixSmoothed.getCurrentValue(),
                                  outputGainSmoothed.getCurrentValue(), powerSmoothed.getCurrentValue(), analyseOutput };

        if (anyBandListensToSidechain)
            makeKeyFrames (sidechain, start, length, keyFrames);

        const auto listening = listen.beginStep (bandProcessors);
        runBands (frames, dryFrames, keyFrames, length, stereoIn && ! stereoOut, listening);

        if (listening)
            writeStep<true> (frames, dryFrames, length, output);
        else
            writeStep<false> (frames, dryFrames, length, output);

        mixSmoothed.skip (length);
        outputGainSmoothed.skip (length);
        powerSmoothed.skip (length);
    }

    storeReadouts (slots, numSamples);
}

void EqualizerEngine::storeReadouts (BandSlots& slots, int numSamples) noexcept
{
    // The readouts as of the block's last sample. A block is computed in a burst far shorter than
    // the editor's 33 ms refresh, so values stored within it could never be seen anyway.
    if (numSamples > 0)
        for (int index = 0; index < kNumBandSlots; ++index)
            slots.setReadouts (index, followers.getDynamicGainDb (index), levelToDb (followers.getEnvelope (index)));
}

/*  The output stage of `writeStep` with the wet signal equal to the dry one, the same operations
    on each sample, four samples of a channel at a time:

        blend = dry + (dry - dry) * mix;   out = dry + (blend * outGain - dry) * power
*/
void EqualizerEngine::processWithoutBands (float* left, float* right, const float* rightIn, int numSamples) noexcept
{
    const auto analyseInput = analysesInput (spectrumMode);
    const auto analyseOutput = analysesOutput (spectrumMode);

    for (int start = 0; start < numSamples;)
    {
        // Values that glide change every step; settled ones hold for the rest of the block.
        const auto settled = ! (mixSmoothed.isSmoothing() || outputGainSmoothed.isSmoothing() || powerSmoothed.isSmoothing());
        const auto length = settled ? numSamples - start : juce::jmin (kSubBlockSize, numSamples - start);
        const auto mix = mixSmoothed.getCurrentValue(), outGain = outputGainSmoothed.getCurrentValue(), power = powerSmoothed.getCurrentValue();

        if (analyseInput)
            for (int i = start; i < start + length; ++i)
                inputAnalyser.pushSample ((left[i] + rightIn[i]) * 0.5f);

        const auto outputOf = [=] (auto dry) { return dry + ((dry + (dry - dry) * mix) * outGain - dry) * power; };
        int i = start;

        for (; i + 4 <= start + length; i += 4)
        {
            // Both sides read before either is written: a mono input feeds both outputs.
            const auto dryLeft = lanes::loadUnaligned (left + i);
            const auto dryRight = lanes::loadUnaligned (rightIn + i);
            lanes::storeUnaligned (left + i, outputOf (dryLeft));

            if (right != nullptr)
                lanes::storeUnaligned (right + i, outputOf (dryRight));
        }

        for (; i < start + length; ++i)
        {
            const auto dryRight = rightIn[i];
            left[i] = outputOf (left[i]);

            if (right != nullptr)
                right[i] = outputOf (dryRight);
        }

        if (analyseOutput)
            for (i = start; i < start + length; ++i)
                analyser.pushSample ((left[i] + (right != nullptr ? right[i] : left[i])) * 0.5f);

        if (! settled)
        {
            mixSmoothed.skip (length);
            outputGainSmoothed.skip (length);
            powerSmoothed.skip (length);
        }

        start += length;
    }
}

template <bool listening>
void EqualizerEngine::writeStep (Float4* frames, const Float4* dryFrames, int numSamples, const StepOutput& output) noexcept
{
    const auto stereoOut = output.right != nullptr;

    // A mono output has no right channel of its own: its right side mixes the left.
    const auto mixed = [&] (int i) {
        const auto wet = stereoOut ? frames[i] : lanes::broadcastFirst (frames[i]);
        const auto dry = dryFrames[i];
        return dry + (wet - dry) * output.mix;
    };

    // Listening replaces the mix by the band's region, before the output gain and the power fade.
    if constexpr (listening)
    {
        for (int i = 0; i < numSamples; ++i)
            frames[i] = mixed (i);

        listen.process (frames, numSamples, ! stereoOut);
    }

    const auto outputOf = [&] (int i) {
        const auto dry = dryFrames[i];
        const auto blend = listening ? frames[i] : mixed (i);
        return dry + (blend * output.outGain - dry) * output.power;
    };

    alignas (16) float frame[4];
    int i = 0;

    // Four frames at a time turned back into four samples of each side, unless the analyser
    // takes them one by one.
    if (! output.analyse)
    {
        for (; i + 4 <= numSamples; i += 4)
        {
            const Float4 outs[] { outputOf (i), outputOf (i + 1), outputOf (i + 2), outputOf (i + 3) };
            Float4 leftSide, rightSide;
            lanes::sidesFromFrames (outs, leftSide, rightSide);
            lanes::storeUnaligned (output.left + i, leftSide);

            if (stereoOut)
                lanes::storeUnaligned (output.right + i, rightSide);
        }
    }

    for (; i < numSamples; ++i)
    {
        const auto out = outputOf (i);
        out.copyToRawArray (frame);

        output.left[i] = frame[0];

        if (stereoOut)
            output.right[i] = frame[1];

        if (output.analyse)
            analyser.pushSample ((frame[0] + frame[1]) * 0.5f);
    }
}
