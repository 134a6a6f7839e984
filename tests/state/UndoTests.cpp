/*
 * Tests how the processor files band operations as named undo steps. Each edit, delete or add is
 * one step, unless it fails or changes nothing. Changes made between openUndoGesture and
 * closeUndoGesture join one step under the gesture's first name. cancelUndoGesture files nothing
 * but keeps the change. Undo restores the whole state taken before a step, parameters and the
 * preset's modified mark included. A new step after an undo clears the redo side.
 */
#include <gtest/gtest.h>

#include "StateTestHelpers.h"
#include "plugin/Parameters.h"

using namespace StateTestHelpers;

namespace
{
    /** The steps that can be undone. */
    int numSteps (const TalEqualizerAudioProcessor& processor)
    {
        // Each undo description stands for one step, so the count of descriptions is the count of
        // undoable steps.
        return processor.getUndoManager().getUndoDescriptions().size();
    }

    // The tests rely on this band differing from band 0 of a fresh processor, since an edit to
    // equal values files nothing.
    const auto movedBand = makeBand (BandType::Bell, BandMode::Static, 2500.0f, 4.5f, 1.4f);
} // namespace

TEST (Undo, EachBandOperationIsOneNamedStepThatUndoesAndRedoes)
{
    // Each case runs on a fresh processor so the steps do not mix. The add is expected in slot 1,
    // the lowest free slot in a fresh processor.
    const struct
    {
        const char* name;
        std::function<bool (TalEqualizerAudioProcessor&)> operation;
    } cases[] = {
        { "Edit Band", [] (auto& p) { return p.editBand (0, movedBand); } },
        { "Delete Band", [] (auto& p) { return p.deleteBand (0); } },
        { "Add Band", [] (auto& p) { return p.addBandWithUndo (movedBand) == 1; } },
    };

    for (const auto& c : cases)
    {
        TalEqualizerAudioProcessor processor;
        const auto before = processor.createStateTree();

        ASSERT_TRUE (c.operation (processor)) << c.name;
        const auto after = processor.createStateTree();

        // Every successful operation also marks the preset modified, and that mark is part of the
        // state the undo restores.
        EXPECT_TRUE (processor.isPresetModified()) << c.name;
        EXPECT_EQ (numSteps (processor), 1) << c.name;
        // The step's description must match the operation's name exactly, as these names are what
        // undo and redo show.
        EXPECT_EQ (processor.getUndoManager().getUndoDescription(), c.name);

        processor.undo();
        EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before)) << c.name;
        EXPECT_FALSE (processor.canUndo()) << c.name;
        EXPECT_TRUE (processor.canRedo()) << c.name;

        processor.redo();
        EXPECT_TRUE (processor.createStateTree().isEquivalentTo (after)) << c.name;
        EXPECT_TRUE (processor.canUndo()) << c.name;
        EXPECT_FALSE (processor.canRedo()) << c.name;
    }
}

TEST (Undo, OperationsThatFailOrChangeNothingFileNoStep)
{
    TalEqualizerAudioProcessor processor;

    // Already marked, so an edit to the same values leaves the whole state as it was.
    processor.markPresetModified();

    // Slot 12 and slot -1 fall outside the slots, and deleting slot 10 fails here; each returns
    // false and files nothing.
    EXPECT_FALSE (processor.editBand (12, movedBand));
    EXPECT_FALSE (processor.editBand (-1, movedBand));
    EXPECT_FALSE (processor.deleteBand (10));
    EXPECT_TRUE (processor.editBand (0, processor.getBand (0).settings)) << "an edit to the same values succeeds";
    EXPECT_FALSE (processor.canUndo());

    // A press and release on a node without moving it.
    processor.openUndoGesture ("Move Band");
    // A gesture that ends with no change to the state files no step.
    processor.closeUndoGesture();
    EXPECT_FALSE (processor.canUndo());

    for (int i = 1; i < kNumBandSlots; ++i)
        processor.addBand (movedBand, false);

    // With every slot filled, the add reports -1 and must undo its own opened gesture.
    EXPECT_EQ (processor.addBandWithUndo (movedBand), -1);
    EXPECT_FALSE (processor.canUndo());

    // The failed add cancelled its own gesture: the next operation files under its own name.
    processor.deleteBand (4);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Delete Band");
    // Deleting slot 4 freed it, so the add that follows fills slot 4.
    EXPECT_EQ (processor.addBandWithUndo (movedBand), 4) << "the lowest free slot is filled again";
}

