#include "engine/SpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
    struct AnalyserRig
    {
        AnalyserRig() { analyser->prepare (48000.0); }

        void push (int count, float amplitude, double frequency = 1000.0)
        {
            for (int i = 0; i < count; ++i, ++position)
                analyser->pushSample (amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) position / 48000.0));
        }

        std::array<float, kNumSpectrumPoints> spectrum() const
        {
            std::array<float, kNumSpectrumPoints> values;
            analyser->copySpectrum (values.data());
            return values;
        }

        // The display point nearest to 1 kHz.
        static int pointNear1k() { return (int) std::round (319.0 * std::log (1000.0 / 20.0) / std::log (1000.0)); }

        std::unique_ptr<SpectrumAnalyser> analyser = std::make_unique<SpectrumAnalyser>();
        juce::int64 position = 0;
    };
} // namespace

TEST (SpectrumAnalyser, DisplayPointsRunLogarithmicallyFrom20HzTo20kHz)
{
    EXPECT_FLOAT_EQ (spectrumFrequencyAt (0.0f), 20.0f);
    EXPECT_NEAR (spectrumFrequencyAt (0.5f), 632.456f, 0.01f);
    EXPECT_NEAR (spectrumFrequencyAt (1.0f), 20000.0f, 0.01f);
    EXPECT_FLOAT_EQ (spectrumFrequencyAt (2.0f), spectrumFrequencyAt (1.0f));
}

TEST (SpectrumAnalyser, TheFirstFrameComesAtThe6143rdSampleAndThenEvery2048)
{
    AnalyserRig rig;
    const auto point = AnalyserRig::pointNear1k();

    rig.push (6142, 1.0f);
    EXPECT_EQ (rig.spectrum()[(size_t) point], -84.0f);

    rig.push (1, 1.0f);
    const auto afterFirst = rig.spectrum()[(size_t) point];
    EXPECT_GT (afterFirst, -80.0f);

    rig.push (2047, 1.0f);
    EXPECT_EQ (rig.spectrum()[(size_t) point], afterFirst);
    rig.push (1, 1.0f);
    EXPECT_GT (rig.spectrum()[(size_t) point], afterFirst);
}

TEST (SpectrumAnalyser, APhaseBringsEveryFrameForwardByThatManySamples)
{
    // The input analyser runs half a hop ahead of the output's, so their transforms never share a block.
    AnalyserRig rig;
    rig.analyser = std::make_unique<SpectrumAnalyser> (1024);
    rig.analyser->prepare (48000.0);
    const auto point = (size_t) AnalyserRig::pointNear1k();

    rig.push (5118, 1.0f);
    EXPECT_EQ (rig.spectrum()[point], -84.0f);
    rig.push (1, 1.0f);
    const auto afterFirst = rig.spectrum()[point];
    EXPECT_GT (afterFirst, -80.0f);

    rig.push (2047, 1.0f);
    EXPECT_EQ (rig.spectrum()[point], afterFirst);
    rig.push (1, 1.0f);
    EXPECT_GT (rig.spectrum()[point], afterFirst);

    // A restart empties the ring and keeps the phase.
    rig.analyser->restart();
    EXPECT_EQ (rig.spectrum()[point], -84.0f);
    rig.push (5118, 1.0f);
    EXPECT_EQ (rig.spectrum()[point], -84.0f);
    rig.push (1, 1.0f);
    EXPECT_GT (rig.spectrum()[point], -80.0f);
}

TEST (SpectrumAnalyser, SilenceStaysAtTheFloor)
{
    AnalyserRig rig;
    rig.push (48000, 0.0f);

    for (auto value : rig.spectrum())
        ASSERT_EQ (value, -84.0f);
}

TEST (SpectrumAnalyser, ASineRisesAThirdOfTheWayPerFrameAndFallsAnEighth)
{
    AnalyserRig rig;
    const auto point = (size_t) AnalyserRig::pointNear1k();

    rig.push (6143, 1.0f);
    const auto v1 = rig.spectrum()[point];
    rig.push (2048, 1.0f);
    const auto v2 = rig.spectrum()[point];

    // From the floor, the first frame covers 34 % of the way to the tone's level; the second
    // covers 34 % of what is left to the same level.
    const auto level = -84.0f + (v1 + 84.0f) / 0.34f;
    EXPECT_GT (level, -20.0f);
    EXPECT_LE (level, 6.0f);
    EXPECT_NEAR (v2, v1 + (level - v1) * 0.34f, 0.05f);

    // Once the ring holds only silence, each frame takes 12 % off the distance to the floor.
    rig.push (4096, 0.0f);
    const auto f1 = rig.spectrum()[point];
    rig.push (2048, 0.0f);
    const auto f2 = rig.spectrum()[point];
    EXPECT_NEAR (f2 + 84.0f, (f1 + 84.0f) * 0.88f, 1.0e-3f);

    // Far from the tone, the leakage of a Hann window keeps points near the floor.
    EXPECT_LT (rig.spectrum()[300], -60.0f);
}

TEST (SpectrumAnalyser, NonFiniteSamplesDoNotStickInTheDisplay)
{
    AnalyserRig rig;
    rig.push (6143, 1.0f);
    rig.analyser->pushSample (std::numeric_limits<float>::quiet_NaN());
    rig.analyser->pushSample (std::numeric_limits<float>::infinity());
    rig.push (3 * 4096, 1.0f);

    for (auto value : rig.spectrum())
        ASSERT_TRUE (std::isfinite (value) && value >= -84.0f && value <= 6.0f) << value;

    EXPECT_GT (rig.spectrum()[(size_t) AnalyserRig::pointNear1k()], -40.0f);
}

TEST (SpectrumAnalyser, TheFirstFrameMatchesTheFrameworksFullSizeTransform)
{
    // The analyser untangles a 4096-point real transform from a 2048-point complex one; the levels
    // must be those of the framework's own frequency-only transform of the same windowed samples.
    AnalyserRig rig;
    juce::Random random (3);
    std::vector<float> samples (6143);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * (float) std::sin (0.05 * (double) i) + 0.5f * (random.nextFloat() - 0.5f);

    for (auto sample : samples)
        rig.analyser->pushSample (sample);

    std::vector<float> fftData (8192, 0.0f);
    std::copy (samples.end() - 4096, samples.end(), fftData.begin());
    juce::dsp::WindowingFunction<float> (4096, juce::dsp::WindowingFunction<float>::hann).multiplyWithWindowingTable (fftData.data(), 4096);
    juce::dsp::FFT (12).performFrequencyOnlyForwardTransform (fftData.data());

    const auto spectrum = rig.spectrum();

    for (int i = 0; i < kNumSpectrumPoints; ++i)
    {
        const auto pos = juce::jlimit (0.0f, 2047.0f, spectrumFrequencyAt ((float) i / 319.0f) / 24000.0f * 2048.0f);
        const auto k = (int) std::floor (pos);
        const auto k1 = juce::jmin (k + 1, 2047);
        const auto magnitude = (fftData[(size_t) k] + (fftData[(size_t) k1] - fftData[(size_t) k]) * (pos - (float) k)) / 4096.0f;
        const auto level = juce::jlimit (-84.0f, 6.0f, 20.0f * std::log10 (magnitude));
        EXPECT_NEAR (spectrum[(size_t) i], -84.0f + (level + 84.0f) * 0.34f, 2.0e-3f) << "point " << i;
    }
}
