/*
 * Checks the engine's input and output spectra against the global spectrum mode. The first test
 * compares the input spectrum, value for value, with a standalone SpectrumAnalyser fed the channel
 * mean. The second steps through mode changes: a spectrum switched off must drop to
 * kSpectrumFloorDb on the next block, while one left on keeps its values. The third shows that an
 * output spectrum switched back on stays at the floor until its first frame is done. The helpers
 * copy both spectra out of harness.engine into fixed arrays of kNumSpectrumPoints, so that two
 * snapshots compare with ==.
 */
#include "EngineHarness.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

using namespace TestUtilities;

namespace
{
    using Spectrum = std::array<float, kNumSpectrumPoints>;

    // Returns a snapshot by value, so later processing cannot change it.
    Spectrum outputSpectrum (const EngineHarness& harness)
    {
        Spectrum values;
        harness.engine->copySpectrum (values.data());
        return values;
    }

    Spectrum inputSpectrum (const EngineHarness& harness)
    {
        Spectrum values;
        harness.engine->copyInputSpectrum (values.data());
        return values;
    }

    // Uses exact equality with the floor constant, since a spectrum switched off must hold exactly
    // that value, not just something low.
    bool allAtTheFloor (const Spectrum& values)
    {
        return std::all_of (values.begin(), values.end(), [] (float v) { return v == kSpectrumFloorDb; });
    }

    // The peak value over all points; the tests read it as the sign that the tone has reached the
    // analysis.
    float highest (const Spectrum& values) { return *std::max_element (values.begin(), values.end()); }

    // Takes the buffer by value, so a tone can be passed again and again unchanged while the
    // engine processes a copy; numChannels serves as both the input and the output count.
    void process (EngineHarness& harness, juce::AudioBuffer<float> buffer, int numChannels)
    {
        harness.process (buffer, numChannels, numChannels);
    }
} // namespace

TEST (SpectrumMode, TheInputSpectrumIsTheOutputsAnalysisOfTheMeanOfTheInput)
{
    // A lone analyser, half a hop later, fed the mean of left and right (the left alone for a
    // mono input) shows exactly the engine's input spectrum, block after block.
    for (int channels : { 2, 1 })
    {
        EngineHarness harness;
        harness.globals.spectrumMode = SpectrumMode::inputAndOutput;
        harness.useBands ({ makeBand (BandType::HighPass, 3000.0f), makeBand (BandType::Bell, 8000.0f, -12.0f) });

        // Built with kHopSize / 2, matching the half-hop lag noted above, and fed sample by sample
        // before the engine processes the same block.
        auto reference = std::make_unique<SpectrumAnalyser> (SpectrumAnalyser::kHopSize / 2);
        reference->prepare (harness.sampleRate);
        Spectrum expected;

        for (int block = 0; block < 40; ++block)
        {
            auto input = makeNoise (2, 512, 0.3f, block);
            // The 440 Hz sine goes on the left only, so the mono reduction (the left alone) and
            // the stereo mean (the tone halved) differ; it also sits well below the 3 kHz
            // high-pass.
            input.addFrom (0, 0, makeSine (1, 512, harness.sampleRate, 440.0, 0.4f), 0, 0, 512);

            for (int i = 0; i < 512; ++i)
                reference->pushSample (channels == 2 ? (input.getSample (0, i) + input.getSample (1, i)) * 0.5f : input.getSample (0, i));

            process (harness, input, channels);
            reference->copySpectrum (expected.data());
            // ASSERT_EQ demands identical floats, so the engine's input analysis must equal this
            // analyser's output exactly after every block.
            ASSERT_EQ (inputSpectrum (harness), expected) << channels << " channels, block " << block;
        }

        // The bands cut the low tone from the output only.
        const auto point440 = (size_t) std::lround (319.0 * std::log (440.0 / 20.0) / std::log (1000.0));
        // The high-pass leaves the input spectrum untouched but must cut 440 Hz by more than 20 dB
        // in the output.
        EXPECT_GT (inputSpectrum (harness)[point440], outputSpectrum (harness)[point440] + 20.0f);
    }
}

