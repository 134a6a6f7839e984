/*
 * Runs the equalizer's signal path in its most direct form, so that tests can hold the engine to
 * it. Each block, the published band settings and global settings become targets of linear
 * smoothers. Every band's main and detector biquads are redesigned every 8 samples from the
 * smoothed values. Each sample passes through the bands in series, then through the mix,
 * output-gain and power stage. prepare sets the smoother lengths and must come before reset, which
 * snaps every smoother to the published values and gives each filter its first coefficients.
 */
#include "ReferenceEngine.h"

#include "engine/DynamicGain.h"
#include "engine/FilterDesign.h"

#include <algorithm>
#include <cmath>

ReferenceEngine::ReferenceEngine (Logarithm logarithmToUse)
    : logarithm (logarithmToUse)
{
    for (auto& band : bands)
        for (int channel = 0; channel < 2; ++channel)
        {
            // A null pointer marks a filter with no coefficients yet: assign then hands it a set
            // by pointer, and reset and rest leave such a filter alone.
            band.mainFilters[channel].coefficients = nullptr;
            band.detectorFilters[channel].coefficients = nullptr;
        }
}

float ReferenceEngine::levelToDecibels (float level) const
{
    // The natural form uses the engine's own levelToDb. The common form computes 20 x log10 here
    // and sends zero, negative and very quiet levels to kDetectorFloorDb.
    if (logarithm == Logarithm::natural)
        return levelToDb (level);

    return level > 0.0f ? std::max (20.0f * std::log10 (level), kDetectorFloorDb) : kDetectorFloorDb;
}

void ReferenceEngine::prepare (double sampleRate)
{
    currentSampleRate = sampleRate;
    // Parameter glides take 30 ms and the on/off fade 20 ms, in whole samples: at 44100 Hz that is
    // 1323 and 882 steps.
    const auto steps30 = (int) std::floor (sampleRate * 0.03);

    for (auto* smoothed : { &mixSmoothed, &outputGainSmoothed, &powerSmoothed })
        smoothed->reset (steps30);

    for (auto& band : bands)
    {
        band.active.reset ((int) std::floor (sampleRate * 0.02));

        for (auto* smoothed : { &band.frequency, &band.gain, &band.q, &band.threshold, &band.range, &band.attack, &band.release })
            smoothed->reset (steps30);
    }
}

ReferenceEngine::Coefficients::Ptr ReferenceEngine::makeMain (double sampleRate, int type, float frequency, float q, float gainDb)
{
    const auto f = sanitiseDesignFrequency (sampleRate, frequency);
    // makeDetector limits frequency and Q the same way, so a band's main and detector filters
    // share one design frequency and Q.
    const auto limitedQ = juce::jlimit (0.2f, 12.0f, q);
    // A gain of -6 dB gives 10^-0.3, about 0.501; any gain at or below -100 dB gives a factor of
    // exactly zero.
    const auto gainFactor = gainDb > -100.0f ? std::pow (10.0f, gainDb * 0.05f) : 0.0f;

    // Types 1 to 5 pick shelves, passes and notch; 0 and every other value fall to the bell.
    switch (type)
    {
        case 1:
            return Coefficients::makeLowShelf (sampleRate, f, limitedQ, gainFactor);
        case 2:
            return Coefficients::makeHighShelf (sampleRate, f, limitedQ, gainFactor);
        case 3:
            return Coefficients::makeHighPass (sampleRate, f, limitedQ);
        case 4:
            return Coefficients::makeLowPass (sampleRate, f, limitedQ);
        case 5:
            return Coefficients::makeNotch (sampleRate, f, limitedQ);
        default:
            return Coefficients::makePeakFilter (sampleRate, f, limitedQ, gainFactor);
    }
}

ReferenceEngine::Coefficients::Ptr ReferenceEngine::makeDetector (double sampleRate, float frequency, float q)
{
    const auto f = sanitiseDesignFrequency (sampleRate, frequency);
    // The detector is a band-pass at the band's own frequency and Q, so it hears the region the
    // band acts on.
    return new Coefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (sampleRate, f, juce::jlimit (0.2f, 12.0f, q)));
}

