#include "BandListen.h"

#include "PassSlopeDesign.h"

#include <cmath>

void BandListen::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    for (auto& voice : voices)
    {
        voice.gain.reset ((int) std::floor (newSampleRate * kFadeSeconds));
        voice.designed = false;
    }
}

void BandListen::setTarget (int band, BandType type, PassSlope slope) noexcept
{
    targetBand = band >= 0 && band < kNumBandSlots ? band : -1;
    targetRegion = listenRegionFor (type);
    targetType = type;
    targetSlope = slope;
}

void BandListen::reset() noexcept
{
    for (auto& voice : voices)
        release (voice);

    if (targetBand >= 0)
    {
        start (voices[0], targetBand, targetRegion);
        voices[0].gain.setCurrentAndTargetValue (1.0f);
    }
}

BandListen::Voice* BandListen::findVoice (int band, ListenRegion region) noexcept
{
    for (auto& voice : voices)
        if (voice.band == band && voice.region == region)
            return &voice;

    return nullptr;
}

BandListen::Voice* BandListen::findFreeVoice() noexcept
{
    for (auto& voice : voices)
        if (voice.band < 0)
            return &voice;

    return nullptr;
}

void BandListen::start (Voice& voice, int band, ListenRegion region) noexcept
{
    clearState (voice);
    voice.band = band;
    voice.region = region;
    voice.designed = false;
    voice.gain.setCurrentAndTargetValue (0.0f);
}

void BandListen::design (Voice& voice, float frequency, float q) noexcept
{
    voice.designed = true;
    voice.designedFrequency = frequency;
    voice.designedQ = q;

    const auto cascade = makeListenCascade (sampleRate, voice.type, frequency, q, voice.slope, responseDesign);

    // A section that joins the region starts from silence.
    if (cascade.numSections > voice.numSections)
        clearState (voice);

    voice.numSections = cascade.numSections;

    for (size_t section = 0; section < voice.sections.size(); ++section)
        voice.sections[section] = (int) section < cascade.numSections ? normaliseCoefficients (cascade.sections[section])
                                                                      : BiquadLanes::Coefficients { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
}

void BandListen::release (Voice& voice) noexcept
{
    // A free voice runs on silence from a cleared state, so its lanes add exactly nothing.
    clearState (voice);
    voice.input.fill (Float4::expand (0.0f));
    voice.band = -1;
    voice.gain.setCurrentAndTargetValue (0.0f);
}

void BandListen::clearState (const Voice& voice) noexcept
{
    const auto firstLane = (size_t) (&voice - voices.data()) * 2;

    for (size_t section = 0; section < state1.size(); ++section)
        for (auto lane = firstLane; lane < firstLane + 2; ++lane)
        {
            state1[section].set (lane, 0.0f);
            state2[section].set (lane, 0.0f);
        }
}

bool BandListen::beginListeningStep (const std::array<BandProcessor, kNumBandSlots>& bands) noexcept
{
    for (auto& voice : voices)
        if (voice.band >= 0 && voice.gain.getTargetValue() == 0.0f && ! voice.gain.isSmoothing())
            release (voice);

    auto* wanted = targetBand >= 0 ? findVoice (targetBand, targetRegion) : nullptr;

    // With both voices still fading out (a third band asked for within 10 ms) the new one waits
    // for the first to fall silent.
    if (wanted == nullptr && targetBand >= 0)
        if ((wanted = findFreeVoice()) != nullptr)
            start (*wanted, targetBand, targetRegion);

    auto sounding = false;

    for (auto& voice : voices)
    {
        voice.gain.setTargetValue (&voice == wanted ? 1.0f : 0.0f);

        if (voice.band < 0)
            continue;

        sounding = true;
        const auto& band = bands[(size_t) voice.band];
        const auto frequency = band.getFrequency();
        const auto q = band.getQ();

        // The target's type and slope follow it; a voice fading out keeps what it had.
        if (&voice == wanted && (voice.type != targetType || voice.slope != targetSlope))
        {
            voice.type = targetType;
            voice.slope = targetSlope;
            voice.designed = false;
        }

        if (! voice.designed || frequency != voice.designedFrequency || q != voice.designedQ)
            design (voice, frequency, q);
    }

    return sounding;
}

/*  Per sample, with y the two voices' filter outputs and g their fades:

        region = yA * gA + yB * gB
        out = mixed * (1 - (gA + gB)) + region

    While one voice is fully in, gA + gB is exactly 1 and the output is the region alone.
*/
void BandListen::process (Float4* frames, int numSamples, bool monoOutput) noexcept
{
    jassert (numSamples > 0 && numSamples <= kMaxStep);

    auto& a = voices[0];
    auto& b = voices[1];

    const auto numSections = (size_t) juce::jmax (a.numSections, b.numSections);
    std::array<BiquadLanes::Running, kMaxPassSections> filters;

    for (size_t section = 0; section < numSections; ++section)
    {
        const auto pair = [&] (size_t index) { return lanes::fromPairs (a.sections[section][index], b.sections[section][index]); };
        filters[section] = { pair (0), pair (1), pair (2), pair (3), pair (4), state1[section], state2[section] };
    }

    const auto fading = a.gain.isSmoothing() || b.gain.isSmoothing();
    auto gains = lanes::fromPairs (a.gain.getCurrentValue(), b.gain.getCurrentValue());

    for (int i = 0; i < numSamples; ++i)
    {
        if (fading)
            gains = lanes::fromPairs (a.gain.getNextValue(), b.gain.getNextValue());

        auto y = filters[0].process (lanes::lowerPairs (a.input[(size_t) i], b.input[(size_t) i]));

        for (size_t section = 1; section < numSections; ++section)
            y = filters[section].process (y);

        const auto weighted = y * gains;
        auto region = weighted + lanes::swapPairs (weighted);

        if (monoOutput)
            region = lanes::broadcastFirst (region);

        const auto level = gains + lanes::swapPairs (gains);
        frames[i] = frames[i] * (Float4::expand (1.0f) - level) + region;
    }

    auto sum = Float4::expand (0.0f);

    for (size_t section = 0; section < numSections; ++section)
    {
        state1[section] = filters[section].state1;
        state2[section] = filters[section].state2;
        sum = sum + state1[section] + state2[section];
    }

    // Like the bands, the listen filter starts afresh rather than keep a NaN from upstream forever.
    if (! std::isfinite (sum.sum()))
    {
        state1.fill (Float4::expand (0.0f));
        state2.fill (Float4::expand (0.0f));
    }
}
