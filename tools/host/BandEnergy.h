#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/** Accumulates the energy of a signal in a few broad frequency regions, and its peak, to say in one
    line what a render changed.
*/
class BandEnergy
{
public:
    struct Region
    {
        const char* name;
        float lowHz, highHz;
    };

    static constexpr std::array<Region, 4> regions { { { "low", 20.0f, 250.0f },
                                                       { "low-mid", 250.0f, 2000.0f },
                                                       { "high-mid", 2000.0f, 6000.0f },
                                                       { "high", 6000.0f, 20000.0f } } };

    explicit BandEnergy (double sampleRate);

    void push (const juce::AudioBuffer<float>& buffer, int numSamples);

    /** Mean level of each region in dB, from the frames seen so far (including a last partial one). */
    std::array<float, regions.size()> getRegionLevelsDb();
    float getPeakDb() const;

    /** "low +1.8 dB, low-mid -0.2 dB, ..., peak -6.0 -> -4.9 dBFS" */
    static juce::String describeChange (BandEnergy& before, BandEnergy& after);

private:
    void analyseFrame();

    static constexpr int fftOrder = 12;
    static constexpr int fftSize = 1 << fftOrder;

    double sampleRate;
    juce::dsp::FFT fft { fftOrder };
    juce::dsp::WindowingFunction<float> window { (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann };
    std::vector<float> frame = std::vector<float> ((size_t) fftSize * 2, 0.0f);
    int frameFill = 0;
    std::array<double, regions.size()> energy {};
    int numFrames = 0;
    float peak = 0.0f;
};