TEST (SpectrumMode, EachModeComputesOnlyItsSpectraAndOneSwitchedOffShowsTheFloorAtOnce)
{
    // A 0.5-amplitude 1 kHz sine of 512 samples, replayed as every block below.
    const auto tone = makeSine (2, 512, 48000.0, 1000.0, 0.5f);

    EngineHarness harness;
    harness.globals.spectrumMode = SpectrumMode::inputAndOutput;

    // Long enough for a dozen frames, which bring the points near the tone within a few dB.
    for (int block = 0; block < 60; ++block)
        process (harness, tone, 2);

    // Both spectra must show the tone before any mode change, or the later floor checks would
    // prove nothing.
    ASSERT_GT (highest (outputSpectrum (harness)), -30.0f);
    ASSERT_GT (highest (inputSpectrum (harness)), -30.0f);

    const struct
    {
        SpectrumMode mode;
        bool output, input;
    } steps[] = {
        { SpectrumMode::output, true, false },
        { SpectrumMode::off, false, false },
        { SpectrumMode::inputAndOutput, true, true },
        { SpectrumMode::off, false, false },
        { SpectrumMode::output, true, false },
    };

    // Both spectra are on before the first step, since the mode was inputAndOutput above.
    auto outputWasOn = true, inputWasOn = true;

    for (const auto& step : steps)
    {
        const auto name = "mode " + std::to_string ((int) step.mode);
        const auto outputBefore = outputSpectrum (harness), inputBefore = inputSpectrum (harness);

        // A spectrum switched off is at the floor at once; one that stays on goes on undisturbed.
        harness.globals.spectrumMode = step.mode;
        // A single silent sample lets the new mode take effect while adding almost nothing to the
        // analysis, so any change seen comes from the switch.
        juce::AudioBuffer<float> one (2, 1);
        one.clear();
        process (harness, one, 2);

        // A spectrum just switched back on is not checked here; only one that stays on must keep
        // its values.
        if (! step.output)
        {
            EXPECT_TRUE (allAtTheFloor (outputSpectrum (harness))) << name;
        }
        else if (outputWasOn)
        {
            EXPECT_EQ (outputSpectrum (harness), outputBefore) << name;
        }

        if (! step.input)
        {
            EXPECT_TRUE (allAtTheFloor (inputSpectrum (harness))) << name;
        }
        else if (inputWasOn)
        {
            EXPECT_EQ (inputSpectrum (harness), inputBefore) << name;
        }

        // Sixty tone blocks, after which each spectrum must be live exactly when this step turns
        // it on.
        for (int block = 0; block < 60; ++block)
            process (harness, tone, 2);

        EXPECT_EQ (highest (outputSpectrum (harness)) > -30.0f, step.output) << name;
        EXPECT_EQ (highest (inputSpectrum (harness)) > -30.0f, step.input) << name;
        EXPECT_EQ (allAtTheFloor (outputSpectrum (harness)), ! step.output) << name;
        EXPECT_EQ (allAtTheFloor (inputSpectrum (harness)), ! step.input) << name;

        // Remembered so that the next step knows which spectra were running before its switch.
        outputWasOn = step.output;
        inputWasOn = step.input;
    }
}

// Checks the count with one sample to spare: 6142 samples after switching on leave the output at
// the floor, and the 6143rd brings the first frame.
TEST (SpectrumMode, AnOutputSpectrumSwitchedBackOnComputesItsFirstFrameAtThe6143rdSample)
{
    EngineHarness harness;
    const auto tone = makeSine (2, 8000, 48000.0, 1000.0, 0.5f);
    process (harness, tone, 2);

    // A block processed with the mode off drops the output spectrum to the floor, so its next
    // frame must come from fresh samples.
    harness.globals.spectrumMode = SpectrumMode::off;
    process (harness, tone, 2);

    harness.globals.spectrumMode = SpectrumMode::output;
    // Copies the first 6142 samples of each channel of the tone.
    juce::AudioBuffer<float> block (2, 6142);
    block.copyFrom (0, 0, tone, 0, 0, 6142);
    block.copyFrom (1, 0, tone, 1, 0, 6142);
    process (harness, block, 2);
    EXPECT_TRUE (allAtTheFloor (outputSpectrum (harness)));

    juce::AudioBuffer<float> one (2, 1);
    // Sample index 6142 is the 6143rd sample and continues the tone without a phase jump.
    one.copyFrom (0, 0, tone, 0, 6142, 1);
    one.copyFrom (1, 0, tone, 1, 6142, 1);
    process (harness, one, 2);
    EXPECT_GT (highest (outputSpectrum (harness)), -80.0f);
}
