#pragma once

#include "StateSnapshot.h"
#include "UndoableState.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>
#include <memory>

/** An instance's undo history: named steps that undo and redo apply. An edit becomes a step as a
    gesture, everything from its opening to its closing, filed as the whole state before and after
    it; the A/B compare files actions of its own. It reaches the instance only through UndoableState.

    The history belongs to the message thread; only `clear` may be called from any other.
*/
class EditHistory
{
public:
    explicit EditHistory (UndoableState& state);

    //==============================================================================
    /** Starts a gesture named for the step it will file. Ignored while one is open (the first name
        and state stay) and while undo or redo runs.
    */
    void openGesture (const juce::String& name);

    /** Starts a gesture whose step joins the step filed just before, when that came from a merging
        gesture of the same name less than `mergeSeconds` before, and nothing was filed, undone or
        redone since: a run of arrow-key nudges becomes one step, as one drag does. Otherwise it is
        an ordinary gesture. It joins only while the state is as that step left it.
    */
    void openMergingGesture (const juce::String& name, double mergeSeconds);

    /** The clock merging gestures are timed by, in seconds; tests replace it. */
    std::function<double()> clock = [] { return juce::Time::getMillisecondCounterHiRes() / 1000.0; };

    /** Files the open gesture as one step, or nothing if the state is as it was when it opened. */
    void closeGesture();

    /** Ends the open gesture without filing it; its changes stay. */
    void cancelGesture();

    /** Runs the operation inside a gesture of its own, closed if the operation succeeded and
        cancelled if it failed; inside one that is open already, it joins that one.
    */
    bool runAsGesture (const juce::String& name, const std::function<bool()>& operation);

    bool isGestureOpen() const noexcept { return gestureOpen; }

    /** Called whenever a gesture ends, filed or not, so that what went along with it (a host's
        change gestures) can end too. */
    std::function<void()> onGestureEnded;

    /** Performs the action and files it as a step of its own under the name. */
    bool perform (std::unique_ptr<juce::UndoableAction> action, const juce::String& name);

    //==============================================================================
    bool canUndo() const;
    bool canRedo() const;

    /** The names of the steps undo and redo would take; empty when there is none. */
    juce::String getUndoDescription() const;
    juce::String getRedoDescription() const;

    /** Cancel an open gesture, then take one step back or forward as a history step of the state. */
    void undo();
    void redo();

    const juce::UndoManager& getUndoManager() const noexcept { return undoManager; }

    //==============================================================================
    /** Starts a new history, as a restored project needs. Any thread: on the message thread the
        history is cleared at once; elsewhere it is cleared at the message thread's next use of it,
        and until then there is nothing to undo or redo.
    */
    void clear();

private:
    void step (bool forward);

    /** Clears the history if another thread asked for it; message thread only. */
    void takePendingClear();

    UndoableState& state;
    juce::UndoManager undoManager;
    StateSnapshotMaker snapshots;

    std::atomic<bool> undoRedoInProgress { false };
    std::atomic<bool> clearPending { false };
    bool gestureOpen = false;
    juce::ValueTree gestureSnapshot;

    // The merging gesture now open, and the step the last one filed, which the next may join.
    bool gestureMerges = false, gestureJoinsLastStep = false;
    bool lastStepMergeable = false;
    juce::String lastMergeableName;
    double lastMergeableTime = 0.0;
    juce::ValueTree lastMergeableAfter;

    JUCE_DECLARE_NON_COPYABLE (EditHistory)
};
