#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The display sizes offered by the settings menu. */
enum class GuiScalePreset
{
    scale50 = 0,
    scale75,
    scale100,
    scale125,
    scale150
};

struct GuiScalePresetInfo
{
    GuiScalePreset preset;
    float factor;
    const char* keyText; // as stored in the settings file
    const char* menuLabel;
    int menuItemId;
};

/** One row per display size, smallest first. */
const std::array<GuiScalePresetInfo, 5>& getGuiScalePresetTable();

/** 1.0 for a value outside the table. */
float getGuiScaleFactor (GuiScalePreset);

/** "100" for a value outside the table. */
juce::String getGuiScaleKeyText (GuiScalePreset);

/** The preset of a key text, trimmed and ignoring case; 100 % for anything not in the table. */
GuiScalePreset getGuiScalePresetForKeyText (const juce::String& keyText);
