#pragma once

#include <juce_core/juce_core.h>

/** What the menu bar and the preset menu may ask of the processor: presets, the current preset
    record and undo. Keeping them to this interface leaves the editor independent of the rest of
    the processor.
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
};
