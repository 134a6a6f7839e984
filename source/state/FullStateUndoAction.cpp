/*
 * Applies one of two whole-state snapshots for redo and undo, skipping only the first perform when
 * the edit already stands live.
 */
#include "FullStateUndoAction.h"

FullStateUndoAction::FullStateUndoAction (UndoableState& s, StateSnapshot before, StateSnapshot after)
    : state (s), beforeState (std::move (before)), afterState (std::move (after))
{
}

bool FullStateUndoAction::perform()
{
    // Only the first call may skip: later redos always apply the after state.
    if (std::exchange (firstPerformPending, false)
        && afterState.isValid()
        && state.createStateTree().isEquivalentTo (afterState.toTree()))
        return true;

    return apply (afterState);
}

juce::UndoableAction* FullStateUndoAction::createCoalescedAction (juce::UndoableAction* nextAction)
{
    auto* later = dynamic_cast<FullStateUndoAction*> (nextAction);

    // Steps of another state object never merge; nullptr keeps both steps.
    if (later == nullptr || &later->state != &state)
        return nullptr;

    // The later step has happened already, live; the merged one is never performed as it is filed.
    auto* merged = new FullStateUndoAction (state, beforeState, later->afterState);
    merged->firstPerformPending = false;
    return merged;
}

bool FullStateUndoAction::undo()
{
    return apply (beforeState);
}

bool FullStateUndoAction::apply (const StateSnapshot& snapshot)
{
    const auto tree = snapshot.toTree();

    // An invalid snapshot reports failure and leaves the state untouched.
    if (! tree.isValid())
        return false;

    state.applyStateTree (tree, true);
    return true;
}
