/*
 * Shortens text in its middle to fit a width. An ending passed in is kept whole, and ever shorter
 * cuts of the rest, one character fewer per step, are tried until one fits. If none fits, only the
 * ellipsis and the ending are returned.
 */
#include "ElidedText.h"

juce::String elideMiddle (const juce::String& text, const juce::Font& font, float maxWidth, const juce::String& keptEnding)
{
    if (font.getStringWidthFloat (text) <= maxWidth)
        return text;

    const auto hasEnding = keptEnding.isNotEmpty() && text.endsWith (keptEnding);
    const auto body = hasEnding ? text.dropLastCharacters (keptEnding.length()) : text;
    const auto ending = hasEnding ? keptEnding : juce::String();
    const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

    // Two thirds of what is kept comes from the start: a name is recognised by its beginning.
    for (auto kept = body.length() - 1; kept > 0; --kept)
    {
        // Example: with kept = 9, the first 6 characters and the last 3 are used, with any spaces
        // next to the ellipsis trimmed.
        const auto tail = kept / 3;
        const auto candidate = body.substring (0, kept - tail).trimEnd() + ellipsis + body.getLastCharacters (tail).trimStart() + ending;

        if (font.getStringWidthFloat (candidate) <= maxWidth)
            return candidate;
    }

    return ellipsis + ending;
}
