/*
 * Keeps the record of the current preset, its name and user flag under a lock and its modified
 * flag in an atomic, and manages user preset files through the store. Saving and loading set the
 * record only after the file operation succeeds, and loading applies the file inside a named
 * gesture so it becomes one undo step. Deleting and renaming decide whether the file is the
 * current preset's before touching it, then update the record to match.
 */
#include "PresetManager.h"

#include "FactoryPresets.h"
#include "MoveWithoutReplacing.h"

namespace
{
    const juce::String noPresetName { "Presets" };
}

PresetManager::PresetManager (UndoableState& s, EditHistory& h, juce::String productName, juce::String version, juce::String companyFolderName)
    : state (s), history (h), store (std::move (productName), std::move (version), std::move (companyFolderName))
{
}

//==============================================================================
void PresetManager::setCurrentPreset (const juce::String& name, bool isUser, bool modified)
{
    {
        const juce::ScopedLock sl (presetStateLock);
        // An empty name is recorded as the placeholder.
        currentPresetName = name.isEmpty() ? noPresetName : name;
        currentPresetIsUser = isUser;
    }

    presetModified.store (modified);
}

PresetManager::Record PresetManager::getCurrentPreset() const
{
    Record record;
    {
        const juce::ScopedLock sl (presetStateLock);
        record.name = currentPresetName;
        record.isUser = currentPresetIsUser;
    }
    record.modified = presetModified.load();
    return record;
}

juce::String PresetManager::getCurrentPresetName() const
{
    const juce::ScopedLock sl (presetStateLock);
    return currentPresetName;
}

juce::String PresetManager::getCurrentPresetDisplayName() const
{
    auto name = getCurrentPresetName();

    if (name.isEmpty())
        name = noPresetName;

    // Example: Vocal Tuck with unsaved changes reads "Vocal Tuck *".
    return presetModified.load() ? name + " *" : name;
}

bool PresetManager::isCurrentPresetUser() const
{
    const juce::ScopedLock sl (presetStateLock);
    return currentPresetIsUser;
}

void PresetManager::markModified() noexcept
{
    if (! suppressModified.load())
        presetModified.store (true);
}

//==============================================================================
juce::StringArray PresetManager::getFactoryPresetNames() const
{
    juce::StringArray names;

    for (const auto& preset : FactoryPresets::getPresets())
        names.add (preset.name);

    return names;
}

juce::StringArray PresetManager::getUserPresetNames() const
{
    return store.listPresetNames();
}

bool PresetManager::saveUserPreset (const juce::String& name)
{
    // The record changes only after the file is written, so a failed save keeps the current preset
    // and its modified flag.
    if (! store.writePresetFile (name, state.createStateTree()))
        return false;

    setCurrentPreset (name, true, false);
    return true;
}

bool PresetManager::loadUserPreset (const juce::String& name)
{
    juce::ValueTree tree;

    if (! store.readPresetFile (name, tree))
        return false;

    // The load becomes one undo step named Load User Preset, or none if the file matches the live
    // state; the record is set before the gesture closes.
    history.openGesture ("Load User Preset");
    state.applyStateTree (tree, false);
    setCurrentPreset (name, true, false);
    history.closeGesture();
    return true;
}

bool PresetManager::deleteUserPreset (const juce::String& name)
{
    const auto file = store.findPresetFile (name);
    // Decided before deleting, while the name still leads to the file.
    const auto wasCurrent = isCurrentUserPresetFile (file);

    if (! file.existsAsFile() || ! file.deleteFile())
        return false;

    if (wasCurrent)
        setCurrentPreset (noPresetName, false, false);

    return true;
}

bool PresetManager::renameUserPreset (const juce::String& oldName, const juce::String& newName)
{
    const auto source = store.findPresetFile (oldName);

    // A name of only spaces is refused before anything moves.
    if (! source.existsAsFile() || newName.trim().isEmpty())
        return false;

    const auto target = store.getPresetFile (newName);
    const auto wasCurrent = isCurrentUserPresetFile (source);

    // A taken target name fails here, leaving both files and the record unchanged.
    if (! moveFileWithoutReplacing (source, target))
        return false;

    if (wasCurrent)
        setCurrentPreset (newName, true, false);

    return true;
}

bool PresetManager::isCurrentUserPresetFile (const juce::File& file) const
{
    // The record keeps the name as typed ("Bass/Sub:1") while the folder lists the file's name
    // ("BassSub1"); both stand for the same preset when they lead to the same file. A factory
    // preset of the same name is another preset.
    const auto current = getCurrentPreset();
    return current.isUser && store.findPresetFile (current.name) == file;
}
