#include "FullStateUndoAction.h"

FullStateUndoAction::FullStateUndoAction (UndoableState& s, StateSnapshot before, StateSnapshot after)
    : state (s), beforeState (std::move (before)), afterState (std::move (after))
{
}

bool FullStateUndoAction::perform()
{
    if (std::exchange (firstPerformPending, false)
        && afterState.isValid()
        && state.createStateTree().isEquivalentTo (afterState.toTree()))
        return true;

    return apply (afterState);
}

bool FullStateUndoAction::undo()
{
    return apply (beforeState);
}

bool FullStateUndoAction::apply (const StateSnapshot& snapshot)
{
    const auto tree = snapshot.toTree();

    if (! tree.isValid())
        return false;

    state.applyStateTree (tree, true);
    return true;
}
