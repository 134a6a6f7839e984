#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** What a component really draws as text: every glyph that reaches the renderer while the
    component paints, with its font height, its ink box and the clip it was drawn into, all in
    the painted component's pixels.
*/
namespace DrawnText
{
    struct Glyph
    {
        int number = 0;
        float height = 0.0f;
        juce::Rectangle<float> ink;
        juce::Rectangle<float> clip;
        float baseline = 0.0f;
    };

    /** Glyphs drawn one after another on one baseline in one font: one text as a reader sees it. */
    struct Run
    {
        std::vector<Glyph> glyphs;
        juce::Rectangle<float> ink;
        float height = 0.0f;
    };

    /** Paints the component and everything on it into an image of its size, recording the text. */
    std::vector<Glyph> record (juce::Component&, juce::Image* paintedImage = nullptr);

    /** The same for a drawing function that paints an area of the given size. */
    std::vector<Glyph> record (int width, int height, const std::function<void (juce::Graphics&)>& paint, juce::Image* paintedImage = nullptr);

    std::vector<Run> groupIntoRuns (const std::vector<Glyph>&);

    /** The glyph numbers the font gives a text, for comparing with what was drawn. */
    juce::Array<int> glyphNumbersOf (const juce::String& text, const juce::Font& font);
} // namespace DrawnText
