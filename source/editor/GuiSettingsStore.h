#pragma once

#include "EditorConfig.h"
#include "engine/SpectrumMode.h"

#include <juce_data_structures/juce_data_structures.h>

/** The per-user settings file, shared by every instance of the plug-in: whether "Make Default"
    is ticked, the display size for new editor windows and what the analyser shows.

    Reads fall back to the defaults and writes do nothing while the store is not configured or
    its file cannot be opened, so the menu keeps working for the current window.
*/
class GuiSettingsStore
{
public:
    GuiSettingsStore();

    /** The folder under which the maker's folder lives; the platform's roaming application-data
        folder unless set otherwise (tests point it at a temporary folder). Takes effect at the
        next configure.
    */
    void setBaseFolder (const juce::File& folder) { baseFolder = folder; }

    /** Sets where the file lives; nothing is read or written yet. */
    void configure (const EditorConfig&);
    bool isReady() const noexcept { return ready; }

    /** The user's settings file, opened on first use; null when not ready. */
    juce::PropertiesFile* getUserSettings();

    /** Where the user's settings file is, once configured. */
    juce::File getSettingsFile() const;

    bool isAutoSaveEnabled();

    /** True if the value was stored and written to disk. */
    bool setAutoSaveEnabled (bool enabled);

    juce::String getDefaultPresetKey();

    /** True if the value was stored and written to disk. */
    bool setDefaultPresetKey (const juce::String& key);

    /** Output when nothing readable is stored. */
    SpectrumMode getSpectrumMode();

    /** True if the value was stored and written to disk. */
    bool setSpectrumMode (SpectrumMode mode);

    /** The spectrum mode stored in the settings file under this base folder, without keeping
        the file open: what a processor starts with before any editor opens. */
    static SpectrumMode readSpectrumMode (const juce::File& baseFolder);

    /** The key text trimmed and lower-cased if it names a display size, otherwise "100". */
    static juce::String normalisePresetKey (const juce::String& key);

    static constexpr const char* autoSaveKey = "guiScaleAutoSaveEnabled";
    static constexpr const char* defaultPresetKey = "defaultGuiScalePreset";
    static constexpr const char* spectrumModeKey = "spectrumMode";

private:
    juce::PropertiesFile::Options makeOptions() const;

    EditorConfig editorConfig;
    juce::File baseFolder;
    juce::ApplicationProperties properties;
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE (GuiSettingsStore)
};
