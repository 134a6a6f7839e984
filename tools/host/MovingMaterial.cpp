/*
 * Builds the heavy test material: a state block taken from an in-process processor with every band
 * slot set to Dynamic, and repeatable stereo noise whose level swings across those bands'
 * thresholds.
 */
#include "MovingMaterial.h"

#include "plugin/PluginProcessor.h"

#include <cmath>

namespace MovingMaterial
{
    juce::MemoryBlock makeTenDynamicBandsState()
    {
        TalEqualizerAudioProcessor reference;

        for (int index = 0; index < kNumBandSlots; ++index)
        {
            BandSettings band;
            band.active = true;
            band.type = kBandTypes[(size_t) (index % kNumBandTypes)];
            band.mode = BandMode::Dynamic;
            // Spaces the bands 0.95 octave apart: index 0 sits at 40 Hz, and index 9 at 40 ×
            // 2^8.55, about 15 kHz.
            band.frequency = 40.0f * std::pow (2.0f, (float) index * 0.95f);
            band.gain = index % 2 == 0 ? 4.0f : -3.0f;
            band.q = 1.4f;
            // Thresholds climb 2 dB per band from -50 dB. Gains and ranges alternate in sign, so
            // the swelling noise moves bands both up and down.
            band.threshold = -50.0f + 2.0f * (float) index;
            band.range = index % 2 == 0 ? -9.0f : 6.0f;
            band.attack = 5.0f;
            band.release = 60.0f;
            reference.setBand (index, band, false);
        }

        juce::MemoryBlock state;
        reference.getStateInformation (state);
        return state;
    }

    juce::AudioBuffer<float> makeSwellingNoise (int numSamples, double sampleRate)
    {
        juce::AudioBuffer<float> noise (2, numSamples);
        // A fixed seed, so every run plays the same noise and results can be compared between
        // runs.
        juce::Random random (17);

        for (int i = 0; i < numSamples; ++i)
        {
            // A cosine at 2 Hz: swell is 1 at sample 0 and every half second after, and 0 a
            // quarter second later. The level is -60 + 54 × swell dB, so about 0.5 at the peaks
            // and 0.001 in the troughs.
            const auto swell = 0.5 + 0.5 * std::cos (juce::MathConstants<double>::twoPi * 2.0 * i / sampleRate);
            const auto gain = (float) std::pow (10.0, (-60.0 + 54.0 * swell) / 20.0);

            for (int channel = 0; channel < 2; ++channel)
                noise.setSample (channel, i, gain * (2.0f * random.nextFloat() - 1.0f));
        }

        return noise;
    }
} // namespace MovingMaterial