void ReferenceEngine::assign (juce::dsp::IIR::Filter<float>& filter, const Coefficients::Ptr& values)
{
    // The first call shares the given set by pointer; later calls copy values into the object the
    // filter already holds, so redesigns keep the filter's state. Both channels get the same
    // pointer first, so they share one object afterwards, and the second channel's copy rewrites
    // the same values.
    if (filter.coefficients == nullptr)
        filter.coefficients = values;
    else if (filter.coefficients != values)
        *filter.coefficients = *values;
}

void ReferenceEngine::reset (const GlobalSettings& globals, const BandSlots& slots)
{
    // Smoothers snap to the published values with no glide, so the first block starts at the
    // settings rather than moving toward them.
    mixSmoothed.setCurrentAndTargetValue (globals.mixPercent * 0.01f);
    outputGainSmoothed.setCurrentAndTargetValue (dbToGain (globals.outputDb));
    powerSmoothed.setCurrentAndTargetValue (globals.powerOn ? 1.0f : 0.0f);

    for (int b = 0; b < kNumBandSlots; ++b)
    {
        auto& band = bands[b];
        const auto p = slots.readPublished (b);

        for (int channel = 0; channel < 2; ++channel)
        {
            if (band.mainFilters[channel].coefficients != nullptr)
                band.mainFilters[channel].reset();

            if (band.detectorFilters[channel].coefficients != nullptr)
                band.detectorFilters[channel].reset();
        }

        band.envelope = 0.0f;
        band.dynamicGainDb = 0.0f;

        band.active.setCurrentAndTargetValue (p.active ? 1.0f : 0.0f);
        band.frequency.setCurrentAndTargetValue (p.frequency);
        band.gain.setCurrentAndTargetValue (p.gain);
        band.q.setCurrentAndTargetValue (p.q);
        band.threshold.setCurrentAndTargetValue (p.threshold);
        band.range.setCurrentAndTargetValue (p.range);
        band.attack.setCurrentAndTargetValue (p.attack);
        band.release.setCurrentAndTargetValue (p.release);

        // At reset the main filter gets the published gain with no dynamic part, since
        // dynamicGainDb has just been zeroed.
        const auto main = makeMain (currentSampleRate, static_cast<int> (p.type), p.frequency, p.q, p.gain);
        const auto detector = makeDetector (currentSampleRate, p.frequency, p.q);

        for (int channel = 0; channel < 2; ++channel)
        {
            assign (band.mainFilters[channel], main);
            assign (band.detectorFilters[channel], detector);
            // Resetting after assign also clears filters that received their coefficients only
            // now, so every filter starts from zero state.
            band.mainFilters[channel].reset();
            band.detectorFilters[channel].reset();
        }

        // Readouts start at 0 dB of dynamic gain and a level of -72 dB, the same values rest
        // writes.
        band.readoutDynamicGainDb = 0.0f;
        band.readoutLevelDb = -72.0f;
    }
}

// Called on every block while the bands rest, so the readouts hold the floor and a band switched
// on again finds cleared filters and a zero envelope.
void ReferenceEngine::rest (Band& band)
{
    for (auto* filter : { &band.mainFilters[0], &band.mainFilters[1], &band.detectorFilters[0], &band.detectorFilters[1] })
        if (filter->coefficients != nullptr)
            filter->reset();

    band.envelope = 0.0f;
    band.dynamicGainDb = 0.0f;
    band.readoutLevelDb = -72.0f;
    band.readoutDynamicGainDb = 0.0f;
}

