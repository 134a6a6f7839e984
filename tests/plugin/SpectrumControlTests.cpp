/*
 * Exercises the processor's spectrum extension and its analyser gating from outside the editor.
 * The first test queries ISpectrumControl through queryIAudioProcessor and steps setSpectrumMode
 * through a table of valid and invalid modes, checking that the processor and the extension report
 * the same mode. It then checks that the listen extension is still found and that a plain FUnknown
 * query is refused. The second test plays noise through a prepared processor and counts transforms
 * as SpectrumViewer objects come and go, showing the analyser runs only while some viewer exists.
 * The third treats an extension's setWatching as one viewer that ends on setWatching (false) or on
 * release.
 */
#include "TestUtilities.h"
#include "plugin/ListenControlInterface.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumControlInterface.h"
#include "plugin/SpectrumViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

/** The VST3 extension the command-line host sets the spectrum mode through. */
TEST (SpectrumControl, AHostSetsEveryModeAndNothingElse)
{
    TalEqualizerAudioProcessor processor;
    ISpectrumControl* control = nullptr;
    ASSERT_EQ (processor.queryIAudioProcessor (ISpectrumControl::iid, reinterpret_cast<void**> (&control)), (int32_t) Steinberg::kResultOk);
    ASSERT_NE (control, nullptr);

    // Rows apply in order, each against the state the row before left. The rejected modes 3 and -1
    // must therefore keep inputAndOutput from the row before rather than reset it, and the last
    // row ends on output.
    const struct
    {
        Steinberg::int32 mode;
        Steinberg::tresult result;
        SpectrumMode after;
    } cases[] = {
        { 0, Steinberg::kResultOk, SpectrumMode::off },
        { 2, Steinberg::kResultOk, SpectrumMode::inputAndOutput },
        { 3, Steinberg::kInvalidArgument, SpectrumMode::inputAndOutput },
        { -1, Steinberg::kInvalidArgument, SpectrumMode::inputAndOutput },
        { 1, Steinberg::kResultOk, SpectrumMode::output },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (control->setSpectrumMode (c.mode), c.result) << c.mode;
        EXPECT_EQ (processor.getSpectrumMode(), c.after) << c.mode;
        // The extension reports the mode as the enum's integer value, so the cast value must match
        // what the processor holds.
        EXPECT_EQ (control->getSpectrumMode(), (Steinberg::int32) c.after) << c.mode;
    }

    // Zero means the test's query held the only reference to the extension object.
    EXPECT_EQ (control->release(), 0u);

    // The band-listen extension is still found beside it, and nothing else is claimed.
    IListenControl* listen = nullptr;
    ASSERT_EQ (processor.queryIAudioProcessor (IListenControl::iid, reinterpret_cast<void**> (&listen)), (int32_t) Steinberg::kResultOk);
    EXPECT_EQ (listen->release(), 0u);

    void* other = nullptr;
    // kNoInterface, with the pointer left null, shows the processor answers only for its own
    // extension ids.
    EXPECT_EQ (processor.queryIAudioProcessor (Steinberg::FUnknown_iid, &other), (int32_t) Steinberg::kNoInterface);
    EXPECT_EQ (other, nullptr);
}

namespace
{
    /** A second of noise through the processor, in blocks of 512. */
    void playNoise (TalEqualizerAudioProcessor& processor, double seconds = 1.0)
    {
        // Only whole blocks of 512 are played and the tail is dropped. One second at 48 kHz is
        // 48000 samples, 93 blocks with 384 left over; 0.02 s is 960 samples, a single block.
        const auto noise = TestUtilities::makeNoise (2, (int) (48000.0 * seconds), 0.3f);
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;

        for (int start = 0; start + 512 <= noise.getNumSamples(); start += 512)
        {
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, noise, channel, start, 512);

            processor.processBlock (block, midi);
        }
    }

    float spectrumPeak (const TalEqualizerAudioProcessor& processor)
    {
        // A result equal to kSpectrumFloorDb means every point of the spectrum sits at the floor.
        float spectrum[kNumSpectrumPoints];
        processor.copySpectrum (spectrum);
        return *std::max_element (spectrum, spectrum + kNumSpectrumPoints);
    }
} // namespace

