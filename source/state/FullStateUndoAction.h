#pragma once

#include <juce_data_structures/juce_data_structures.h>

class TalEqualizerAudioProcessor;

/** One undo step: the whole state before and after a gesture. Undo and redo apply one of the two
    snapshots as a whole, so a step never depends on the steps around it.
*/
class FullStateUndoAction : public juce::UndoableAction
{
public:
    FullStateUndoAction (TalEqualizerAudioProcessor& processor, const juce::ValueTree& before, const juce::ValueTree& after);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    bool apply (const juce::ValueTree& state);

    TalEqualizerAudioProcessor& processor;
    const juce::ValueTree beforeState, afterState;

    // The undo manager performs a step as it is filed, when the edit has already happened live.
    bool firstPerformPending = true;

    JUCE_DECLARE_NON_COPYABLE (FullStateUndoAction)
};