void ReferenceEngine::process (juce::AudioBuffer<float>& buffer, int numIn, int numOut, const GlobalSettings& globals, const BandSlots& slots, const SidechainSignal& sidechain)
{
    juce::ScopedNoDenormals noDenormals;
    const auto n = buffer.getNumSamples();

    // Output channels with no input are cleared. With no input at all, that is the whole result.
    for (auto channel = numIn; channel < numOut; ++channel)
        buffer.clear (channel, 0, n);

    if (numIn == 0)
        return;

    // The dry copy only grows and is never shrunk; old contents need not be kept, because every
    // sample used is overwritten just below.
    dryBuffer.setSize (juce::jmax (dryBuffer.getNumChannels(), buffer.getNumChannels()),
                       juce::jmax (dryBuffer.getNumSamples(), n),
                       false,
                       false,
                       true);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        dryBuffer.copyFrom (channel, 0, buffer, channel, 0, n);

    mixSmoothed.setTargetValue (globals.mixPercent * 0.01f);
    outputGainSmoothed.setTargetValue (dbToGain (globals.outputDb));
    powerSmoothed.setTargetValue (globals.powerOn ? 1.0f : 0.0f);

    // Settings are read once per block: mode, type and detector source hold for the whole block
    // while the numeric values glide.
    BandSettings published[kNumBandSlots];

    for (int b = 0; b < kNumBandSlots; ++b)
    {
        auto& band = bands[b];
        const auto p = published[b] = slots.readPublished (b);
        band.active.setTargetValue (p.active ? 1.0f : 0.0f);

        band.frequency.setTargetValue (p.frequency);
        band.gain.setTargetValue (p.gain);
        band.q.setTargetValue (p.q);
        band.threshold.setTargetValue (p.threshold);
        band.range.setTargetValue (p.range);
        band.attack.setTargetValue (p.attack);
        band.release.setTargetValue (p.release);
    }

    // With every band switched off and its fade over, the bands rest: cleared, detecting nothing,
    // left out of every step; when one is switched on again they all start afresh.
    const auto bandsRest = std::all_of (std::begin (bands), std::end (bands), [] (const Band& band) {
        // Targets already hold this block's settings, so a band switched on in this block ends the
        // rest at once. A band switched off joins the rest only after its 20 ms fade.
        return ! band.active.isSmoothing() && band.active.getTargetValue() == 0.0f;
    });

    for (auto& band : bands)
    {
        band.resting = bandsRest;

        if (bandsRest)
            rest (band);
    }

    // Work moves in steps of 8 samples; a 13-sample block runs as 8 then 5. Mix, output gain,
    // power and band parameters are read at a step's start and skipped by its length, so they
    // change in stairs, while the on/off fade advances every sample.
    for (int s = 0; s < n; s += 8)
    {
        const auto len = juce::jmin (8, n - s);
        const auto mix = mixSmoothed.getCurrentValue();
        const auto outGain = outputGainSmoothed.getCurrentValue();
        const auto power = powerSmoothed.getCurrentValue();

        for (int b = 0; b < kNumBandSlots; ++b)
        {
            auto& band = bands[b];

            if (band.resting)
            {
                // Resting bands still skip their smoothers, so their glides keep time and end when
                // they would have in a running band.
                for (auto* smoothed : { &band.frequency, &band.gain, &band.q, &band.threshold, &band.range, &band.attack, &band.release })
                    smoothed->skip (len);

                continue;
            }

            const auto isDynamic = static_cast<int> (published[b].mode) == 1;
            const auto keyed = published[b].detectorSource == DetectorSource::sidechain;
            // The dynamic gain is the value left by the previous sample and is held for the whole
            // step.
            const auto gainDb = band.gain.getCurrentValue() + (isDynamic ? band.dynamicGainDb : 0.0f);
            const auto main = makeMain (currentSampleRate, static_cast<int> (sanitiseBandType (published[b].type)), band.frequency.getCurrentValue(), band.q.getCurrentValue(), gainDb);
            const auto detector = makeDetector (currentSampleRate, band.frequency.getCurrentValue(), band.q.getCurrentValue());

            for (int channel = 0; channel < 2; ++channel)
            {
                assign (band.mainFilters[channel], main);
                assign (band.detectorFilters[channel], detector);
            }

            const auto attackCoef = envelopeCoefficient (currentSampleRate, band.attack.getCurrentValue());
            const auto releaseCoef = envelopeCoefficient (currentSampleRate, band.release.getCurrentValue());
            const auto threshold = band.threshold.getCurrentValue();
            const auto range = band.range.getCurrentValue();

            for (int i = s; i < s + len; ++i)
            {
                const auto a = band.active.getNextValue();
                const auto xL = buffer.getSample (0, i);
                // A mono input feeds its one channel to both detector filters and both main
                // filters.
                const auto xR = numIn > 1 ? buffer.getSample (1, i) : xL;

                // A band keyed to a side-chain that is not connected detects silence.
                const auto kL = sidechain.isConnected() ? sidechain.left[i] : 0.0f;
                const auto kR = sidechain.isConnected() ? sidechain.right[i] : 0.0f;
                const auto sL = band.detectorFilters[0].processSample (keyed ? kL : xL);
                const auto sR = band.detectorFilters[1].processSample (keyed ? kR : xR);
                // Channel levels of 0.2 and -0.4 give a detector level of 0.3.
                const auto level = (std::abs (sL) + std::abs (sR)) * 0.5f;

                // A one-pole follower uses the attack coefficient while rising. With a coefficient
                // of 0.9, an envelope of 0 and a level of 0.3, the result is 0.03.
                if (level > band.envelope)
                    band.envelope = attackCoef * band.envelope + (1 - attackCoef) * level;
                else
                    band.envelope = releaseCoef * band.envelope + (1 - releaseCoef) * level;

                const auto levelDb = levelToDecibels (band.envelope);
                const auto target = isDynamic ? dynamicAmount (levelDb - threshold) * range : 0.0f;
                // Gain falling toward a lower target, such as -2 dB toward -6 dB, uses the attack
                // coefficient; gain rising back uses release.
                const auto c = band.dynamicGainDb > target ? attackCoef : releaseCoef;
                band.dynamicGainDb = c * band.dynamicGainDb + (1 - c) * target;
                // Readouts are overwritten at every sample, so the getters return the values of
                // the block's last sample.
                band.readoutLevelDb = levelDb;
                band.readoutDynamicGainDb = band.dynamicGainDb;

                // Main filters run even when a is 0, so their state stays current: a = 0 passes
                // the input unchanged, and a = 1 gives the filter output. Each band reads what the
                // band before it wrote.
                const auto yL = band.mainFilters[0].processSample (xL);
                const auto yR = band.mainFilters[1].processSample (xR);
                buffer.setSample (0, i, xL + (yL - xL) * a);

                if (numOut > 1)
                    buffer.setSample (1, i, xR + (yR - xR) * a);
            }

            for (auto* smoothed : { &band.frequency, &band.gain, &band.q, &band.threshold, &band.range, &band.attack, &band.release })
                smoothed->skip (len);
        }

        for (int i = s; i < s + len; ++i)
        {
            const auto dL = dryBuffer.getSample (0, i);
            const auto dR = numIn > 1 ? dryBuffer.getSample (1, i) : dL;
            const auto wL = buffer.getSample (0, i);
            const auto wR = numOut > 1 ? buffer.getSample (1, i) : wL;

            // With mix 0.4, a dry sample of 1 and a wet sample of 0.5, the mix gives 0.8 and an
            // output gain of 2 gives 1.6. Power then blends from dry to that value, so power 0
            // returns the dry sample exactly.
            const auto mL = dL + (wL - dL) * mix;
            const auto mR = dR + (wR - dR) * mix;
            const auto gL = mL * outGain;
            const auto gR = mR * outGain;
            buffer.setSample (0, i, dL + (gL - dL) * power);

            if (numOut > 1)
                buffer.setSample (1, i, dR + (gR - dR) * power);
        }

        // The output stage's smoothers advance only after the whole step has used their held
        // values.
        mixSmoothed.skip (len);
        outputGainSmoothed.skip (len);
        powerSmoothed.skip (len);
    }
}
