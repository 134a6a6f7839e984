/*
 * Tests EditHistory on its own over TwoNumbers, a state of two integers whose snapshot is a
 * ValueTree. HistoryRig joins one history to one state. The tests open and close gestures around
 * direct changes, or run operations through runAsGesture, then read the undo manager's step names
 * and the numbers that undo and redo leave. Cases cover what files no step, nesting under the
 * first name, the order of undo and redo, reentrant calls from a listener while a step is applied,
 * clearing from this thread and from another, and merging gestures timed by a replaced clock.
 */
#include "state/EditHistory.h"

#include <gtest/gtest.h>

#include <thread>

/*  The edit history on its own, over a state of two numbers: how gestures become steps, what undo
    and redo apply, and how a clear asked for by another thread waits for the message thread. The
    tests under tests/state and tests/plugin cover the same history inside the processor. */
namespace
{
    /** A state of two numbers that records how the history applies it. */
    class TwoNumbers : public UndoableState
    {
    public:
        // The snapshot handed to the history: both numbers as properties of one "STATE" tree.
        juce::ValueTree createStateTree() override
        {
            juce::ValueTree tree ("STATE");
            tree.setProperty ("gain", gain, nullptr);
            tree.setProperty ("frequency", frequency, nullptr);
            return tree;
        }

        // Every apply is counted. Applies made with restorePresetInfo false, or outside
        // runHistoryStep, are also counted apart, so tests can check that undo and redo go through
        // a history step with the preset record.
        void applyStateTree (const juce::ValueTree& tree, bool restorePresetInfo) override
        {
            gain = tree["gain"];
            frequency = tree["frequency"];
            ++numApplied;

            if (! restorePresetInfo || ! insideHistoryStep)
                ++numAppliedOutsideAHistoryStep;

            // Runs after the numbers are set, so the listener sees the applied state and can call
            // back into the history while the step is still running.
            if (onApply != nullptr)
                onApply();
        }

        void runHistoryStep (const std::function<void()>& step) override
        {
            // ScopedValueSetter puts the flag back to its previous value when the step returns, so
            // nested steps leave it correct.
            const juce::ScopedValueSetter<bool> inside (insideHistoryStep, true);
            step();
        }

        // Changes the numbers without going through the history, as a live edit or an outside
        // change would.
        void set (int newGain, int newFrequency)
        {
            gain = newGain;
            frequency = newFrequency;
        }

        int gain = 0, frequency = 1000;
        int numApplied = 0, numAppliedOutsideAHistoryStep = 0;
        bool insideHistoryStep = false;

        /** What the instance does while a step is applied: a listener that reacts to the change. */
        std::function<void()> onApply;
    };

    struct HistoryRig
    {
        /** Files one step under the name that leaves the state at these numbers. */
        void edit (const juce::String& name, int gain, int frequency)
        {
            history.openGesture (name);
            state.set (gain, frequency);
            history.closeGesture();
        }

        bool stateIs (int gain, int frequency) const { return state.gain == gain && state.frequency == frequency; }
        int numSteps() const { return history.getUndoManager().getUndoDescriptions().size(); }

        TwoNumbers state;
        // state is declared before history, so it is built before the history takes a reference to
        // it and destroyed after the history.
        EditHistory history { state };
    };

    /** An action that counts how it is performed and undone. */
    struct CountingAction : juce::UndoableAction
    {
        // The references point at the test's counters, which must outlive the action while the
        // history owns it.
        CountingAction (int& p, int& u)
            : performed (p), undone (u) {}

        bool perform() override
        {
            ++performed;
            return true;
        }

        bool undo() override
        {
            ++undone;
            return true;
        }

        int& performed;
        int& undone;
    };
} // namespace

TEST (EditHistory, AClosedGestureIsOneNamedStepBetweenTheWholeStatesBeforeAndAfterIt)
{
    HistoryRig rig;
    rig.history.openGesture ("Move Band");

    // Five changes within one open gesture: only the state at close, compared with the state at
    // open, forms the step.
    for (int i = 1; i <= 5; ++i)
        rig.state.set (i, 1000 + 100 * i);

    EXPECT_FALSE (rig.history.canUndo()) << "nothing is filed before the gesture closes";
    rig.history.closeGesture();

    EXPECT_EQ (rig.numSteps(), 1);
    EXPECT_EQ (rig.history.getUndoDescription(), "Move Band");
    EXPECT_EQ (rig.state.numApplied, 0) << "filing the step applies nothing: the edit is live already";

    rig.history.undo();
    EXPECT_TRUE (rig.stateIs (0, 1000));
    EXPECT_EQ (rig.history.getRedoDescription(), "Move Band");

    rig.history.redo();
    EXPECT_TRUE (rig.stateIs (5, 1500));
    // Two applies in all: one for the undo and one for the redo.
    EXPECT_EQ (rig.state.numApplied, 2);
    EXPECT_EQ (rig.state.numAppliedOutsideAHistoryStep, 0) << "undo and redo apply the whole state, preset record included, as a history step";
}

