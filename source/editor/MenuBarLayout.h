#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the menu bar's buttons go and how large its menus draw, for a bar of a given size. */
struct MenuBarLayout
{
    juce::Rectangle<int> undo, redo, preset, save, settings;

    // A/B compare, in the free space between redo and the preset button.
    juce::Rectangle<int> slotA, slotB, copy;

    float undoRedoIconSide = 0.0f; // fixed icon size of the undo and redo buttons
    float settingsIconSide = 0.0f;

    float popupFontHeight = 0.0f;
    float sectionHeaderFontHeight = 0.0f;
    int itemHeight = 0;

    static MenuBarLayout compute (int width, int height);
};
