#pragma once

#include "engine/SpectrumMode.h"

#include <juce_core/juce_core.h>

#include <array>

/** How the settings menu offers each spectrum mode and how the settings file stores it. */
struct SpectrumModeChoiceInfo
{
    SpectrumMode mode;
    const char* keyText; // as stored in the settings file
    const char* menuLabel;
    int menuItemId;
};

/** One row per mode, in the menu's order. */
const std::array<SpectrumModeChoiceInfo, 3>& getSpectrumModeChoiceTable();

/** "output" for a value outside the table. */
juce::String getSpectrumModeKeyText (SpectrumMode);

/** The mode of a key text, trimmed and ignoring case; Output, as before the choice existed, for
    anything not in the table.
*/
SpectrumMode getSpectrumModeForKeyText (const juce::String& keyText);