TEST (EditHistory, AGestureFilesNothingWhenTheStateEndsAsItWasOrWhenItIsCancelled)
{
    // Each case runs on a fresh rig. gainAfter is the gain left afterwards: a cancelled gesture or
    // a failed operation keeps its change live while filing nothing.
    const struct
    {
        const char* what;
        int gainAfter;
        std::function<void (HistoryRig&)> gesture;
    } cases[] = {
        { "a press and release without a change", 0, [] (HistoryRig& r) {
             r.history.openGesture ("Move Band");
             r.history.closeGesture();
         } },
        { "a change taken back within the gesture", 0, [] (HistoryRig& r) {
             r.history.openGesture ("Move Band");
             r.state.set (4, 2000);
             r.state.set (0, 1000);
             r.history.closeGesture();
         } },
        { "a cancelled gesture, whose change stays", 4, [] (HistoryRig& r) {
             r.history.openGesture ("Edit Band");
             r.state.set (4, 2000);
             r.history.cancelGesture();
             r.history.closeGesture();
         } },
        { "a close or cancel without a gesture", 0, [] (HistoryRig& r) {
             r.history.closeGesture();
             r.history.cancelGesture();
         } },
        { "an operation that failed", 4, [] (HistoryRig& r) {
             r.history.runAsGesture ("Add Band", [&] {
                 r.state.set (4, 2000);
                 return false;
             });
         } },
    };

    for (const auto& c : cases)
    {
        HistoryRig rig;
        c.gesture (rig);
        EXPECT_FALSE (rig.history.canUndo()) << c.what;
        EXPECT_EQ (rig.state.gain, c.gainAfter) << c.what;

        // The next gesture files under its own name.
        rig.edit ("Delete Band", 7, 700);
        EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Delete Band")) << c.what;
    }
}

TEST (EditHistory, OperationsAndOpeningsInsideAnOpenGestureJoinItUnderItsFirstName)
{
    HistoryRig rig;

    // The inner runAsGesture's true becomes the outer result. The pair files one "Add Band" step,
    // from (0, 1000) to (2, 1000).
    EXPECT_TRUE (rig.history.runAsGesture ("Add Band", [&] {
        rig.state.set (1, 1000);
        return rig.history.runAsGesture ("Edit Band", [&] { rig.state.set (2, 1000); return true; });
    }));
    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Add Band")) << "a nested operation is part of the outer one";

    rig.history.openGesture ("Move Band");
    rig.history.runAsGesture ("Edit Band", [&] { rig.state.set (3, 1100); return true; });
    // A failing operation inside an open gesture returns false, yet its change stays and the
    // gesture still closes over it.
    EXPECT_FALSE (rig.history.runAsGesture ("Delete Band", [&] { rig.state.set (4, 1200); return false; }));
    rig.history.openGesture ("Edit Band");
    rig.state.set (5, 1300);
    EXPECT_EQ (rig.numSteps(), 1) << "operations inside the open gesture file nothing of their own";
    rig.history.closeGesture();

    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Move Band", "Add Band"));

    rig.history.undo();
    // Undoing "Move Band" returns to (2, 1000), the state when that gesture opened. The nested
    // edit, the failed delete and the second opening were all inside it.
    EXPECT_TRUE (rig.stateIs (2, 1000)) << "a failed operation inside the gesture does not cancel it";
}

