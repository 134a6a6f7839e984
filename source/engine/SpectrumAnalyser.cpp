#include "SpectrumAnalyser.h"

#include <algorithm>
#include <cmath>

float spectrumFrequencyAt (float proportion) noexcept
{
    return 20.0f * std::pow (1000.0f, juce::jlimit (0.0f, 1.0f, proportion));
}

SpectrumAnalyser::SpectrumAnalyser (int phase)
    : hopPhase (juce::jlimit (0, kHopSize - 1, phase))
{
    for (size_t k = 0; k < twiddles.size(); ++k)
        twiddles[k] = std::complex<float> (std::polar (1.0, -juce::MathConstants<double>::twoPi * (double) k / (double) kFftSize));

    prepare (44100.0);
}

void SpectrumAnalyser::restart() noexcept
{
    fifoWriteIndex = 0;
    fifoFillCount = 0;
    hopCounter = hopPhase;
    analyserFifo.fill (0.0f);
    fftData.fill (0.0f);

    for (auto& value : spectrumDb)
        value.store (kSpectrumFloorDb);
}

void SpectrumAnalyser::prepare (double sampleRate) noexcept
{
    restart();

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
    // Oldest sample first: the ring continues at the write index.
    const auto firstPart = (size_t) (kFftSize - fifoWriteIndex);
    std::copy (analyserFifo.begin() + fifoWriteIndex, analyserFifo.end(), fftData.begin());
    std::copy (analyserFifo.begin(), analyserFifo.begin() + fifoWriteIndex, fftData.begin() + (std::ptrdiff_t) firstPart);

    window.multiplyWithWindowingTable (fftData.data(), (size_t) kFftSize);

    // Even samples as real parts, odd ones as imaginary parts.
    for (size_t n = 0; n < packed.size(); ++n)
        packed[n] = { fftData[2 * n], fftData[2 * n + 1] };

    halfSizeFft.perform (packed.data(), transformed.data(), false);

    // Bin k of the real transform is E + W^k O, with E and O the transforms of the even and odd
    // samples, untangled from bins k and M - k of the packed one. Only the magnitudes below Nyquist
    // are read.
    constexpr auto halfSize = (size_t) kHopSize;

    for (size_t k = 0; k < halfSize; ++k)
    {
        const auto z = transformed[k];
        const auto mirrored = transformed[(halfSize - k) & (halfSize - 1)];
        const auto evenRe = 0.5f * (z.real() + mirrored.real());
        const auto evenIm = 0.5f * (z.imag() - mirrored.imag());
        const auto oddRe = 0.5f * (z.imag() + mirrored.imag());
        const auto oddIm = -0.5f * (z.real() - mirrored.real());
        const auto w = twiddles[k];
        const auto re = evenRe + w.real() * oddRe - w.imag() * oddIm;
        const auto im = evenIm + w.real() * oddIm + w.imag() * oddRe;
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

    numTransforms.store (numTransforms.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
