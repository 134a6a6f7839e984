#pragma once

#include "PanelPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** How the panel's button looks fill a button: the fill of its state, brightened a little while it
    is pressed or hovered (unless disabled), drawn top to bottom from a little brighter to a little
    darker. The three looks share these steps and differ only in the amounts.
*/
struct ButtonShading
{
    float pressed, highlighted, top, bottom;

    /** A button as the panel's looks see it: lit while it is on and power is on. */
    static ControlState stateOf (const juce::Button& button, bool powerOn) noexcept;

    void fill (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, const StateColours& colours,
               const ControlState& state, bool isHighlighted, bool isDown) const;
};
