#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The text shortened in its middle to fit maxWidth in the font: its start and end stay
    readable around an ellipsis, and keptEnding (when the text ends with it) is never cut, so a
    menu's mark stays after a long name. Text that fits comes back unchanged.
*/
juce::String elideMiddle (const juce::String& text, const juce::Font& font, float maxWidth, const juce::String& keptEnding = {});
