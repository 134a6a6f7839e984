/*
 * Builds and handles the menu bar's settings popup, which holds the display sizes, a "Make
 * Default" toggle, the processor's response design and the spectrum mode. showDisplaySizeMenu
 * sizes the look-and-feel from the bar's height and rebuilds the menu on every opening, so each
 * tick reflects the state at that moment. The menu opens asynchronously, and its result comes back
 * through a weak reference. handleDisplaySizeMenuResult checks the item id against the size table,
 * then the spectrum table, then the response table, then "Make Default", and the first match wins.
 */
#include "MenuBar.h"
#include "ResponseChoice.h"
#include "SpectrumModeChoice.h"
#include "state/PresettableProcessor.h"

#include <algorithm>
#include <cmath>

juce::PopupMenu MenuBar::createDisplaySizeMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addSectionHeader ("Display Size");

    // No size is ticked while windowHasPresetSize is false, even though guiScalePreset keeps its
    // last value.
    for (auto& info : getGuiScalePresetTable())
        menu.addItem (info.menuItemId, info.menuLabel, true, windowHasPresetSize && info.preset == guiScalePreset);

    menu.addSeparator();
    // The tick mirrors the stored auto-save flag, which reads false while the settings store is
    // not ready.
    menu.addItem (makeDefaultItemId, "Make Default", true, settingsStore.isAutoSaveEnabled());

    // The instance's filter design: part of its state, so the processor holds it, not the
    // settings file. Above the spectrum, which keeps the foot of the menu.
    menu.addSeparator();
    menu.addSectionHeader (responseDesign::kTitle);

    for (auto& info : kResponseChoices)
        menu.addItem (info.menuItemId, responseDesign::names()[(int) info.design], true, info.design == processor.getResponseDesign());

    menu.addSeparator();
    menu.addSectionHeader ("Spectrum");

    for (auto& info : getSpectrumModeChoiceTable())
        menu.addItem (info.menuItemId, info.menuLabel, true, info.mode == spectrumMode);

    return menu;
}

void MenuBar::showDisplaySizeMenu()
{
    // With no listener for size changes the menu does not open at all, so its spectrum and
    // response items are unreachable too.
    if (onGuiScalePresetChanged == nullptr)
        return;

    const auto barHeight = (float) getHeight();
    menuLookAndFeel.setSizesFromBarHeight (barHeight);

    // Example: a 40 px bar gives a minimum width of max(112, 130) = 130 and an item height of
    // round(13.2) = 13; a 60 px bar gives 168 and 20.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&settingsButton)
                             .withMinimumWidth ((int) std::lround (std::max (barHeight * 2.8f, 130.0f)))
                             .withStandardItemHeight ((int) std::lround (barHeight * 0.33f));

    // If the menu bar is deleted while the menu is open, the weak reference comes back null and
    // the result is dropped.
    createDisplaySizeMenu().showMenuAsync (options, [safeThis = juce::WeakReference<MenuBar> (this)] (int result) {
        if (auto* bar = safeThis.get())
            bar->handleDisplaySizeMenuResult (result);
    });
}

void MenuBar::handleDisplaySizeMenuResult (int itemId)
{
    for (auto& info : getGuiScalePresetTable())
    {
        if (info.menuItemId != itemId)
            continue;

        guiScalePreset = info.preset;

        // The pick becomes the default for new windows only while "Make Default" is ticked;
        // otherwise only this window changes.
        if (settingsStore.isAutoSaveEnabled())
            settingsStore.setDefaultPresetKey (info.keyText);

        // Also for the size already ticked: the editor drops a hand-dragged size.
        if (onGuiScalePresetChanged != nullptr)
            onGuiScalePresetChanged (info.preset);

        return;
    }

    for (auto& info : getSpectrumModeChoiceTable())
    {
        if (info.menuItemId != itemId)
            continue;

        // A per-user setting rather than a default: stored with every pick, "Make Default" or not.
        spectrumMode = info.mode;
        settingsStore.setSpectrumMode (info.mode);

        if (onSpectrumModeChanged != nullptr)
            onSpectrumModeChanged (info.mode);

        return;
    }

    for (auto& info : kResponseChoices)
    {
        if (info.menuItemId == itemId)
        {
            // The design goes to the processor alone, so it travels with the instance's state and
            // nothing is written to the settings file.
            processor.chooseResponseDesign (info.design);
            return;
        }
    }

    if (itemId == makeDefaultItemId)
    {
        // The old value is read before the write so that the default key is stored only when the
        // toggle turns on; turning it off leaves the stored key in place.
        const auto was = settingsStore.isAutoSaveEnabled();
        settingsStore.setAutoSaveEnabled (! was);

        if (! was)
            settingsStore.setDefaultPresetKey (getGuiScaleKeyText (guiScalePreset));

        // Reopened so the user sees the new tick.
        juce::MessageManager::callAsync ([safeThis = juce::WeakReference<MenuBar> (this)] {
            if (auto* bar = safeThis.get())
                bar->showDisplaySizeMenu();
        });
    }
}
