#include "FullStateUndoAction.h"

#include "plugin/PluginProcessor.h"

FullStateUndoAction::FullStateUndoAction (TalEqualizerAudioProcessor& p, StateSnapshot before, StateSnapshot after)
    : processor (p), beforeState (std::move (before)), afterState (std::move (after))
{
}

bool FullStateUndoAction::perform()
{
    if (std::exchange (firstPerformPending, false)
        && afterState.isValid()
        && processor.createStateTree().isEquivalentTo (afterState.toTree()))
        return true;

    return apply (afterState);
}

bool FullStateUndoAction::undo()
{
    return apply (beforeState);
}

bool FullStateUndoAction::apply (const StateSnapshot& state)
{
    const auto tree = state.toTree();

    if (! tree.isValid())
        return false;

    const TalEqualizerAudioProcessor::ScopedModifiedSuppression suppress (processor);
    processor.applyStateTree (tree, true);
    return true;
}
