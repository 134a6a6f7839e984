/*
 * Fixed colours and the pill corner radius for the menu bar, its buttons and its pop-up menus.
 * They are inline namespace-scope constants, so every file that includes them shares one
 * definition.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colours of the menu bar, its buttons and its pop-up menus. */
namespace MenuBarColours
{
    inline const juce::Colour barBackground { 0xff0a0b0c };
    inline const juce::Colour buttonText { 0xffdce6f0 };
    inline const juce::Colour pillOutline { 0xff384452 };
    inline constexpr float pillCorner = 5.0f;

    // Pressed wins over highlighted: (true, true) gives the pressed fill, and (false, false) gives
    // the resting fill.
    inline juce::Colour pillFill (bool highlighted, bool down)
    {
        return juce::Colour (down ? 0xff3b4045 : (highlighted ? 0xff30363b : 0xff181e24));
    }

    inline const juce::Colour menuTop { 0xff101112 };
    inline const juce::Colour menuBottom { 0xff0f1011 };
    inline const juce::Colour menuOuterRim { 0xff384452 };
    inline const juce::Colour menuInnerRim { 0xb44e4f51 };
    inline const juce::Colour menuSeparator { 0xff2a333d };
    inline const juce::Colour menuHighlight { 0x28ffffff };
    inline const juce::Colour menuText { 0xf0e6eef2 };
    inline const juce::Colour menuTextHighlighted { 0xffffffff };
    inline const juce::Colour checkBoxOutline { 0xb4c2d4 };
    inline const juce::Colour checkTick { 0xf0f5faff };
} // namespace MenuBarColours
