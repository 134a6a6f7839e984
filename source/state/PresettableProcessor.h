#pragma once

#include "CompareSlots.h"
#include "engine/ResponseDesign.h"

#include <juce_core/juce_core.h>

/** What the menu bar and the preset menu may ask of the processor: presets, the current preset
    record, undo and the A/B compare. Keeping them to this interface leaves the editor independent
    of the rest of the processor.
*/
class PresettableProcessor
{
public:
    virtual ~PresettableProcessor() = default;

    virtual juce::StringArray getFactoryPresetNames() const = 0;
    virtual juce::StringArray getUserPresetNames() const = 0;
    virtual void loadFactoryPreset (const juce::String& name) = 0;
    virtual bool saveUserPreset (const juce::String& name) = 0;
    virtual bool loadUserPreset (const juce::String& name) = 0;
    virtual bool deleteUserPreset (const juce::String& name) = 0;
    virtual bool renameUserPreset (const juce::String& oldName, const juce::String& newName) = 0;
    virtual juce::String getCurrentPresetName() const = 0;
    virtual juce::String getCurrentPresetDisplayName() const = 0;
    virtual bool isCurrentPresetUser() const = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;

    /** The names of the steps undo and redo would take ("Edit Band"); empty when there is none. */
    virtual juce::String getUndoDescription() const = 0;
    virtual juce::String getRedoDescription() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

    /** A/B compare: the slot whose settings play, a switch to the other slot and a copy of the
        playing settings into it, each one undo step (CompareSlots).
    */
    virtual CompareSlot getActiveCompareSlot() const = 0;
    virtual void switchCompareSlot() = 0;
    virtual void copyToOtherCompareSlot() = 0;

    /** The instance's filter design ("Response"): part of the state, presets and A/B. Choosing
        another is one undo step. */
    virtual ResponseDesign getResponseDesign() const = 0;
    virtual void chooseResponseDesign (ResponseDesign design) = 0;
};
