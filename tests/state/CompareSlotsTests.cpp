/*
 * Drives the processor's A/B compare the way the menu bar does. It checks what each slot gives
 * back, the undo steps filed, and the host state block. TwoSettings builds a processor whose slot
 * A holds one factory preset and whose slot B holds another with band 3 replaced, and keeps the
 * saved block of each. The tests then compare saveState output byte for byte against those blocks
 * after switches, copies, undo and redo, a host restore, and a switch made while another thread
 * holds the audio callback lock.
 */
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace StateTestHelpers;

/*  A/B compare through the processor, as the menu bar drives it: what each slot gives back, the
    undo steps, and that none of it reaches the host's state block. */
namespace
{
    const auto airBand = makeBand (BandType::HighShelf, BandMode::Static, 9000.0f, 3.5f, 0.8f);

    /** An instance whose slot A plays a factory preset and whose slot B plays another, edited. */
    struct TwoSettings
    {
        // Slot A is loaded and saved before the first switch, so blockA and blockB each hold one
        // slot. The edit to band 3 is what gives slot B's preset name its trailing " *".
        TwoSettings()
        {
            processor.loadFactoryPreset ("Weight + Air");
            blockA = saveState (processor);

            processor.switchCompareSlot();
            processor.loadFactoryPreset ("Acoustic Gloss");
            processor.editBand (3, airBand);
            blockB = saveState (processor);
        }

        // Counts the steps on the undo side of the manager, so an operation that files nothing
        // leaves the count unchanged.
        int numSteps() const { return processor.getUndoManager().getUndoDescriptions().size(); }

        TalEqualizerAudioProcessor processor;
        juce::MemoryBlock blockA, blockB;
    };
} // namespace

TEST (CompareSlots, BothSlotsStartWithTheNewInstancesStateAndASwitchIsOneNamedStep)
{
    TalEqualizerAudioProcessor processor;
    const auto fresh = saveState (processor);
    EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::a);

    // Both slots start from the same fresh state, so neither switch may change the saved block.
    // Each still files one step named for its target slot, two in all.
    for (auto [expectedSlot, name] : { std::pair (CompareSlot::b, "Switch to B"), std::pair (CompareSlot::a, "Switch to A") })
    {
        processor.switchCompareSlot();
        EXPECT_EQ (processor.getActiveCompareSlot(), expectedSlot);
        EXPECT_EQ (processor.getUndoManager().getUndoDescription(), name);
        EXPECT_EQ (saveState (processor), fresh) << name;
    }

    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions().size(), 2);
}

TEST (CompareSlots, SwitchingGivesBackEachSlotsSettingsAndPresetNameByteForByte)
{
    TwoSettings rig;
    auto& processor = rig.processor;
    ASSERT_NE (rig.blockA, rig.blockB);
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Acoustic Gloss *");

    // Two rounds show that repeated switching keeps giving back each slot's saved block, the
    // edited preset's " *" name included, rather than drifting.
    for (int round = 0; round < 2; ++round)
    {
        processor.switchCompareSlot();
        EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::a);
        EXPECT_EQ (saveState (processor), rig.blockA) << "round " << round;
        EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Weight + Air");

        processor.switchCompareSlot();
        EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::b);
        EXPECT_EQ (saveState (processor), rig.blockB) << "round " << round;
        EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Acoustic Gloss *");
        EXPECT_TRUE (sameBand (processor.getBand (3).settings, airBand));
    }
}

TEST (CompareSlots, TheEditorKeepsItsSizeAcrossASwitch)
{
    TwoSettings rig;
    // The window size is set after both slots are filled and must survive the switch, so it is not
    // part of what a slot swaps in.
    rig.processor.setSavedWindowSize (1400.0f, 875.0f);
    rig.processor.switchCompareSlot();

    EXPECT_TRUE (rig.processor.isSavedWindowSizeSet());
    EXPECT_EQ (rig.processor.getSavedWindowWidth(), 1400.0f);
    EXPECT_EQ (rig.processor.getSavedWindowHeight(), 875.0f);
}

