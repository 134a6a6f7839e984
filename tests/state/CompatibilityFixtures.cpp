/*
 * Builds the cases the compatibility tests run: the states a processor is brought into, the rates,
 * channel counts and block sizes they are rendered at, and the key and fingerprint each render is
 * listed under. getStateCases pairs each fixture file name with a function that puts a fresh
 * processor into that state. renderFingerprint restores a saved block into a new processor, plays
 * a fixed one-second signal through it in place, block by block, and hashes the bits of every
 * output sample. Any change in the processing therefore shows as a different string.
 */
#include "CompatibilityFixtures.h"

#include "state/FactoryPresets.h"

#include <cmath>

namespace
{
    // The dynamic fields are filled in first and active and mode are overridden after, so a static
    // or inactive slot still carries threshold, range, attack and release values of its own.
    BandSettings band (bool active, BandType type, float frequency, float gain, float q, BandMode mode,
                       float threshold, float range, float attack, float release)
    {
        auto settings = makeDynamic (makeActiveBand (type, frequency, gain, q), threshold, range, attack, release);
        settings.active = active;
        settings.mode = mode;
        return settings;
    }

    /** Every type and mode, values at and beyond the limits, and an inactive slot that still holds
        settings of its own (a state keeps them). */
    void applyFullState (TalEqualizerAudioProcessor& processor)
    {
        using T = BandType;
        constexpr auto dyn = BandMode::Dynamic;
        constexpr auto st = BandMode::Static;

        const BandSettings bands[kNumBandSlots] {
            band (true, T::Bell, 1000.0f, 3.0f, 1.0f, st, -24.0f, -6.0f, 15.0f, 140.0f),
            band (true, T::LowShelf, 80.0f, 4.5f, 0.7f, dyn, -30.0f, 3.0f, 5.0f, 200.0f),
            band (true, T::HighShelf, 9000.0f, -2.25f, 0.9f, st, -12.5f, -9.0f, 30.0f, 400.0f),
            band (true, T::HighPass, 30.0f, 0.0f, 0.71f, st, -24.0f, -6.0f, 15.0f, 140.0f),
            band (true, T::LowPass, 18000.0f, 0.0f, 0.5f, st, -24.0f, -6.0f, 15.0f, 140.0f),
            band (true, T::Notch, 4000.0f, 0.0f, 8.0f, dyn, -35.0f, -4.0f, 2.0f, 60.0f),
            band (true, T::Bell, 250.0f, -6.0f, 2.0f, dyn, -40.0f, -12.0f, 1.0f, 900.0f),
            band (false, T::LowShelf, 333.0f, 7.0f, 3.3f, dyn, -50.0f, 12.0f, 100.0f, 500.0f),
            band (true, T::Bell, 12000.0f, 18.0f, 0.2f, dyn, 0.0f, 18.0f, 250.0f, 5.0f),
            band (true, T::Bell, 20.0f, -18.0f, 12.0f, st, -60.0f, -18.0f, 1.0f, 5.0f),
        };

        for (int index = 0; index < kNumBandSlots; ++index)
            processor.setBand (index, bands[index], false);

        processor.setParameterPlainValue ("mix", 70.0f);
        processor.setParameterPlainValue ("output", -3.5f);
        processor.setParameterPlainValue ("defaultMode", 1.0f);
        processor.setCurrentPreset ("My Mix", true, true);
        processor.setSavedWindowSize (1200.0f, 700.0f);
    }

    juce::String fileNameForFactoryPreset (int position, const juce::String& name)
    {
        // Example: "Weight + Air" lowercases to "weight + air" and loses the plus, leaving "weight
        // air". Its two spaces become "weight--air", which the loop below collapses to
        // "weight-air".
        auto slug = name.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 ").trim().replaceCharacter (' ', '-');

        while (slug.contains ("--"))
            slug = slug.replace ("--", "-");

        // Positions count from 1 and are padded to two digits: the name above at position 0 gives
        // "state-factory-01-weight-air.bin".
        return "state-factory-" + juce::String (position + 1).paddedLeft ('0', 2) + "-" + slug + ".bin";
    }

