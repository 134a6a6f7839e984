#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The flat rounded pill of the menu bar's text buttons, which the preset dialogs' buttons share:
    a fill and a one-pixel outline, inset half a pixel so the outline lands on whole pixels.
*/
inline void drawTextPill (juce::Graphics& g, int width, int height, juce::Colour fill, juce::Colour outline)
{
    constexpr float cornerSize = 5.0f;
    const juce::Rectangle<float> pill (0.5f, 0.5f, juce::jmax (0.0f, (float) width - 1.0f), juce::jmax (0.0f, (float) height - 1.0f));

    g.setColour (fill);
    g.fillRoundedRectangle (pill, cornerSize);
    g.setColour (outline);
    g.drawRoundedRectangle (pill, cornerSize, 1.0f);
}
