#include "TestUtilities.h"
#include "plugin/Parameters.h"
#include "plugin/SpectrumViewer.h"
#include "state/StateTestHelpers.h"
#include "state/StateTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

/*  A host drives an instance from several threads at once: the audio thread processes while the
    host automates parameters and saves the project, and the editor edits, undoes and loads
    presets on the message thread. The ThreadSanitizer build (scripts/tsan.sh) runs this test for
    longer with every memory access checked; the plain test suite runs it briefly.
*/

#ifndef TALEQ_STRESS_SECONDS
 #define TALEQ_STRESS_SECONDS 2
#endif

namespace
{
    using Clock = std::chrono::steady_clock;

    /** What the worker threads found; the test thread checks it once they have stopped. */
    struct Findings
    {
        std::atomic<long> blocks { 0 }, nonFiniteSamples { 0 };
        std::atomic<long> parameterMoves { 0 };
        std::atomic<long> savedStates { 0 }, restoredStates { 0 }, unreadableStates { 0 };
        std::atomic<long> readoutPolls { 0 }, readoutsOutOfRange { 0 };
    };

    BandSettings randomBand (juce::Random& random)
    {
        BandSettings band;
        band.active = true;
        band.frequency = 20.0f * std::pow (1000.0f, random.nextFloat());
        band.gain = random.nextFloat() * 36.0f - 18.0f;
        band.q = 0.2f + random.nextFloat() * 11.8f;
        band.type = kBandTypes[(size_t) random.nextInt (kNumBandTypes)];
        band.mode = bandModeFromInt (random.nextInt (2));
        band.threshold = -60.0f * random.nextFloat();
        band.range = random.nextFloat() * 36.0f - 18.0f;
        band.attack = 1.0f + random.nextFloat() * 249.0f;
        band.release = 5.0f + random.nextFloat() * 895.0f;
        return band;
    }

    /** The audio thread, as the framework's VST3 client runs it: the callback lock around every
        block, blocks of changing sizes. */
    void processAudio (TalEqualizerAudioProcessor& processor, const std::atomic<bool>& running, Findings& findings)
    {
        const int sizes[] = { 512, 1, 64, 13, 256, 1024, 7, 128, 480, 33 };
        auto input = TestUtilities::makeNoise (2, 1024, 0.7f, 11);
        juce::AudioBuffer<float> block (2, 1024);
        juce::MidiBuffer midi;

        for (long n = 0; running.load(); ++n)
        {
            const auto size = sizes[n % (long) std::size (sizes)];
            block.setSize (2, size, false, false, true);

            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, input, channel, 0, size);

            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                processor.processBlock (block, midi);
            }

            if (! TestUtilities::isFinite (block))
                findings.nonFiniteSamples.fetch_add (1);

            findings.blocks.fetch_add (1);
        }
    }

    /** Host automation of all four parameters, from a thread of its own. */
    void automate (TalEqualizerAudioProcessor& processor, const std::atomic<bool>& running, Findings& findings)
    {
        juce::Random random (3);
        auto& parameters = processor.getParameters();

        while (running.load())
        {
            for (auto* id : Parameters::allIds)
            {
                auto* parameter = parameters.getParameter (id);
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost (random.nextFloat());
                parameter->endChangeGesture();
                findings.parameterMoves.fetch_add (1);
            }

            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    /** A host that saves the project in the background while the user works, and now and then
        restores one from there: hosts call the state functions on threads of their choosing. */
    void saveAndRestoreProjects (TalEqualizerAudioProcessor& processor, const std::atomic<bool>& running, Findings& findings)
    {
        for (long n = 1; running.load(); ++n)
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);

            if (! StateTree::readHostBlock (block.getData(), (int) block.getSize()).isValid())
                findings.unreadableStates.fetch_add (1);

            if (n % 20 == 0)
            {
                processor.setStateInformation (block.getData(), (int) block.getSize());
                findings.restoredStates.fetch_add (1);
            }

            findings.savedStates.fetch_add (1);
        }
    }

    /** The editor's polling of readouts and spectrum, done from its own thread to be strict. */
    void pollReadouts (TalEqualizerAudioProcessor& processor, const std::atomic<bool>& running, Findings& findings)
    {
        float spectrum[kNumSpectrumPoints];

        while (running.load())
        {
            bool inRange = true;

            for (int index = 0; index < kNumBandSlots; ++index)
            {
                const auto readout = processor.getBand (index);
                inRange = inRange && std::abs (readout.dynamicGainDb) <= 18.0f
                       && readout.detectorLevelDb >= kDetectorFloorDb && std::isfinite (readout.detectorLevelDb);
            }

            processor.copySpectrum (spectrum);

            for (auto value : spectrum)
                inRange = inRange && value >= kSpectrumFloorDb && value <= kSpectrumCeilingDb;

            processor.copyInputSpectrum (spectrum);

            for (auto value : spectrum)
                inRange = inRange && value >= kSpectrumFloorDb && value <= kSpectrumCeilingDb;

            const auto listened = processor.getListenBand();
            inRange = inRange && listened >= -1 && listened < kNumBandSlots;

            inRange = inRange && processor.getCurrentPresetDisplayName().isNotEmpty();

            if (! inRange)
                findings.readoutsOutOfRange.fetch_add (1);

            findings.readoutPolls.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }
} // namespace

