/*
 * Maps each spectrum mode to the key text the settings file stores and back again, through one
 * static table that also holds each mode's menu label and item ID. Both lookups scan the table in
 * order and stop at the first match.
 */
#include "SpectrumModeChoice.h"

const std::array<SpectrumModeChoiceInfo, 3>& getSpectrumModeChoiceTable()
{
    static const std::array<SpectrumModeChoiceInfo, 3> table { {
        { SpectrumMode::off, "off", "Off", 920011 },
        { SpectrumMode::output, "output", "Output", 920012 },
        { SpectrumMode::inputAndOutput, "inputAndOutput", "Input and Output", 920013 },
    } };

    return table;
}

juce::String getSpectrumModeKeyText (SpectrumMode mode)
{
    for (auto& info : getSpectrumModeChoiceTable())
        if (info.mode == mode)
            return info.keyText;

    // Any mode not in the table is written as Output's key, so the text always reads back as a
    // mode.
    return "output";
}

SpectrumMode getSpectrumModeForKeyText (const juce::String& keyText)
{
    const auto key = keyText.trim();

    for (auto& info : getSpectrumModeChoiceTable())
        if (key.equalsIgnoreCase (info.keyText))
            return info.mode;

    return SpectrumMode::output;
}