TEST (Undo, EditsInsideAnOpenGestureJoinIt)
{
    TalEqualizerAudioProcessor processor;
    const auto before = processor.createStateTree();

    processor.openUndoGesture ("Move Band");
    processor.editBand (0, movedBand);
    auto further = movedBand;
    further.frequency = 3100.0f;
    // Both edits, the add and the delete below fall inside one gesture.
    processor.editBand (0, further);
    processor.addBandWithUndo (movedBand);

    // A second opening while one is open is ignored: the first name and snapshot stay.
    processor.openUndoGesture ("Edit Band");
    processor.deleteBand (1);
    EXPECT_FALSE (processor.canUndo()) << "nothing is filed before the gesture closes";
    processor.closeUndoGesture();

    // Five changes made under the gesture become one step.
    EXPECT_EQ (numSteps (processor), 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Move Band");

    processor.undo();
    // One undo goes back past all of them to the state before the gesture opened.
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before));
}

TEST (Undo, ACancelledGestureFilesNothingAndCloseOrCancelWithoutOneIsHarmless)
{
    TalEqualizerAudioProcessor processor;
    // Closing or cancelling with no gesture open must do nothing.
    processor.closeUndoGesture();
    processor.cancelUndoGesture();

    processor.openUndoGesture ("Edit Band");
    processor.editBand (0, movedBand);
    // Cancelling closes the gesture, so the close that follows finds none open and files nothing.
    processor.cancelUndoGesture();
    processor.closeUndoGesture();

    EXPECT_FALSE (processor.canUndo());
    EXPECT_EQ (processor.getBand (0).settings, movedBand) << "cancelling keeps the change, it only files nothing";
}

TEST (Undo, ParameterChangesAloneFileNothingButUndoRestoresTheSnapshotsParameters)
{
    TalEqualizerAudioProcessor processor;
    // The output is set before the edit, so the snapshot taken for the edit holds -6.
    processor.setParameterPlainValue (Parameters::output, -6.0f);
    processor.editBand (0, movedBand);

    processor.setParameterPlainValue (Parameters::output, 5.0f);
    processor.setParameterPlainValue (Parameters::mix, 20.0f);
    // Two parameter moves after the edit add no steps.
    EXPECT_EQ (numSteps (processor), 1);

    processor.undo();
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), -6.0f);
    // Undo resets both parameters to the snapshot's values: output to -6, and mix to 100, the
    // value it had when the edit was filed.
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::mix), 100.0f);
}

TEST (Undo, UndoAfterEditingAFreshPresetRemovesTheModifiedMark)
{
    TalEqualizerAudioProcessor processor;
    processor.loadFactoryPreset ("Vocal Tuck");
    ASSERT_EQ (processor.getCurrentPresetDisplayName(), "Vocal Tuck");

    processor.editBand (1, movedBand);
    // A modified preset shows " *" after its name. The mark is part of the snapshot, so undo
    // clears it and redo sets it again.
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Vocal Tuck *");

    processor.undo();
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Vocal Tuck");

    processor.redo();
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Vocal Tuck *");
}

TEST (Undo, ANewEditAfterUndoDiscardsTheRedoSteps)
{
    TalEqualizerAudioProcessor processor;
    processor.editBand (0, movedBand);
    processor.addBandWithUndo (movedBand);
    processor.undo();
    ASSERT_TRUE (processor.canRedo());

    // A new step after an undo drops the undone add, leaving Edit Band and Delete Band.
    processor.deleteBand (0);

    EXPECT_FALSE (processor.canRedo());
    EXPECT_EQ (numSteps (processor), 2);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Delete Band");
}

TEST (Undo, UndoAndRedoWithNothingToDoChangeNothing)
{
    TalEqualizerAudioProcessor processor;
    const auto before = processor.createStateTree();

    // Undo and redo with an empty history leave the state, and the unmarked preset, exactly as
    // they were.
    processor.undo();
    processor.redo();

    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before));
    EXPECT_FALSE (processor.isPresetModified());
}
