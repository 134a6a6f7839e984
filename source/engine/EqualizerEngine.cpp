#include "EqualizerEngine.h"

#include "FilterDesign.h"

#include <cmath>

void EqualizerEngine::prepare (double newSampleRate) noexcept
{
    // A host that reports no rate would otherwise have every filter designed with a division by zero.
    if (! (newSampleRate > 1.0))
        newSampleRate = 44100.0;

    sampleRate = newSampleRate;
    analyser.prepare (newSampleRate);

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

    for (int index = 0; index < kNumBandSlots; ++index)
        bandProcessors[(size_t) index].reset (slots.readPublished (index));

    slots.resetReadouts();
}

void EqualizerEngine::setGlobalTargets (const GlobalSettings& globals) noexcept
{
    mixSmoothed.setTargetValue (globals.mixPercent * 0.01f);
    outputGainSmoothed.setTargetValue (dbToGain (globals.outputDb));
    powerSmoothed.setTargetValue (globals.powerOn ? 1.0f : 0.0f);
}

void EqualizerEngine::process (juce::AudioBuffer<float>& buffer, int numInputChannels, int numOutputChannels, const GlobalSettings& globals, BandSlots& slots) noexcept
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

    // Type and mode are read once per block, with the targets, so every step of a block agrees.
    std::array<int, kNumBandSlots> types {};
    std::array<bool, kNumBandSlots> dynamic {};

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        const auto published = slots.readPublished (index);
        bandProcessors[(size_t) index].setTargets (published);
        types[(size_t) index] = published.type;
        dynamic[(size_t) index] = published.mode == static_cast<int> (BandMode::Dynamic);
    }

    const auto stereoIn = numIn > 1;
    const auto stereoOut = numOut > 1;
    auto* left = buffer.getWritePointer (0);
    auto* right = stereoIn || stereoOut ? buffer.getWritePointer (1) : nullptr;
    const auto* rightIn = stereoIn ? right : left;

    for (int start = 0; start < numSamples; start += kSubBlockSize)
    {
        const auto length = juce::jmin (kSubBlockSize, numSamples - start);
        auto* stepLeft = left + start;
        const auto* stepRightIn = rightIn + start;
        auto* stepRightOut = stereoOut ? right + start : discardedRight;

        for (int i = 0; i < length; ++i)
        {
            dryBuffer[0][i] = stepLeft[i];
            dryBuffer[1][i] = stepRightIn[i];
        }

        const auto mix = mixSmoothed.getCurrentValue();
        const auto outGain = outputGainSmoothed.getCurrentValue();
        const auto power = powerSmoothed.getCurrentValue();

        for (int index = 0; index < kNumBandSlots; ++index)
            bandProcessors[(size_t) index].processFilters (stepLeft, stepRightIn, stepRightOut, length, types[(size_t) index], dynamic[(size_t) index]);

        for (auto& band : bandProcessors)
            band.followDetector();

        for (int i = 0; i < length; ++i)
        {
            const auto dL = dryBuffer[0][i];
            const auto dR = dryBuffer[1][i];
            const auto wL = stepLeft[i];
            const auto wR = stereoOut ? stepRightOut[i] : wL;

            const auto mL = dL + (wL - dL) * mix;
            const auto mR = dR + (wR - dR) * mix;
            const auto oL = dL + (mL * outGain - dL) * power;
            const auto oR = dR + (mR * outGain - dR) * power;

            stepLeft[i] = oL;

            if (stereoOut)
                stepRightOut[i] = oR;

            analyser.pushSample ((oL + oR) * 0.5f);
        }

        mixSmoothed.skip (length);
        outputGainSmoothed.skip (length);
        powerSmoothed.skip (length);
    }

    // The readouts as of the block's last sample. A block is computed in a burst far shorter than
    // the editor's 33 ms refresh, so values stored within it could never be seen anyway.
    if (numSamples > 0)
        for (int index = 0; index < kNumBandSlots; ++index)
            slots.setReadouts (index, bandProcessors[(size_t) index].getDynamicGainDb(), bandProcessors[(size_t) index].getDetectorLevelDb());
}