TEST (ConcurrentUse, AudioStaysFiniteWhileEveryOtherThreadDrivesTheInstance)
{
    StateTestHelpers::ScopedTemporaryFolder presetBase;
    TalEqualizerAudioProcessor processor;
    processor.getPresetStore().setBaseFolder (presetBase.get());
    processor.prepareToPlay (48000.0, 512);

    processor.loadFactoryPreset ("Weight + Air");
    ASSERT_TRUE (processor.saveUserPreset ("Stress One"));
    processor.loadFactoryPreset ("Acoustic Gloss");
    ASSERT_TRUE (processor.saveUserPreset ("Stress Two"));
    const auto savedProject = StateTestHelpers::saveState (processor);

    std::atomic<bool> running { true };
    Findings findings;
    std::vector<std::thread> threads;
    threads.emplace_back (processAudio, std::ref (processor), std::cref (running), std::ref (findings));
    threads.emplace_back (automate, std::ref (processor), std::cref (running), std::ref (findings));
    threads.emplace_back (saveAndRestoreProjects, std::ref (processor), std::cref (running), std::ref (findings));
    threads.emplace_back (pollReadouts, std::ref (processor), std::cref (running), std::ref (findings));

    // This thread is the message thread: every edit, undo, preset load and state restore, and
    // the editor's band listen, spectrum choice and A/B compare.
    const auto factoryNames = processor.getFactoryPresetNames();
    const auto deadline = Clock::now() + std::chrono::milliseconds ((int) (TALEQ_STRESS_SECONDS * 1000));
    juce::Random random (7);
    long operations[13] {};
    std::optional<SpectrumViewer> editorLooking; // the analyser runs only while an editor is open

    while (Clock::now() < deadline)
    {
        const auto kind = random.nextInt ((int) std::size (operations));
        ++operations[kind];

        switch (kind)
        {
            case 0: processor.editBand (random.nextInt (kNumBandSlots), randomBand (random)); break;
            case 1: processor.addBandWithUndo (randomBand (random)); break;
            case 2: processor.deleteBand (random.nextInt (kNumBandSlots)); break;
            case 3:
            {
                // A node dragged across the graph: several edits in one gesture.
                const auto index = random.nextInt (kNumBandSlots);
                processor.openUndoGesture ("Move Band");

                for (int i = 0; i < 5; ++i)
                    processor.editBand (index, randomBand (random));

                processor.closeUndoGesture();
                break;
            }
            case 4: processor.undo(); break;
            case 5: processor.redo(); break;
            case 6: processor.loadFactoryPreset (factoryNames[random.nextInt (factoryNames.size())]); break;
            case 7: processor.loadUserPreset (random.nextBool() ? "Stress One" : "Stress Two"); break;
            case 8: StateTestHelpers::restoreState (processor, savedProject); break;
            case 9: processor.setListenBand (random.nextInt ({ -1, kNumBandSlots })); break;
            case 10:
                processor.setSpectrumMode (static_cast<SpectrumMode> (random.nextInt (3)));

                if (editorLooking.has_value())
                    editorLooking.reset();
                else
                    editorLooking.emplace (processor);

                break;
            case 11: processor.switchCompareSlot(); break;
            case 12: processor.copyToOtherCompareSlot(); break;
            default: break;
        }

        processor.canUndo();
        processor.canRedo();
    }

    running.store (false);

    for (auto& thread : threads)
        thread.join();

    std::cout << "  " << findings.blocks.load() << " blocks, " << findings.parameterMoves.load() << " parameter moves, "
              << findings.savedStates.load() << " states saved and " << findings.restoredStates.load() << " restored by the host, "
              << findings.readoutPolls.load() << " readout polls, " << std::accumulate (std::begin (operations), std::end (operations), 0L)
              << " edits, undos and preset loads" << std::endl;

    EXPECT_EQ (findings.nonFiniteSamples.load(), 0) << "blocks with a sample that is not finite";
    EXPECT_EQ (findings.unreadableStates.load(), 0) << "saved states that do not read back";
    EXPECT_EQ (findings.readoutsOutOfRange.load(), 0) << "polls that saw a readout out of its range";

    // Every thread did real work while the others ran.
    EXPECT_GT (findings.blocks.load(), 100);
    EXPECT_GT (findings.parameterMoves.load(), 100);
    EXPECT_GT (findings.savedStates.load(), 10);
    EXPECT_GT (findings.restoredStates.load(), 0);
    EXPECT_GT (findings.readoutPolls.load(), 10);

    for (auto count : operations)
        EXPECT_GT (count, 0);

    // The instance is still whole: its state moves into a fresh instance unchanged.
    TalEqualizerAudioProcessor reopened;
    StateTestHelpers::restoreState (reopened, StateTestHelpers::saveState (processor));
    EXPECT_TRUE (reopened.createStateTree().isEquivalentTo (processor.createStateTree()));
}

TEST (ConcurrentUse, AHostRestoreFromAnotherThreadLeavesNothingToUndo)
{
    TalEqualizerAudioProcessor processor;
    const auto project = StateTestHelpers::saveState (processor);
    processor.editBand (0, StateTestHelpers::makeBand (BandType::Bell, BandMode::Static, 300.0f, 5.0f, 2.0f));
    processor.openUndoGesture ("Move Band");
    ASSERT_TRUE (processor.canUndo());

    std::thread host ([&] { StateTestHelpers::restoreState (processor, project); });
    host.join();

    EXPECT_FALSE (processor.canUndo());
    EXPECT_FALSE (processor.canRedo());

    // The gesture that was open across the restore files nothing; the next edit is the only step.
    processor.editBand (0, StateTestHelpers::makeBand (BandType::Bell, BandMode::Static, 900.0f, 5.0f, 2.0f));
    processor.closeUndoGesture();
    EXPECT_FALSE (processor.canUndo());

    processor.editBand (0, StateTestHelpers::makeBand (BandType::Bell, BandMode::Static, 1200.0f, 5.0f, 2.0f));
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions(), juce::StringArray ("Edit Band"));
}
