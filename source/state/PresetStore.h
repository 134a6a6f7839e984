#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The user's preset files: one XML file of the state tree per preset, in a folder of the user's
    profile that belongs to this maker, product and version. Every call looks at the file system
    anew; nothing is cached.
*/
class PresetStore
{
public:
    PresetStore (juce::String productName, juce::String version, juce::String companyFolderName);

    /** The folder under which the maker's folder lives; the platform's roaming application-data
        folder unless set otherwise (tests point it at a temporary folder).
    */
    void setBaseFolder (const juce::File& folder) { baseFolder = folder; }

    /** Empty if no base folder can be found. */
    juce::File getUserDataFolder() const;
    juce::File getPresetFolder() const;

    /** Where a preset of this name is saved: the sanitised name, always inside the preset folder. */
    juce::File getPresetFile (const juce::String& name) const;

    /** The file that a listed name stands for: a file whose name matches exactly, as listed; only
        if none does, the file of the sanitised name.
    */
    juce::File findPresetFile (const juce::String& name) const;

    /** The names of the *.xml files in the preset folder, sorted ignoring case. */
    juce::StringArray listPresetNames() const;

    bool readPresetFile (const juce::String& name, juce::ValueTree& tree) const;

    /** Written to a temporary file that then replaces the target in one step, so a failed write
        leaves an existing preset intact and nobody ever reads half a preset.
    */
    bool writePresetFile (const juce::String& name, const juce::ValueTree& tree) const;

    /** How the temporary file of a save in progress ends; its name also begins with a dot. */
    static constexpr const char* savingSuffix = ".saving";

    /** Keeps letters, digits, space, '_' and '-' of the trimmed name; "Preset" if nothing is left. */
    static juce::String sanitiseName (const juce::String& name);

    /** The state tree of a preset file's content; invalid unless it is acceptable XML in UTF-8. */
    static juce::ValueTree parsePresetData (const juce::MemoryBlock& data);

private:
    juce::Array<juce::File> findPresetFiles() const;
    static void removeAbandonedSaves (const juce::File& folder);

    const juce::String productName, version, companyFolderName;
    juce::File baseFolder;
};
