#pragma once

#include <juce_graphics/juce_graphics.h>

/** The rules that keep text readable at every display size, in one place for every drawing site:
    no text below a floor height, and rows of a menu with room above and below their text.
*/
namespace ReadableText
{
    /** Below about 9 pixels the default typeface cannot be read. */
    constexpr float minimumHeight = 9.0f;

    /** A menu row is at least this many times its font's height, so descenders clear its rim. */
    constexpr float menuRowPerFontHeight = 1.5f;

    inline float height (float designedHeight) noexcept
    {
        return juce::jmax (designedHeight, minimumHeight);
    }

    inline juce::Font font (float designedHeight, int styleFlags = juce::Font::plain)
    {
        return { height (designedHeight), styleFlags };
    }

    inline int menuRowHeight (int designedRowHeight, float fontHeight) noexcept
    {
        return juce::jmax (designedRowHeight, (int) std::ceil (menuRowPerFontHeight * fontHeight));
    }
} // namespace ReadableText
