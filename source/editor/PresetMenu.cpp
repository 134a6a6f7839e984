#include "MenuBar.h"

#include "state/PresettableProcessor.h"

// A plain factory preset list until the full preset menu and its dialogs land in this file.

void MenuBar::showPresetMenu()
{
    if (processor == nullptr)
        return;

    menuLookAndFeel.setSizesFromBarHeight ((float) getHeight());

    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addSectionHeader ("Factory Presets");

    const auto names = processor->getFactoryPresetNames();

    for (int i = 0; i < names.size(); ++i)
        menu.addItem (1000 + i, names[i]);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&presetButton),
                        [safeThis = juce::WeakReference<MenuBar> (this)] (int result)
                        {
                            if (auto* bar = safeThis.get())
                                bar->handlePresetMenuResult (result);
                        });
}

void MenuBar::handlePresetMenuResult (int result)
{
    if (processor == nullptr || result < 1000 || result > 1999)
        return;

    const auto names = processor->getFactoryPresetNames();

    if (result - 1000 < names.size())
    {
        processor->loadFactoryPreset (names[result - 1000]);
        updatePresetButtonText();
    }
}

void MenuBar::showSavePresetDialog() {}
void MenuBar::savePresetWithConfirmation (const juce::String&) {}
void MenuBar::showRenamePresetDialog (const juce::String&) {}
void MenuBar::renamePresetWithConfirmation (const juce::String&, const juce::String&) {}
void MenuBar::replacePresetByRename (const juce::String&, const juce::String&) {}
void MenuBar::showDeletePresetDialog (const juce::String&) {}
void MenuBar::showSuccessMessage (const juce::String&, const juce::String&) {}
void MenuBar::fitDialogToEditor (juce::Component&) {}
juce::String MenuBar::getDefaultSaveName() const { return "MyPreset"; }
juce::String MenuBar::makeUniquePresetName (const juce::String& base) const { return base; }
bool MenuBar::userPresetExists (const juce::String&) const { return false; }
