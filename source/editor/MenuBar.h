#pragma once

#include "DialogLookAndFeel.h"
#include "EditorConfig.h"
#include "GuiScalePreset.h"
#include "GuiSettingsStore.h"
#include "IconButton.h"
#include "MenuBarLayout.h"
#include "MenuBarLookAndFeel.h"
#include "MenuBarPalette.h"
#include "state/CompareSlots.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PresettableProcessor;

/** The strip across the top of the editor: undo, redo, the A/B compare, the preset button, save
    and the display size settings. It reaches the processor only through PresettableProcessor and polls it every
    125 ms, so edits made anywhere show up here without listeners.
*/
class MenuBar : public juce::Component,
                private juce::Timer
{
public:
    using GuiScalePreset = ::GuiScalePreset;

    /** The processor outlives the bar. The display-size settings file lives under
        settingsBaseFolder; with an empty folder it is neither read nor written.
    */
    MenuBar (PresettableProcessor& processor, const EditorConfig& config, const juce::File& settingsBaseFolder);
    ~MenuBar() override;

    //==============================================================================
    void showSettingsButton();

    void setGuiScalePreset (GuiScalePreset preset) noexcept { guiScalePreset = preset; }
    GuiScalePreset getGuiScalePreset() const noexcept { return guiScalePreset; }

    /** Whether the window has the size of its display size: the menu ticks the size only then,
        not after a host kept another size or the window was dragged to one.
    */
    void setWindowHasPresetSize (bool hasIt) noexcept { windowHasPresetSize = hasIt; }

    /** The display size stored for new editor windows; 100 % until a settings file says otherwise. */
    GuiScalePreset getDefaultGuiScalePreset();

    void setOnGuiScalePresetChanged (std::function<void (GuiScalePreset)> callback);

    /** The spectrum mode the menu ticks; the editor sets it to what it gave its processor. */
    void setSpectrumMode (SpectrumMode mode) noexcept { spectrumMode = mode; }
    SpectrumMode getSpectrumMode() const noexcept { return spectrumMode; }

    /** The spectrum mode stored for this user; Output until a settings file says otherwise. */
    SpectrumMode getStoredSpectrumMode() { return settingsStore.getSpectrumMode(); }

    /** Called with each spectrum mode picked from the menu, after it was stored. */
    void setOnSpectrumModeChanged (std::function<void (SpectrumMode)> callback) { onSpectrumModeChanged = std::move (callback); }

    void updatePresetButtonText();
    void updateUndoRedoButtons();

    /** The lit letter of the A/B pair and the copy button's direction. */
    void updateCompareButtons();

    //==============================================================================
    // The display-size menu, with the spectrum choice below the sizes (DisplaySizeMenu.cpp).
    void showDisplaySizeMenu();
    void handleDisplaySizeMenuResult (int itemId);

    /** The menu as showDisplaySizeMenu builds it, for the current settings. */
    juce::PopupMenu createDisplaySizeMenu();

    static constexpr int makeDefaultItemId = 920007;

    //==============================================================================
    // The preset menu and dialogs (PresetMenu.cpp).
    void showPresetMenu();
    void handlePresetMenuResult (int result);
    void showSavePresetDialog();
    void savePresetWithConfirmation (const juce::String& name);
    void showRenamePresetDialog (const juce::String& name);
    void renamePresetWithConfirmation (const juce::String& oldName, const juce::String& newName);
    void replacePresetByRename (const juce::String& oldName, const juce::String& newName);
    void showDeletePresetDialog (const juce::String& name);
    void showSuccessMessage (const juce::String& title, const juce::String& message);
    static constexpr int successMessageMilliseconds = 3000;

    /** Says over the preset button that a preset was saved, for a moment: nothing to dismiss. */
    void showSavedNote (const juce::String& name);
    static constexpr int savedNoteMilliseconds = 1800;
    const juce::Label& getSavedNote() const noexcept { return savedNote; }
    void fitDialogToEditor (juce::Component& window);
    juce::String getDefaultSaveName() const;
    juce::String makeUniquePresetName (const juce::String& base) const;
    bool userPresetExists (const juce::String& name) const;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    const MenuBarLayout& getLayout() const noexcept { return layout; }
    IconButton& getUndoButton() noexcept { return undoButton; }
    IconButton& getRedoButton() noexcept { return redoButton; }
    IconButton& getPresetButton() noexcept { return presetButton; }
    IconButton& getSaveButton() noexcept { return saveButton; }
    IconButton& getSettingsButton() noexcept { return settingsButton; }
    IconButton& getSlotButton (CompareSlot slot) noexcept { return slot == CompareSlot::a ? slotAButton : slotBButton; }
    IconButton& getCopyButton() noexcept { return copyButton; }
    GuiSettingsStore& getSettingsStore() noexcept { return settingsStore; }
    MenuBarLookAndFeel& getMenuLookAndFeel() noexcept { return menuLookAndFeel; }

    const juce::Colour backgroundColour { getMenuBarPalette().barBackground };

private:
    void timerCallback() override;
    void updateSettingsButtonVisibility();

    PresettableProcessor& processor;
    GuiSettingsStore settingsStore;

    // The look-and-feels outlive the buttons and menus that use them.
    MenuBarLookAndFeel menuLookAndFeel;
    DialogLookAndFeel dialogLookAndFeel;

    IconButton undoButton { "Undo" };
    IconButton redoButton { "Redo" };
    IconButton presetButton { "Preset" };
    IconButton saveButton { "Save" };
    IconButton settingsButton { "Settings" };
    IconButton slotAButton { "A" };
    IconButton slotBButton { "B" };
    IconButton copyButton { "Copy" };
    juce::Label savedNote;
    int savedNotesShown = 0;

    GuiScalePreset guiScalePreset = GuiScalePreset::scale100;
    bool windowHasPresetSize = true;
    bool settingsButtonWanted = false;
    std::function<void (GuiScalePreset)> onGuiScalePresetChanged;
    SpectrumMode spectrumMode = SpectrumMode::output;
    std::function<void (SpectrumMode)> onSpectrumModeChanged;
    MenuBarLayout layout;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MenuBar)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBar)
};
