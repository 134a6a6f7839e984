#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Signals, measurements and temporary folders shared by the tests. */
namespace TestUtilities
{
    juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate, double frequency, float amplitude = 0.5f);
    juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude = 0.5f, juce::int64 seed = 1);

    float rmsDb (const juce::AudioBuffer<float>& buffer, int channel, int startSample = 0, int numSamples = -1);
    float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
    bool isFinite (const juce::AudioBuffer<float>& buffer);

    /** The same channels and lengths, sample for sample to the bit (a NaN equals the same NaN). */
    bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

    /** A new, empty folder in the system's temporary folder that no other process can be given,
        even one started at the same moment: its name holds this process's ID and a count of the
        folders the process made before.
    */
    juce::File createUniqueTemporaryFolder (const juce::String& prefix);
} // namespace TestUtilities
