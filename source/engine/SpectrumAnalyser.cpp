#include "SpectrumAnalyser.h"

#include <algorithm>
#include <cmath>

float spectrumFrequencyAt (float proportion) noexcept
{
    return 20.0f * std::pow (1000.0f, juce::jlimit (0.0f, 1.0f, proportion));
}

SpectrumAnalyser::SpectrumAnalyser()
{
    prepare (44100.0);
}

void SpectrumAnalyser::prepare (double sampleRate) noexcept
{
    fifoWriteIndex = 0;
    fifoFillCount = 0;
    hopCounter = 0;
    analyserFifo.fill (0.0f);
    fftData.fill (0.0f);

    for (auto& value : spectrumDb)
        value.store (kSpectrumFloorDb);

    // The bin positions depend on nothing but the rate, so they are worked out here once.
    const auto nyquist = (float) juce::jmax (1.0, 0.5 * juce::jmax (sampleRate, 1.0));
    constexpr auto lastBin = kHopSize - 1;

    for (int i = 0; i < kNumSpectrumPoints; ++i)
    {
        const auto f = spectrumFrequencyAt ((float) i / (float) (kNumSpectrumPoints - 1));
        const auto pos = juce::jlimit (0.0f, (float) lastBin, f / nyquist * (float) kHopSize);
        const auto k = juce::jlimit (0, lastBin, (int) std::floor (pos));
        binPositions[(size_t) i] = { k, juce::jmin (k + 1, lastBin), pos - (float) k };
    }
}

void SpectrumAnalyser::copySpectrum (float* destination) const noexcept
{
    for (size_t i = 0; i < spectrumDb.size(); ++i)
        destination[i] = spectrumDb[i].load (std::memory_order_relaxed);
}

void SpectrumAnalyser::computeFrame() noexcept
{
    std::fill (fftData.begin() + kFftSize, fftData.end(), 0.0f);

    // Oldest sample first: the ring continues at the write index.
    const auto firstPart = (size_t) (kFftSize - fifoWriteIndex);
    std::copy (analyserFifo.begin() + fifoWriteIndex, analyserFifo.end(), fftData.begin());
    std::copy (analyserFifo.begin(), analyserFifo.begin() + fifoWriteIndex, fftData.begin() + (std::ptrdiff_t) firstPart);

    window.multiplyWithWindowingTable (fftData.data(), (size_t) kFftSize);

    // Magnitudes of the bins below Nyquist, the only ones read, with a plain square root: the
    // framework's version also fills the mirrored half and goes through the slower hypot ().
    fft.performRealOnlyForwardTransform (fftData.data(), true);

    for (size_t k = 0; k < (size_t) kHopSize; ++k)
    {
        const auto re = fftData[2 * k];
        const auto im = fftData[2 * k + 1];
        fftData[k] = std::sqrt (re * re + im * im);
    }

    for (size_t i = 0; i < binPositions.size(); ++i)
    {
        const auto& bin = binPositions[i];
        const auto low = fftData[(size_t) bin.k];
        const auto magnitude = (low + (fftData[(size_t) bin.k1] - low) * bin.fraction) / (float) kFftSize;

        // A NaN magnitude (non-finite output upstream) fails the test and reads as the floor.
        const auto level = magnitude > 0.0f ? juce::jlimit (kSpectrumFloorDb, kSpectrumCeilingDb, 20.0f * std::log10 (magnitude))
                                            : kSpectrumFloorDb;

        const auto old = spectrumDb[i].load (std::memory_order_relaxed);
        const auto smoothing = level > old ? 0.34f : 0.12f;
        spectrumDb[i].store (old + (level - old) * smoothing, std::memory_order_relaxed);
    }
}