TEST (CompareSlots, UndoOfASwitchBringsBackTheSettingsAndTheSlotAndRedoSwitchesAgain)
{
    TwoSettings rig;
    auto& processor = rig.processor;
    processor.switchCompareSlot(); // to A

    // An edit in A, then undo all the way through the switch and back again.
    processor.deleteBand (0);
    const auto editedA = saveState (processor);
    // Undoing and then redoing the delete and the switch must end at the same step count: redo
    // performs steps again without filing new ones.
    const auto steps = rig.numSteps();

    processor.undo();
    EXPECT_EQ (saveState (processor), rig.blockA);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Switch to A");

    processor.undo();
    EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::b);
    EXPECT_EQ (saveState (processor), rig.blockB);
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Acoustic Gloss *");

    processor.redo();
    EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::a);
    EXPECT_EQ (saveState (processor), rig.blockA);

    processor.redo();
    EXPECT_EQ (saveState (processor), editedA);
    EXPECT_EQ (rig.numSteps(), steps);

    // Slot B still holds its settings after all that.
    processor.switchCompareSlot();
    EXPECT_EQ (saveState (processor), rig.blockB);
}

TEST (CompareSlots, ACopyLeavesTheStateBlockAloneAndIsAnUndoStep)
{
    TwoSettings rig;
    auto& processor = rig.processor;
    const auto steps = rig.numSteps();

    // The copy runs from the active slot B into A, so what plays, and what the host would save,
    // stays blockB.
    processor.copyToOtherCompareSlot(); // B into A
    EXPECT_EQ (saveState (processor), rig.blockB) << "a copy changes nothing that plays or is saved";
    EXPECT_EQ (rig.numSteps(), steps + 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Copy B to A");

    // The copy holds the same settings, so a second copy has nothing to do.
    processor.copyToOtherCompareSlot();
    EXPECT_EQ (rig.numSteps(), steps + 1);

    processor.switchCompareSlot();
    EXPECT_EQ (saveState (processor), rig.blockB);
    EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::a);

    // Undoing the switch and the copy gives slot A back what the copy overwrote.
    processor.undo();
    processor.undo();
    EXPECT_EQ (saveState (processor), rig.blockB);
    processor.switchCompareSlot();
    EXPECT_EQ (saveState (processor), rig.blockA);
}

TEST (CompareSlots, AHostRestoreGivesBothSlotsTheRestoredStateAndActivatesA)
{
    TwoSettings rig;
    auto& processor = rig.processor;

    TalEqualizerAudioProcessor other;
    // The added band makes the other instance's state differ from both rig slots, so the restored
    // project can be told apart from either.
    other.addBandWithUndo (airBand);
    const auto project = saveState (other);

    restoreState (processor, project);
    EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::a);
    // A restore also clears the history, leaving nothing to undo.
    EXPECT_FALSE (processor.canUndo());

    processor.switchCompareSlot();
    EXPECT_EQ (saveState (processor), project) << "slot B holds the project, not what came before it";
}

TEST (CompareSlots, ASwitchWaitsForTheAudioCallbackLockAndAppliesTheWholeStateAtOnce)
{
    TwoSettings rig;
    auto& processor = rig.processor;
    const auto bandBefore = processor.getBand (3).settings;

    // The audio thread in the middle of a block.
    std::atomic<bool> holding { false }, release { false }, switched { false };
    // Holds the callback lock until release is set, standing for a block in progress.
    std::thread audio ([&] {
        const juce::ScopedLock sl (processor.getCallbackLock());
        holding.store (true);

        while (! release.load())
            std::this_thread::yield();
    });

    // The editor thread starts only once the lock is held, so its switch cannot slip in first.
    while (! holding.load())
        std::this_thread::yield();

    std::thread editor ([&] {
        processor.switchCompareSlot();
        switched.store (true);
    });

    // The wait gives an unguarded switch time to finish. Had it not waited for the lock, switched
    // would most likely be set by now and band 3 would show slot A's settings.
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    EXPECT_FALSE (switched.load());
    EXPECT_TRUE (sameBand (processor.getBand (3).settings, bandBefore)) << "nothing changed before the lock was taken";

    release.store (true);
    audio.join();
    editor.join();

    EXPECT_TRUE (switched.load());
    // Once the lock is freed, the switch lands as a whole: the saved state is exactly slot A's
    // block.
    EXPECT_EQ (saveState (processor), rig.blockA);
}