TEST (EditHistory, UndoAndRedoWalkTheStepsInOrderAndANewStepDropsWhatCouldBeRedone)
{
    HistoryRig rig;
    rig.edit ("Add Band", 1, 1000);
    rig.edit ("Edit Band", 2, 2000);
    rig.edit ("Move Band", 3, 3000);

    // Rows run in order from (3, 3000): three undos to the start, one more that does nothing, then
    // three redos and one more that does nothing. An empty name means nothing is left on that
    // side.
    const struct
    {
        bool forward;
        int gain;
        const char* undoName;
        const char* redoName;
    } walk[] = {
        { false, 2, "Edit Band", "Move Band" },
        { false, 1, "Add Band", "Edit Band" },
        { false, 0, "", "Add Band" },
        { false, 0, "", "Add Band" },
        { true, 1, "Add Band", "Edit Band" },
        { true, 2, "Edit Band", "Move Band" },
        { true, 3, "Move Band", "" },
        { true, 3, "Move Band", "" },
    };

    for (const auto& w : walk)
    {
        if (w.forward)
            rig.history.redo();
        else
            rig.history.undo();

        // Each edit set the frequency to 1000 times its gain, and gain 0 stands for the starting
        // 1000.
        EXPECT_TRUE (rig.stateIs (w.gain, w.gain == 0 ? 1000 : 1000 * w.gain)) << "gain " << rig.state.gain << ", expected " << w.gain;
        EXPECT_EQ (rig.history.getUndoDescription(), w.undoName);
        EXPECT_EQ (rig.history.getRedoDescription(), w.redoName);
        EXPECT_EQ (rig.history.canUndo(), juce::String (w.undoName).isNotEmpty());
        EXPECT_EQ (rig.history.canRedo(), juce::String (w.redoName).isNotEmpty());
    }

    rig.history.undo();
    rig.history.undo();
    // With two steps undone back to "Add Band", the new edit drops both redo steps and sits
    // directly after "Add Band".
    rig.edit ("Delete Band", 9, 900);

    EXPECT_FALSE (rig.history.canRedo());
    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Delete Band", "Add Band"));
}

TEST (EditHistory, UndoAndRedoCancelAnOpenGestureAndNoGestureOpensWhileTheyRun)
{
    HistoryRig rig;
    rig.edit ("Edit Band", 1, 1100);
    rig.edit ("Move Band", 2, 1200);

    // A listener that reacts to the applied state as an editor might: it starts a drag, and asks
    // for another undo and redo.
    int reactions = 0;
    // These calls happen while an undo or redo is being applied: the nested undo and redo must be
    // ignored, and the gesture opened here must not file.
    rig.state.onApply = [&] {
        ++reactions;
        rig.history.openGesture ("Edit Band");
        rig.history.undo();
        rig.history.redo();
    };

    // The open gesture's change to (5, 1500) is lost: undoing "Move Band" restores (1, 1100) and
    // cancels the gesture.
    rig.history.openGesture ("Delete Band");
    rig.state.set (5, 1500);
    rig.history.undo();

    EXPECT_EQ (reactions, 1) << "an undo or redo asked for while one runs is ignored";
    EXPECT_TRUE (rig.stateIs (1, 1100));

    // Neither the gesture open before the undo nor the one asked for during it files a step.
    rig.state.set (6, 1600);
    // Nothing is filed here although the state moved to (6, 1600), so both the cancelled gesture
    // and the one the listener opened are gone.
    rig.history.closeGesture();
    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Edit Band"));
    EXPECT_EQ (rig.history.getRedoDescription(), "Move Band");

    rig.history.redo();
    EXPECT_EQ (reactions, 2);
    EXPECT_TRUE (rig.stateIs (2, 1200));

    // The same after a redo: the gesture the listener opened during it files nothing when closed.
    rig.state.set (7, 1700);
    rig.history.closeGesture();
    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Move Band", "Edit Band"));
}

TEST (EditHistory, AnActionPerformedThroughTheHistoryIsAStepOfItsOwn)
{
    HistoryRig rig;
    int performed = 0, undone = 0;

    rig.history.openGesture ("Move Band");
    rig.state.set (3, 1300);
    rig.history.closeGesture();
    // perform runs the action at once and files it as its own named step, after the gesture's
    // step.
    rig.history.perform (std::make_unique<CountingAction> (performed, undone), "Switch to B");

    EXPECT_EQ (performed, 1);
    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Switch to B", "Move Band"));

    // The undo reaches only the action; the numbers filed by "Move Band" stay.
    rig.history.undo();
    EXPECT_EQ (undone, 1);
    EXPECT_TRUE (rig.stateIs (3, 1300));
}

TEST (EditHistory, AClearOnTheMessageThreadEmptiesTheHistoryAndCancelsAnOpenGestureAtOnce)
{
    HistoryRig rig;
    rig.edit ("Edit Band", 1, 1100);
    rig.edit ("Move Band", 2, 1200);
    rig.history.undo();
    rig.history.openGesture ("Delete Band");
    rig.state.set (0, 900);

    // On the calling thread the clear takes effect at once: both sides are emptied and the open
    // gesture is cancelled.
    rig.history.clear();

    EXPECT_FALSE (rig.history.getUndoManager().canUndo());
    EXPECT_FALSE (rig.history.getUndoManager().canRedo());
    rig.history.closeGesture();
    EXPECT_FALSE (rig.history.canUndo()) << "the gesture open before the clear files nothing";
}

