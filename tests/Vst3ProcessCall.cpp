/*
 * ProcessCall fills a VST3 ProcessData whose buses point at channel-pointer arrays held in the
 * ProcessCall itself, each pointer moved on to startSample, so a test can play one long buffer
 * block by block. ParameterPoints keeps one queue per parameter ID, in order of first use, and
 * answers the host-side read calls from them. Neither is reference counted: addRef and release
 * return 1 and queryInterface refuses, so both live as ordinary objects of the test.
 */
#include "Vst3ProcessCall.h"

#include <algorithm>

namespace Vst = Steinberg::Vst;

ProcessCall::ProcessCall (const float* const* input, float* const* output, int numChannels, int startSample, int numSamples)
{
    jassert (numChannels <= maxChannels);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        // The bus field holds non-const pointers, so the input's constness is cast away.
        inputChannels[channel] = const_cast<float*> (input[channel]) + startSample;
        outputChannels[channel] = output[channel] + startSample;
    }

    inputBuses[0].numChannels = numChannels;
    inputBuses[0].silenceFlags = 0;
    inputBuses[0].channelBuffers32 = inputChannels;
    outputBus.numChannels = numChannels;
    outputBus.silenceFlags = 0;
    outputBus.channelBuffers32 = outputChannels;

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    // data points into this object's own arrays, so a copy of a ProcessCall would still hand over
    // the original's buses.
    data.inputs = inputBuses;
    data.outputs = &outputBus;
}

void ProcessCall::addSidechain (const float* const* channels, int numChannels, int startSample)
{
    jassert (numChannels <= maxChannels);

    for (int channel = 0; channel < numChannels; ++channel)
        sidechainChannels[channel] = const_cast<float*> (channels[channel]) + startSample;

    inputBuses[1].numChannels = numChannels;
    inputBuses[1].silenceFlags = 0;
    inputBuses[1].channelBuffers32 = sidechainChannels;
    // Until this the second input bus is not handed over, as numInputs stays 1.
    data.numInputs = 2;
}

//==============================================================================
void ParameterPoints::add (Vst::ParamID id, Steinberg::int32 sampleOffset, double value)
{
    // A linear search; add may allocate, so automation is built before any counted block.
    auto queue = std::find_if (queues.begin(), queues.end(), [id] (const Queue& q) { return q.id == id; });

    if (queue == queues.end())
        queue = queues.emplace (queues.end(), id);

    queue->points.emplace_back (sampleOffset, value);
}

ParameterPoints ParameterPoints::slice (int start, int length) const
{
    ParameterPoints cut;

    for (const auto& queue : queues)
        for (const auto& [offset, value] : queue.points)
            if (offset >= start && offset < start + length)
                cut.add (queue.id, offset - start, value);

    return cut;
}

Steinberg::tresult PLUGIN_API ParameterPoints::queryInterface (const Steinberg::TUID, void** object)
{
    *object = nullptr;
    return Steinberg::kNoInterface;
}

Vst::IParamValueQueue* PLUGIN_API ParameterPoints::getParameterData (Steinberg::int32 index)
{
    // A negative or too large index gives nullptr.
    return juce::isPositiveAndBelow (index, (Steinberg::int32) queues.size()) ? &queues[(size_t) index] : nullptr;
}

Steinberg::tresult PLUGIN_API ParameterPoints::Queue::queryInterface (const Steinberg::TUID, void** object)
{
    *object = nullptr;
    return Steinberg::kNoInterface;
}

Steinberg::tresult PLUGIN_API ParameterPoints::Queue::getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset, Vst::ParamValue& value)
{
    if (! juce::isPositiveAndBelow (index, (Steinberg::int32) points.size()))
        return Steinberg::kResultFalse;

    sampleOffset = points[(size_t) index].first;
    value = points[(size_t) index].second;
    return Steinberg::kResultTrue;
}
