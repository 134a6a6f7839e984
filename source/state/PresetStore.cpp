#include "PresetStore.h"

#include "StateTree.h"
#include "UserDataFolder.h"

#include <limits>

PresetStore::PresetStore (juce::String product, juce::String productVersion, juce::String companyFolder)
    : productName (std::move (product)), version (std::move (productVersion)), companyFolderName (std::move (companyFolder)), baseFolder (getRoamingApplicationDataFolder())
{
}

juce::File PresetStore::getUserDataFolder() const
{
    // A base of "" would turn into the file system's root.
    if (baseFolder == juce::File())
        return {};

    return baseFolder.getChildFile (companyFolderName)
        .getChildFile (productName)
        .getChildFile ("version_" + version);
}

juce::File PresetStore::getPresetFolder() const
{
    const auto userDataFolder = getUserDataFolder();
    return userDataFolder == juce::File() ? juce::File() : userDataFolder.getChildFile ("Presets");
}

juce::File PresetStore::getPresetFile (const juce::String& name) const
{
    const auto folder = getPresetFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile (sanitiseName (name) + ".xml");
}

juce::File PresetStore::findPresetFile (const juce::String& name) const
{
    // Listed names come from the folder as they are, and may hold characters that sanitising
    // removes: acting on the sanitised name would touch a different preset.
    for (const auto& file : findPresetFiles())
        if (file.getFileNameWithoutExtension() == name)
            return file;

    return getPresetFile (name);
}

juce::Array<juce::File> PresetStore::findPresetFiles() const
{
    const auto folder = getPresetFolder();

    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    juce::Array<juce::File> files;

    // Matched here rather than by wildcard so that "*.xml" ignores case on every platform, as it
    // does on Windows.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.hasFileExtension ("xml"))
            files.add (file);

    return files;
}

juce::StringArray PresetStore::listPresetNames() const
{
    juce::StringArray names;

    for (const auto& file : findPresetFiles())
        names.add (file.getFileNameWithoutExtension());

    names.sort (false);
    std::stable_sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b) { return a.compareIgnoreCase (b) < 0; });
    return names;
}

bool PresetStore::readPresetFile (const juce::String& name, juce::ValueTree& tree) const
{
    const auto file = findPresetFile (name);

    // A state is a few kilobytes: a file far larger is no preset and is not read into memory.
    constexpr juce::int64 maximumFileSize = 16 * 1024 * 1024;

    if (! file.existsAsFile() || file.getSize() > maximumFileSize)
        return false;

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return false;

    auto parsed = parsePresetData (data);

    if (! parsed.isValid())
        return false;

    tree = parsed;
    return true;
}

bool PresetStore::writePresetFile (const juce::String& name, const juce::ValueTree& tree) const
{
    const auto file = getPresetFile (name);

    if (file == juce::File())
        return false;

    file.getParentDirectory().createDirectory();

    if (auto xml = tree.createXml())
        return xml->writeTo (file);

    return false;
}

juce::String PresetStore::sanitiseName (const juce::String& name)
{
    const auto kept = name.trim().retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-");
    return kept.isEmpty() ? juce::String ("Preset") : kept;
}

juce::ValueTree PresetStore::parsePresetData (const juce::MemoryBlock& data)
{
    if (data.getSize() > (size_t) std::numeric_limits<int>::max())
        return {};

    return StateTree::parseXml (static_cast<const char*> (data.getData()), (int) data.getSize());
}