TEST (EditHistory, AClearFromAnotherThreadWaitsForTheMessageThreadAndHidesTheHistoryMeanwhile)
{
    HistoryRig rig;
    rig.edit ("Edit Band", 1, 1100);
    rig.edit ("Move Band", 2, 1200);
    rig.history.undo();
    rig.history.openGesture ("Delete Band");

    // clear is called from another thread and returns; afterwards the history still holds its one
    // step.
    std::thread host ([&] { rig.history.clear(); });
    host.join();

    EXPECT_EQ (rig.numSteps(), 1) << "the other thread left the history itself alone";
    // While the clear is pending, the history reports itself empty, and undo and redo do nothing
    // even though a step is still there.
    EXPECT_FALSE (rig.history.canUndo());
    EXPECT_FALSE (rig.history.canRedo());
    EXPECT_EQ (rig.history.getUndoDescription(), "");
    EXPECT_EQ (rig.history.getRedoDescription(), "");

    rig.history.undo();
    rig.history.redo();
    EXPECT_TRUE (rig.stateIs (1, 1100)) << "there is nothing to undo or redo";

    // The message thread's next use clears it, and the gesture that was open files nothing.
    rig.state.set (0, 900);
    // This thread's next close carries out the pending clear. The gesture open since before it
    // files nothing despite the change to (0, 900).
    rig.history.closeGesture();
    EXPECT_EQ (rig.numSteps(), 0);
    EXPECT_FALSE (rig.history.getUndoManager().canRedo());

    rig.edit ("Add Band", 4, 1400);
    EXPECT_EQ (rig.history.getUndoManager().getUndoDescriptions(), juce::StringArray ("Add Band"));
}

TEST (EditHistory, MergingGesturesInQuickSuccessionAreOneStepUntilAPauseOrAnotherStepComesBetween)
{
    HistoryRig rig;
    double now = 100.0;
    // With the clock replaced, time moves only when nudge adds to now.
    rig.history.clock = [&now] { return now; };

    const auto nudge = [&rig, &now] (int gain, double secondsLater) {
        now += secondsLater;
        // A merging gesture with a 1.0 s window joins the step of the previous nudge when it opens
        // within 1.0 s of it.
        rig.history.openMergingGesture ("Nudge Band", 1.0);
        rig.state.set (gain, rig.state.frequency);
        rig.history.closeGesture();
    };

    nudge (1, 0.0);
    nudge (2, 0.3);
    // Gaps of 0.3 and 0.9 s keep all three in one step, though the third comes 1.2 s after the
    // first.
    nudge (3, 0.9); // each within the window of the one before, not of the first
    EXPECT_EQ (rig.numSteps(), 1);
    EXPECT_EQ (rig.history.getUndoDescription(), "Nudge Band");

    // A gap of 1.5 s exceeds the 1.0 s window.
    nudge (4, 1.5); // after a pause: a step of its own
    EXPECT_EQ (rig.numSteps(), 2);

    rig.edit ("Move Band", 5, 1000);
    nudge (6, 0.1); // another step came between
    EXPECT_EQ (rig.numSteps(), 4);

    rig.history.undo();
    // The undo takes back nudge 6 and leaves a redo. Nudge 7 files a new step and drops the redo,
    // so the count is four again.
    nudge (7, 0.1); // after an undo the nudge starts afresh, never joining the undone step's neighbour
    EXPECT_EQ (rig.numSteps(), 4);
    EXPECT_FALSE (rig.history.canRedo());

    // Nudge 9's step starts from (8, 1200), so undoing it keeps this outside change instead of
    // taking it back with the nudge.
    rig.state.set (8, 1200); // changed outside the history (automation, say) between two nudges
    nudge (9, 0.1);
    EXPECT_EQ (rig.numSteps(), 5) << "the outside change is not taken into the nudges' step";

    const auto expectUndoTo = [&rig] (int gain, int frequency, const char* what) {
        rig.history.undo();
        EXPECT_TRUE (rig.stateIs (gain, frequency)) << what << ": gain " << rig.state.gain << ", frequency " << rig.state.frequency;
    };

    expectUndoTo (8, 1200, "the nudge after the outside change");
    expectUndoTo (5, 1000, "the nudge after the undo");
    expectUndoTo (4, 1000, "the move");
    expectUndoTo (3, 1000, "the nudge after the pause");
    // Undoing the merged step returns to (0, 1000), the state before the first nudge's gesture
    // opened.
    expectUndoTo (0, 1000, "the first three nudges, as one step");

    rig.history.redo();
    EXPECT_TRUE (rig.stateIs (3, 1000)) << "redo of the merged step lands where its last nudge left";
}
