#pragma once

#include "EditHistory.h"
#include "PresetStore.h"
#include "UndoableState.h"

#include <atomic>

/** Which preset the instance holds and the user's preset files: the current-preset record, and the
    save, load, rename and delete that keep it in step with the folder. It reaches the rest of the
    instance only through UndoableState, and loading a preset is one gesture of the edit history
    like any edit.
*/
class PresetManager
{
public:
    PresetManager (UndoableState& state, EditHistory& history, juce::String productName, juce::String version, juce::String companyFolderName);

    //==============================================================================
    // The current-preset record. Any thread.
    struct Record
    {
        juce::String name;
        bool isUser = false;
        bool modified = false;
    };

    /** An empty name stands for no preset, "Presets". */
    void setCurrentPreset (const juce::String& name, bool isUser, bool modified);

    /** Name and user flag read together, so a save never pairs one preset's name with another's flag. */
    Record getCurrentPreset() const;

    juce::String getCurrentPresetName() const;

    /** The name, followed by " *" once the state has changed since the preset was loaded or saved. */
    juce::String getCurrentPresetDisplayName() const;
    bool isCurrentPresetUser() const;

    /** Marks the state as differing from the current preset, unless a whole state is being applied.
        Takes no lock: parameter changes arrive here from the audio thread too.
    */
    void markModified() noexcept;
    bool isModified() const noexcept { return presetModified.load(); }

    /** While alive, changes do not mark the preset modified (a whole state is being applied).
        Restores the previous setting, so nested appliers do not switch marking back on early.
    */
    class ScopedModifiedSuppression
    {
    public:
        explicit ScopedModifiedSuppression (PresetManager& manager)
            : flag (manager.suppressModified), previous (flag.exchange (true)) {}
        ~ScopedModifiedSuppression() { flag.store (previous); }

    private:
        std::atomic<bool>& flag;
        const bool previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedModifiedSuppression)
    };

    //==============================================================================
    // Presets. Message thread.
    juce::StringArray getFactoryPresetNames() const;
    juce::StringArray getUserPresetNames() const;

    /** Writes the current state under the name; the record then names it, unmodified. */
    bool saveUserPreset (const juce::String& name);

    /** Applies the file's state as one undo step, keeping the record's name rather than the file's. */
    bool loadUserPreset (const juce::String& name);

    /** The state stays as it is; if it was the current preset, the record names no preset. */
    bool deleteUserPreset (const juce::String& name);

    /** Never replaces another file; the record follows a renamed current preset. */
    bool renameUserPreset (const juce::String& oldName, const juce::String& newName);

    PresetStore& getStore() noexcept { return store; }
    const PresetStore& getStore() const noexcept { return store; }

private:
    /** Whether the record names this user preset file. */
    bool isCurrentUserPresetFile (const juce::File& file) const;

    UndoableState& state;
    EditHistory& history;
    PresetStore store;

    juce::CriticalSection presetStateLock;
    juce::String currentPresetName { "Presets" };
    bool currentPresetIsUser = false;
    std::atomic<bool> presetModified { false };
    std::atomic<bool> suppressModified { false };

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
