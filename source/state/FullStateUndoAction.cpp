#include "FullStateUndoAction.h"

#include "plugin/PluginProcessor.h"

FullStateUndoAction::FullStateUndoAction (TalEqualizerAudioProcessor& p, const juce::ValueTree& before, const juce::ValueTree& after)
    : processor (p), beforeState (before.createCopy()), afterState (after.createCopy())
{
}

bool FullStateUndoAction::perform()
{
    if (std::exchange (firstPerformPending, false)
        && afterState.isValid()
        && processor.createStateTree().isEquivalentTo (afterState))
        return true;

    return apply (afterState);
}

bool FullStateUndoAction::undo()
{
    return apply (beforeState);
}

bool FullStateUndoAction::apply (const juce::ValueTree& state)
{
    if (! state.isValid())
        return false;

    const TalEqualizerAudioProcessor::ScopedModifiedSuppression suppress (processor);
    processor.applyStateTree (state, true);
    return true;
}
