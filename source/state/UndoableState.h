#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** An instance's whole state as undo steps and preset loads reach it: taken and applied as one
    state tree, with the changes in between grouped into named undo gestures. The processor
    implements it, so the state code needs nothing else of the processor.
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

    virtual void openUndoGesture (const juce::String& name) = 0;
    virtual void closeUndoGesture() = 0;
};
