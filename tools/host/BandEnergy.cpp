/*
 * Measures what a render did to the spectrum. `push` mixes each sample to mono, tracks the peak
 * and fills a 4096-sample frame. `analyseFrame` windows and transforms each full frame and adds
 * its energy to four regions. `getRegionLevelsDb` flushes any partial frame and averages over
 * frames, and `describeChange` compares two such meters in one line.
 */
#include "BandEnergy.h"

BandEnergy::BandEnergy (double rate)
    : sampleRate (rate) {}

void BandEnergy::push (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    const auto numChannels = buffer.getNumChannels();

    for (int i = 0; i < numSamples; ++i)
    {
        float sum = 0.0f;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto sample = buffer.getSample (channel, i);
            peak = juce::jmax (peak, std::abs (sample));
            sum += sample;
        }

        // This is the mean of the channels, not their sum; jmax guards a buffer with no channels.
        frame[(size_t) frameFill++] = sum / (float) juce::jmax (1, numChannels);

        if (frameFill == fftSize)
            analyseFrame();
    }
}

void BandEnergy::analyseFrame()
{
    // Zero-pads a partial frame and clears the second half, which the previous transform left
    // filled, since the buffer is twice fftSize.
    std::fill (frame.begin() + frameFill, frame.end(), 0.0f);
    window.multiplyWithWindowingTable (frame.data(), (size_t) fftSize);
    fft.performFrequencyOnlyForwardTransform (frame.data());

    const auto binHz = sampleRate / fftSize;

    for (size_t r = 0; r < regions.size(); ++r)
    {
        // Bin 0 (DC) is skipped and the top is capped at Nyquist. At 48 kHz a bin is 11.72 Hz, so
        // "low" covers bins 2 to 21.
        const auto first = juce::jmax (1, (int) std::ceil (regions[r].lowHz / binHz));
        const auto last = juce::jmin (fftSize / 2, (int) std::floor (regions[r].highHz / binHz));

        for (int bin = first; bin <= last; ++bin)
            energy[r] += (double) frame[(size_t) bin] * frame[(size_t) bin];
    }

    ++numFrames;
    frameFill = 0;
}

std::array<float, BandEnergy::regions.size()> BandEnergy::getRegionLevelsDb()
{
    if (frameFill > 0)
        analyseFrame();

    std::array<float, regions.size()> levels {};

    for (size_t r = 0; r < regions.size(); ++r)
    {
        const auto meanEnergy = numFrames > 0 ? energy[r] / numFrames : 0.0;
        // Silence, or no frames at all, gives -200 dB rather than minus infinity.
        levels[r] = meanEnergy > 0.0 ? (float) (10.0 * std::log10 (meanEnergy)) : -200.0f;
    }

    return levels;
}

float BandEnergy::getPeakDb() const
{
    return juce::Decibels::gainToDecibels (peak, -200.0f);
}

juce::String BandEnergy::describeChange (BandEnergy& before, BandEnergy& after)
{
    const auto levelsBefore = before.getRegionLevelsDb();
    const auto levelsAfter = after.getRegionLevelsDb();
    juce::StringArray parts;

    for (size_t r = 0; r < regions.size(); ++r)
    {
        const auto change = levelsAfter[r] - levelsBefore[r];
        parts.add (juce::String (regions[r].name) + " " + (change >= 0.0f ? "+" : "") + juce::String (change, 1) + " dB");
    }

    parts.add ("peak " + juce::String (before.getPeakDb(), 1) + " -> " + juce::String (after.getPeakDb(), 1) + " dBFS");
    return parts.joinIntoString (", ");
}
