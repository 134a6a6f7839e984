#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** An instance's whole state as the edit history, presets and the A/B compare reach it: taken and
    applied as one state tree. The processor implements it, so the state code needs nothing else
    of the processor.
*/
class UndoableState
{
public:
    virtual ~UndoableState() = default;

    /** A new tree of the whole state, unshared with the live one. */
    virtual juce::ValueTree createStateTree() = 0;

    /** Makes the live state equal to the tree; what this changes does not mark the preset modified.
        The preset record is taken from the tree only if asked (a host restore, undo and redo).
    */
    virtual void applyStateTree (const juce::ValueTree& tree, bool restorePresetInfo) = 0;

    /** Runs one undo or redo step. Nothing the step changes is an edit of the user's, so none of
        it may mark the preset modified.
    */
    virtual void runHistoryStep (const std::function<void()>& step) = 0;
};
