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
    // does on Windows. A name that begins with a dot is no preset: sanitising never makes one,
    // and a save in progress writes to such a name.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.hasFileExtension ("xml") && ! file.getFileName().startsWithChar ('.'))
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
    constexpr size_t maximumFileSize = 16 * 1024 * 1024;

    if (! file.existsAsFile() || file.getSize() > (juce::int64) maximumFileSize)
        return false;

    // Read to the end of the file as opened. Another instance saving meanwhile puts a new file
    // in its place, whose size File::loadFileAsData would compare with what it read of this one.
    juce::FileInputStream in (file);
    juce::MemoryBlock data;

    if (! in.openedOk())
        return false;

    for (;;)
    {
        char chunk[8192];
        const auto bytesRead = in.read (chunk, (int) sizeof (chunk));

        if (bytesRead <= 0)
            break;

        data.append (chunk, (size_t) bytesRead);

        if (data.getSize() > maximumFileSize)
            return false;
    }

    auto parsed = parsePresetData (data);

    if (! parsed.isValid())
        return false;

    tree = parsed;
    return true;
}

bool PresetStore::writePresetFile (const juce::String& name, const juce::ValueTree& tree) const
{
    const auto file = getPresetFile (name);
    const auto xml = tree.createXml();

    if (file == juce::File() || xml == nullptr)
        return false;

    const auto folder = file.getParentDirectory();
    folder.createDirectory();
    removeAbandonedSaves (folder);

    // Written in full beside the preset under a name that no listing takes for a preset, then
    // moved over it in one step: other instances and processes listing or loading meanwhile see
    // the old file or the new one, and a save cut short leaves no preset behind.
    juce::TemporaryFile temporary (file, folder.getChildFile ("." + file.getFileName() + "-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + savingSuffix));
    bool written = false;

    {
        juce::FileOutputStream out (temporary.getFile());

        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
        {
            xml->writeTo (out);
            out.flush();
            written = out.getStatus().wasOk();
        }
    }

    return written && temporary.overwriteTargetFileWithTemporary();
}

void PresetStore::removeAbandonedSaves (const juce::File& folder)
{
    // A save takes moments; one this old was cut short by a crash or a power cut.
    const auto abandonedBefore = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1.0);

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*" + juce::String (savingSuffix)))
        if (file.getFileName().startsWithChar ('.') && file.getLastModificationTime() < abandonedBefore)
            file.deleteFile();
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
