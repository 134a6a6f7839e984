#pragma once

#include "StateSnapshot.h"
#include "UndoableState.h"

#include <juce_data_structures/juce_data_structures.h>

/** One undo step: the whole state before and after a gesture. Undo and redo apply one of the two
    snapshots as a whole, so a step never depends on the steps around it; the snapshots are kept
    compact and may share their bytes with the neighbouring steps.
*/
class FullStateUndoAction : public juce::UndoableAction
{
public:
    FullStateUndoAction (UndoableState& state, StateSnapshot before, StateSnapshot after);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

    /** A later step filed into the same transaction (a merging gesture's) folds into this one: from
        this one's state before to the later one's after.
    */
    juce::UndoableAction* createCoalescedAction (juce::UndoableAction* nextAction) override;

    const StateSnapshot& getBeforeState() const noexcept { return beforeState; }
    const StateSnapshot& getAfterState() const noexcept { return afterState; }

private:
    bool apply (const StateSnapshot& snapshot);

    UndoableState& state;
    const StateSnapshot beforeState, afterState;

    // The undo manager performs a step as it is filed, when the edit has already happened live.
    bool firstPerformPending = true;

    JUCE_DECLARE_NON_COPYABLE (FullStateUndoAction)
};