TEST (SpectrumControl, TheAnalyserWorksWhileAnyoneLooksAndNotOtherwise)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    processor.setSpectrumMode (SpectrumMode::inputAndOutput);

    // A mode is set but no viewer exists, so the processor must run no transforms and leave the
    // spectrum at the floor.
    playNoise (processor);
    EXPECT_FALSE (processor.isSpectrumWatched());
    EXPECT_EQ (processor.getNumSpectrumTransforms(), 0u);
    EXPECT_EQ (spectrumPeak (processor), kSpectrumFloorDb);

    auto first = std::make_unique<SpectrumViewer> (processor);
    auto second = std::make_unique<SpectrumViewer> (processor);
    playNoise (processor);
    // The count only has to show that transforms ran during the second of noise while both viewers
    // existed.
    EXPECT_GT (processor.getNumSpectrumTransforms(), 20u) << "both spectra, 23 frames a second each";
    EXPECT_GT (spectrumPeak (processor), -60.0f);

    // One of two looking goes: the other still sees the spectrum go on.
    first.reset();
    const auto before = processor.getNumSpectrumTransforms();
    playNoise (processor, 0.2);
    EXPECT_GT (processor.getNumSpectrumTransforms(), before);

    second.reset();
    // One block is played after the last viewer goes; from then on the spectrum reads as floor,
    // and a further second adds no transforms.
    playNoise (processor, 0.02);
    const auto stopped = processor.getNumSpectrumTransforms();
    EXPECT_EQ (spectrumPeak (processor), kSpectrumFloorDb);
    playNoise (processor);
    EXPECT_EQ (processor.getNumSpectrumTransforms(), stopped);
}

TEST (SpectrumControl, AWatchingExtensionIsOneViewerUntilItStopsOrIsReleased)
{
    TalEqualizerAudioProcessor processor;
    const auto query = [&processor] {
        ISpectrumControl* control = nullptr;
        EXPECT_EQ (processor.queryIAudioProcessor (ISpectrumControl::iid, reinterpret_cast<void**> (&control)), (int32_t) Steinberg::kResultOk);
        return control;
    };

    auto* control = query();
    ASSERT_NE (control, nullptr);
    EXPECT_FALSE (processor.isSpectrumWatched());

    // Watching twice and stopping once leaves nothing watched, so watching is an on/off per
    // extension rather than a count.
    EXPECT_EQ (control->setWatching (true), Steinberg::kResultOk);
    EXPECT_EQ (control->setWatching (true), Steinberg::kResultOk);
    EXPECT_TRUE (processor.isSpectrumWatched());
    EXPECT_EQ (control->setWatching (false), Steinberg::kResultOk);
    EXPECT_FALSE (processor.isSpectrumWatched()) << "watching twice is still one viewer";

    float values[kNumSpectrumPoints];
    // Indices 0 and 1 are accepted and 2 is rejected; a destination shorter than
    // kNumSpectrumPoints, or a null one, is rejected too.
    EXPECT_EQ (control->copySpectrum (0, values, kNumSpectrumPoints), Steinberg::kResultOk);
    EXPECT_EQ (control->copySpectrum (1, values, kNumSpectrumPoints), Steinberg::kResultOk);
    EXPECT_EQ (control->copySpectrum (2, values, kNumSpectrumPoints), Steinberg::kInvalidArgument);
    EXPECT_EQ (control->copySpectrum (0, values, kNumSpectrumPoints - 1), Steinberg::kInvalidArgument);
    EXPECT_EQ (control->copySpectrum (0, nullptr, kNumSpectrumPoints), Steinberg::kInvalidArgument);

    // Released while watching: the viewer goes with it.
    auto* other = query();
    EXPECT_EQ (other->setWatching (true), Steinberg::kResultOk);
    EXPECT_TRUE (processor.isSpectrumWatched());
    EXPECT_EQ (other->release(), 0u);
    EXPECT_FALSE (processor.isSpectrumWatched());
    EXPECT_EQ (control->release(), 0u);
}
