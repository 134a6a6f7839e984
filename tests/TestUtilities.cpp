/*
 * Builds test signals as float buffers, measures them, compares two buffers, and makes a fresh
 * temporary folder whose name no other process can share.
 */
#include "TestUtilities.h"

#include <atomic>
#include <cmath>
#include <cstring>

#if JUCE_WINDOWS
 #include <process.h>
#else
 #include <unistd.h>
#endif

namespace TestUtilities
{
    juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double sampleRate, double frequency, float amplitude)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            // Phase is zero at sample 0 and every channel gets the same value; at 1000 Hz and a
            // 48000 Hz rate a cycle spans 48 samples. The sine is computed in double and only then
            // rounded to float.
            const auto value = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);

            for (int channel = 0; channel < numChannels; ++channel)
                buffer.setSample (channel, i, value);
        }

        return buffer;
    }

    juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float amplitude, juce::int64 seed)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        // Channels are filled one after another from one generator, so channel 1 continues channel
        // 0's sequence instead of repeating it; the same seed and sizes give the same buffer.
        // Values lie in [-amplitude, amplitude).
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

        return buffer;
    }

    float rmsDb (const juce::AudioBuffer<float>& buffer, int channel, int startSample, int numSamples)
    {
        // A negative count means from startSample to the end of the buffer.
        if (numSamples < 0)
            numSamples = buffer.getNumSamples() - startSample;

        // Silence would be minus infinity; the floor makes it -200 dB. A full-scale sine, RMS
        // about 0.707, reads about -3.01 dB.
        return juce::Decibels::gainToDecibels (buffer.getRMSLevel (channel, startSample, numSamples), -200.0f);
    }

    float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
        float largest = 0.0f;

        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            for (int i = 0; i < a.getNumSamples(); ++i)
                largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

        // Two empty buffers give 0.
        return largest;
    }

    bool isFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }

    bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        // Compared as bytes, so 0.0 and -0.0 differ.
        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }

    juce::File createUniqueTemporaryFolder (const juce::String& prefix)
    {
        // Static and atomic, so calls from several threads of one process still get different
        // numbers; pre-incremented, the first folder ends in 1, as in "prefix-4242-1" for process
        // 4242.
        static std::atomic<int> foldersMade { 0 };

#if JUCE_WINDOWS
        const auto processId = (juce::int64) _getpid();
#else
        const auto processId = (juce::int64) getpid();
#endif

        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile (prefix + "-" + juce::String (processId) + "-" + juce::String (++foldersMade));

        // Only a process of this ID that has ended can have left it behind.
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }
} // namespace TestUtilities
