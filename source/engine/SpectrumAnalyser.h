#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <complex>
#include <cstdint>

constexpr int kNumSpectrumPoints = 320;
constexpr float kSpectrumFloorDb = -84.0f;
constexpr float kSpectrumCeilingDb = 6.0f;

/** 20 Hz x 1000 ^ proportion: the frequency of the display point at that fraction of the width. */
float spectrumFrequencyAt (float proportion) noexcept;

/** The spectrum of the output for the editor: a 4096-point transform every 2048 samples, read at
    320 points spaced logarithmically from 20 Hz to 20 kHz, in dB, rising 34 % and falling 12 % of
    the way to each new frame. Runs on the audio thread; only the 320 values are shared.
*/
class SpectrumAnalyser
{
public:
    static constexpr int kFftOrder = 12;
    static constexpr int kFftSize = 1 << kFftOrder;
    static constexpr int kHopSize = kFftSize / 2;

    /** `phase` samples of the first hop count as already gone, so two analysers fed side by side
        take their transforms in different blocks. */
    explicit SpectrumAnalyser (int phase = 0);

    /** Maps the points to bins for the rate and restarts. */
    void prepare (double sampleRate) noexcept;

    /** Empties the ring and puts every point back to the floor, so nothing old is shown once
        samples come again. */
    void restart() noexcept;

    void pushSample (float x) noexcept
    {
        analyserFifo[(size_t) fifoWriteIndex] = x;
        fifoWriteIndex = (fifoWriteIndex + 1) & (kFftSize - 1);

        if (fifoFillCount < kFftSize)
        {
            ++fifoFillCount;

            if (fifoFillCount < kFftSize)
                return;
        }

        if (++hopCounter < kHopSize)
            return;

        hopCounter = 0;
        computeFrame();
    }

    /** Copies the 320 values in dB; any thread. */
    void copySpectrum (float* destination) const noexcept;

    /** Transforms computed since the analyser was made (wrapping); any thread. It stands still
        while no samples come, which is how a host can see that the analyser does no work. */
    std::uint32_t getNumTransforms() const noexcept { return numTransforms.load (std::memory_order_relaxed); }

private:
    void computeFrame() noexcept;

    struct BinPosition
    {
        int k, k1;
        float fraction;
    };

    // The real transform of 4096 points is worked out from a complex one of 2048, half the work
    // of the framework's real-only transform, which runs a complex one of the full size.
    juce::dsp::FFT halfSizeFft { kFftOrder - 1 };
    std::array<std::complex<float>, kHopSize> packed {}, transformed {}, twiddles {};
    juce::dsp::WindowingFunction<float> window { (size_t) kFftSize, juce::dsp::WindowingFunction<float>::hann };
    std::array<float, kFftSize> analyserFifo {};
    std::array<float, kFftSize * 2> fftData {};
    int fifoWriteIndex = 0;
    int fifoFillCount = 0;
    int hopCounter = 0;
    const int hopPhase;
    std::array<BinPosition, kNumSpectrumPoints> binPositions {};
    std::array<std::atomic<float>, kNumSpectrumPoints> spectrumDb;
    std::atomic<std::uint32_t> numTransforms { 0 };
};
