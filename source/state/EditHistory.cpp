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
}

void EditHistory::closeGesture()
{
    takePendingClear();

    if (! gestureOpen)
        return;

    const auto before = std::exchange (gestureSnapshot, {});
    gestureOpen = false;

    if (onGestureEnded != nullptr)
        onGestureEnded();

    if (! before.isValid())
        return;

    const auto after = state.createStateTree();

    if (! before.isEquivalentTo (after))
        undoManager.perform (new FullStateUndoAction (state, snapshots.make (before), snapshots.make (after)));
}

void EditHistory::cancelGesture()
{
    gestureSnapshot = {};
    gestureOpen = false;

    if (onGestureEnded != nullptr)
        onGestureEnded();
}

bool EditHistory::runAsGesture (const juce::String& name, const std::function<bool()>& operation)
{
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
    if (undoRedoInProgress.exchange (true))
        return;

    takePendingClear();
    cancelGesture();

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
    if (! clearPending.exchange (false))
        return;

    cancelGesture();
    undoManager.clearUndoHistory();
}
