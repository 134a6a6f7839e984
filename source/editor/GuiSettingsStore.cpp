/*
 * Wraps a per-user juce ApplicationProperties file. configure copies the config and sets where the
 * file lives, unless the base folder is empty, in which case the store stays unready. Every getter
 * and setter goes through getUserSettings, which is null while the store is unready, so reads
 * return the defaults and writes return false. Each setter saves at once with saveIfNeeded instead
 * of waiting for the delayed save. readSpectrumMode builds a throwaway store to read one value.
 */
#include "GuiSettingsStore.h"

#include "GuiScalePreset.h"
#include "SpectrumModeChoice.h"
#include "state/UserDataFolder.h"

GuiSettingsStore::GuiSettingsStore()
    : baseFolder (getRoamingApplicationDataFolder())
{
}

juce::PropertiesFile::Options GuiSettingsStore::makeOptions() const
{
    // The folder is given as an absolute path so the file lands in the same per-version folder as
    // the user presets on every platform, not in each platform's own settings location.
    const auto folder = baseFolder.getChildFile (editorConfig.companyFolderName)
                            .getChildFile (editorConfig.productName)
                            .getChildFile ("version_" + editorConfig.version);

    juce::PropertiesFile::Options options;
    options.applicationName = editorConfig.productName;
    options.filenameSuffix = ".settings";
    options.folderName = folder.getFullPathName();
    // Keys match exactly as spelled in the constants.
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    // This delay only affects background saving; each setter below writes the file itself.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

void GuiSettingsStore::configure (const EditorConfig& config)
{
    editorConfig = config;

    // With no base folder there is nowhere to put the file, so every read falls back to the
    // defaults.
    if (baseFolder == juce::File())
    {
        ready = false;
        return;
    }

    properties.setStorageParameters (makeOptions());
    ready = true;
}

juce::PropertiesFile* GuiSettingsStore::getUserSettings()
{
    return ready ? properties.getUserSettings() : nullptr;
}

juce::File GuiSettingsStore::getSettingsFile() const
{
    return ready ? makeOptions().getDefaultFile() : juce::File();
}

bool GuiSettingsStore::isAutoSaveEnabled()
{
    if (auto* settings = getUserSettings())
        return settings->getValue (autoSaveKey).getIntValue() != 0;

    return false;
}

bool GuiSettingsStore::setAutoSaveEnabled (bool enabled)
{
    if (auto* settings = getUserSettings())
    {
        settings->setValue (autoSaveKey, enabled ? "1" : "0");
        return settings->saveIfNeeded();
    }

    return false;
}

juce::String GuiSettingsStore::getDefaultPresetKey()
{
    if (auto* settings = getUserSettings())
        return normalisePresetKey (settings->getValue (defaultPresetKey, normalisePresetKey ("100")));

    return "100";
}

bool GuiSettingsStore::setDefaultPresetKey (const juce::String& key)
{
    if (auto* settings = getUserSettings())
    {
        settings->setValue (defaultPresetKey, normalisePresetKey (key));
        return settings->saveIfNeeded();
    }

    return false;
}

SpectrumMode GuiSettingsStore::getSpectrumMode()
{
    if (auto* settings = getUserSettings())
        return getSpectrumModeForKeyText (settings->getValue (spectrumModeKey));

    return SpectrumMode::output;
}

bool GuiSettingsStore::setSpectrumMode (SpectrumMode mode)
{
    if (auto* settings = getUserSettings())
    {
        settings->setValue (spectrumModeKey, getSpectrumModeKeyText (mode));
        return settings->saveIfNeeded();
    }

    return false;
}

SpectrumMode GuiSettingsStore::readSpectrumMode (const juce::File& folder)
{
    GuiSettingsStore store;
    store.setBaseFolder (folder);
    // The default EditorConfig gives the file path the default product, company folder and
    // version.
    store.configure (EditorConfig());
    return store.getSpectrumMode();
}

// Only a key found in the display-size table survives; anything else, including an empty string,
// becomes "100".
juce::String GuiSettingsStore::normalisePresetKey (const juce::String& key)
{
    const auto normalised = key.trim().toLowerCase();

    for (auto& info : getGuiScalePresetTable())
        if (normalised == info.keyText)
            return normalised;

    return "100";
}
