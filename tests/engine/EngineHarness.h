#pragma once

#include "engine/BandSlots.h"
#include "engine/EqualizerEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** An engine with its own band slots and global values, driven the way the processor drives it. */
struct EngineHarness
{
    explicit EngineHarness (double rate = 48000.0)
        : sampleRate (rate)
    {
        engine->prepare (sampleRate);
        engine->reset (globals, slots);
    }

    /** Every slot inactive, then the given bands in slots 0, 1, ...; all jump into place. */
    void useBands (std::initializer_list<BandSettings> bands)
    {
        slots.initialiseBands();
        int index = 0;

        for (auto band : bands)
            slots.setBand (index++, band);

        engine->reset (globals, slots);
    }

    void process (juce::AudioBuffer<float>& buffer, int numIn = 2, int numOut = 2)
    {
        engine->process (buffer, numIn, numOut, globals, slots);
    }

    /** Processes a copy in blocks of the given size and returns it. */
    juce::AudioBuffer<float> processed (const juce::AudioBuffer<float>& input, int blockSize = 512)
    {
        juce::AudioBuffer<float> output (input);

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
            process (block, output.getNumChannels(), output.getNumChannels());
        }

        return output;
    }

    double sampleRate;
    BandSlots slots;
    GlobalSettings globals;
    std::unique_ptr<EqualizerEngine> engine = std::make_unique<EqualizerEngine>();
};

inline BandSettings makeBand (BandType type, float frequency, float gain = 0.0f, float q = 1.0f)
{
    return makeActiveBand (type, frequency, gain, q);
}

inline BandSettings makeDynamicBand (float frequency, float threshold, float range, float attack = 15.0f, float release = 140.0f)
{
    return makeDynamic (makeActiveBand (BandType::Bell, frequency), threshold, range, attack, release);
}