    juce::AudioBuffer<float> makeSignal (double sampleRate, int numChannels)
    {
        // One second: noise on both sides (different on each), and a 180 Hz tone that sounds for a
        // quarter second out of each half, loud enough to move every dynamic band's detector.
        const auto numSamples = (int) sampleRate;
        juce::AudioBuffer<float> signal (numChannels, numSamples);
        // A fixed seed makes the signal identical on every run, which the stored fingerprints
        // depend on.
        juce::Random random (20261214);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = (double) i / sampleRate;
            // The tone sounds from 0 to 0.25 s and from 0.5 to 0.75 s at amplitude 0.5. With the
            // noise added, samples stay below 0.7 in magnitude.
            const auto pulse = std::fmod (t, 0.5) < 0.25 ? 0.5 : 0.0;
            const auto tone = (float) (pulse * std::sin (2.0 * juce::MathConstants<double>::pi * 180.0 * t));

            // One generator feeds the channels in turn, so each channel draws different noise.
            for (int channel = 0; channel < numChannels; ++channel)
                signal.setSample (channel, i, tone + 0.2f * (2.0f * random.nextFloat() - 1.0f));
        }

        return signal;
    }

    /** FNV-1a over the bits of every sample, channel after channel. */
    juce::String fingerprint (const juce::AudioBuffer<float>& buffer)
    {
        std::uint64_t hash = 14695981039346656037ull;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto* bytes = reinterpret_cast<const unsigned char*> (buffer.getReadPointer (channel));

            for (size_t i = 0; i < (size_t) buffer.getNumSamples() * sizeof (float); ++i)
            {
                hash ^= bytes[i];
                hash *= 1099511628211ull;
            }
        }

        // toHexString drops leading zeros, so the result is padded back to 16 hex digits to keep
        // every fingerprint the same length.
        return juce::String::toHexString ((juce::int64) hash).paddedLeft ('0', 16);
    }
} // namespace

juce::File CompatibilityFixtures::getFolder (const juce::String& version)
{
    return juce::File (TALEQ_FIXTURES_DIR).getChildFile (version);
}

std::vector<CompatibilityFixtures::StateCase> CompatibilityFixtures::getStateCases()
{
    std::vector<StateCase> cases;
    cases.push_back ({ "state-fresh.bin", [] (TalEqualizerAudioProcessor&) {} });

    const auto& presets = FactoryPresets::getPresets();

    for (int position = 0; position < (int) presets.size(); ++position)
    {
        const juce::String name (presets[(size_t) position].name);
        // name is captured by value, so each case keeps its own preset name after the loop moves
        // on.
        cases.push_back ({ fileNameForFactoryPreset (position, name), [name] (TalEqualizerAudioProcessor& p) { p.loadFactoryPreset (name); } });
    }

    // The cases come in this order: fresh, then the factory presets in list order, then the full
    // state.
    cases.push_back ({ fullStateFile, applyFullState });
    return cases;
}

const std::vector<CompatibilityFixtures::RenderCase>& CompatibilityFixtures::getRenderCases()
{
    // At 44100 Hz in blocks of 512, the second splits into 86 whole blocks and a final block of 68
    // samples. 96000 by 300 and 48000 by 64 divide exactly.
    static const std::vector<RenderCase> cases { { 44100.0, 2, 512 }, { 96000.0, 2, 300 }, { 48000.0, 1, 64 } };
    return cases;
}

juce::String CompatibilityFixtures::renderKey (const juce::String& stateFile, const RenderCase& render)
{
    // The rate is written as an integer, so 44100.0 gives "state-full.bin 44100 2 512".
    return stateFile + " " + juce::String ((int) render.sampleRate) + " " + juce::String (render.numChannels) + " " + juce::String (render.blockSize);
}

juce::String CompatibilityFixtures::renderFingerprint (const juce::MemoryBlock& state, const RenderCase& render)
{
    TalEqualizerAudioProcessor processor;

    const auto layout = render.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    auto buses = processor.getBusesLayout(); // the side-chain input stays as it is: off
    // Only the main input and output buses are set to the render's channel count.
    buses.inputBuses.getReference (0) = layout;
    buses.outputBuses.getReference (0) = layout;

    // A refused layout would render through another one: a fingerprint no fixture can match.
    if (! processor.setBusesLayout (buses))
        return "layout of " + juce::String (render.numChannels) + " channels refused";

    processor.setStateInformation (state.getData(), (int) state.getSize());
    processor.prepareToPlay (render.sampleRate, render.blockSize);

    auto buffer = makeSignal (render.sampleRate, render.numChannels);
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += render.blockSize)
    {
        // jmin trims the last block to what is left, as with the 68 samples at 44100 Hz.
        const auto length = juce::jmin (render.blockSize, buffer.getNumSamples() - start);
        // The block points into buffer at start, so processBlock writes its output over the input
        // and buffer ends up holding the whole rendered second.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }

    // Only output is hashed, because by now every input sample has been overwritten.
    return fingerprint (buffer);
}

juce::MemoryBlock CompatibilityFixtures::saveState (TalEqualizerAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
