/*
 * Turns edits into undo steps by taking the whole state when a gesture opens and again when it
 * closes, and filing the pair as a FullStateUndoAction. A merging gesture remembers the state,
 * name and time its step ended with, so the next one can skip a new transaction and let its action
 * coalesce into that step. Undo and redo run through the state's history-step hook with a flag
 * that makes gestures opened meanwhile ignored. A clear asked for elsewhere is only flagged;
 * opening, closing, perform and step on the message thread take it first.
 */
#include "EditHistory.h"

#include "FullStateUndoAction.h"

#include <utility>

EditHistory::EditHistory (UndoableState& s)
    : state (s)
{
}

//==============================================================================
void EditHistory::openGesture (const juce::String& name)
{
    takePendingClear();

    if (undoRedoInProgress.load() || gestureOpen)
        return;

    undoManager.beginNewTransaction (name);
    gestureSnapshot = state.createStateTree();
    gestureOpen = true;
    gestureMerges = gestureJoinsLastStep = false;
    lastStepMergeable = false;
}

void EditHistory::openMergingGesture (const juce::String& name, double mergeSeconds)
{
    takePendingClear();

    if (undoRedoInProgress.load() || gestureOpen)
        return;

    // Only where the last step left the state: a change in between (automation, a preset) stays
    // out of the joined step, which undo would otherwise take back with it.
    const auto mayJoin = lastStepMergeable && lastMergeableName == name && clock() - lastMergeableTime < mergeSeconds
                      && undoManager.canUndo() && ! undoManager.canRedo();
    // Example: a step named Nudge closed at 10.0 s and a new one opening at 10.3 s with
    // mergeSeconds 0.5 pass the time test; only then is the whole live tree built for the
    // comparison.
    const auto now = mayJoin ? state.createStateTree() : juce::ValueTree();
    const auto joins = mayJoin && now.isEquivalentTo (lastMergeableAfter);

    if (joins)
    {
        // No new transaction: the step filed on closing lands in the last one and merges with it.
        gestureSnapshot = now;
        gestureOpen = true;
    }
    else
    {
        openGesture (name);
    }

    // Set after openGesture, which clears these flags, so even a gesture that could not join
    // leaves a step the next one may join.
    gestureMerges = true;
    gestureJoinsLastStep = joins;
    lastMergeableName = name;
}

void EditHistory::closeGesture()
{
    takePendingClear();

    if (! gestureOpen)
        return;

    // The gesture is marked closed before the callback runs, so the callback sees no open gesture
    // and a nested close files nothing twice.
    const auto before = std::exchange (gestureSnapshot, {});
    const auto merges = std::exchange (gestureMerges, false);
    gestureOpen = gestureJoinsLastStep = false;

    if (onGestureEnded != nullptr)
        onGestureEnded();

    if (! before.isValid())
        return;

    const auto after = state.createStateTree();

    // An unchanged state files nothing and keeps the merge record, so a joining gesture that
    // changed nothing leaves the last step joinable.
    if (before.isEquivalentTo (after))
        return;

    // The undo manager performs the action as it is filed, and its first perform finds the state
    // already at after; in a joined gesture no transaction was begun, so the action coalesces with
    // the last one.
    undoManager.perform (new FullStateUndoAction (state, snapshots.make (before), snapshots.make (after)));
    lastStepMergeable = merges;
    // The merge window counts from this close.
    lastMergeableTime = clock();
    lastMergeableAfter = merges ? after : juce::ValueTree();
}

void EditHistory::cancelGesture()
{
    gestureSnapshot = {};
    gestureOpen = false;
    gestureMerges = false;

    // A merging gesture that joined the last step and is dropped leaves its changes outside that
    // step; the next one must not join it.
    if (std::exchange (gestureJoinsLastStep, false))
        lastStepMergeable = false;

    if (onGestureEnded != nullptr)
        onGestureEnded();
}

bool EditHistory::runAsGesture (const juce::String& name, const std::function<bool()>& operation)
{
    // Decided before opening: inside an open gesture the operation joins it, and the outer owner
    // files or cancels it.
    const auto ownsGesture = ! gestureOpen;

    if (ownsGesture)
        openGesture (name);

    const auto succeeded = operation();

    if (ownsGesture)
    {
        if (succeeded)
            closeGesture();
        else
            cancelGesture();
    }

    return succeeded;
}

bool EditHistory::perform (std::unique_ptr<juce::UndoableAction> action, const juce::String& name)
{
    takePendingClear();
    lastStepMergeable = false;
    undoManager.beginNewTransaction (name);
    return undoManager.perform (action.release());
}

//==============================================================================
bool EditHistory::canUndo() const
{
    return ! clearPending.load() && undoManager.canUndo();
}

bool EditHistory::canRedo() const
{
    return ! clearPending.load() && undoManager.canRedo();
}

juce::String EditHistory::getUndoDescription() const
{
    return canUndo() ? undoManager.getUndoDescription() : juce::String();
}

juce::String EditHistory::getRedoDescription() const
{
    return canRedo() ? undoManager.getRedoDescription() : juce::String();
}

void EditHistory::undo()
{
    if (canUndo())
        step (false);
}

void EditHistory::redo()
{
    if (canRedo())
        step (true);
}

void EditHistory::step (bool forward)
{
    // The flag stays set for the whole step, so gestures opened while the state is applied are
    // ignored and a nested undo or redo returns at once.
    if (undoRedoInProgress.exchange (true))
        return;

    takePendingClear();
    // An open gesture's before state would be stale once the step replaces the whole state, so it
    // is dropped unfiled.
    cancelGesture();
    lastStepMergeable = false;

    state.runHistoryStep ([this, forward] {
        if (forward)
            undoManager.redo();
        else
            undoManager.undo();
    });

    undoRedoInProgress.store (false);
}

//==============================================================================
void EditHistory::clear()
{
    clearPending.store (true);

    if (juce::MessageManager::existsAndIsCurrentThread())
        takePendingClear();
}

void EditHistory::takePendingClear()
{
    // The exchange resets the flag, so one request clears the history once.
    if (! clearPending.exchange (false))
        return;

    cancelGesture();
    lastStepMergeable = false;
    undoManager.clearUndoHistory();
}
