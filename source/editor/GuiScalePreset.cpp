/*
 * Maps each display size to its factor, stored key text, menu label and menu item id through one
 * static table. Each lookup scans the table and falls back to the 100 % values for anything not in
 * it.
 */
#include "GuiScalePreset.h"

const std::array<GuiScalePresetInfo, 5>& getGuiScalePresetTable()
{
    // These ids share one menu with the spectrum and response items, and the size table is checked
    // first when a result comes back.
    static const std::array<GuiScalePresetInfo, 5> table { {
        { GuiScalePreset::scale50, 0.5f, "50", "50%", 920001 },
        { GuiScalePreset::scale75, 0.75f, "75", "75%", 920002 },
        { GuiScalePreset::scale100, 1.0f, "100", "100%", 920003 },
        { GuiScalePreset::scale125, 1.25f, "125", "125%", 920004 },
        { GuiScalePreset::scale150, 1.5f, "150", "150%", 920005 },
    } };

    return table;
}

static const GuiScalePresetInfo* findInfo (GuiScalePreset preset)
{
    for (auto& info : getGuiScalePresetTable())
        if (info.preset == preset)
            return &info;

    return nullptr;
}

float getGuiScaleFactor (GuiScalePreset preset)
{
    auto* info = findInfo (preset);
    return info != nullptr ? info->factor : 1.0f;
}

juce::String getGuiScaleKeyText (GuiScalePreset preset)
{
    auto* info = findInfo (preset);
    return info != nullptr ? info->keyText : "100";
}

GuiScalePreset getGuiScalePresetForKeyText (const juce::String& keyText)
{
    const auto key = keyText.trim().toLowerCase();

    for (auto& info : getGuiScalePresetTable())
        if (key == info.keyText)
            return info.preset;

    return GuiScalePreset::scale100;
}
