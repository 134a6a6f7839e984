#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** A component's last picture, kept to be copied back while nothing in it has changed.

    It is drawn at the display's pixel scale so the copy is as sharp as a direct paint. The opaque
    inside of the picture (all but a frame that may let the parent show through, such as rounded
    corners) is also kept without alpha, so most of the copy is a plain row copy, not a blend.
*/
class KeptPicture
{
public:
    bool isValid() const noexcept { return valid; }
    void invalidate() noexcept { valid = false; }

    /** Draws the picture of a width x height component afresh. `frame` is how far in from each
        edge the picture may be transparent; inside it the picture is checked to be opaque.
    */
    void redraw (int width, int height, float scale, juce::BorderSize<int> frame, const std::function<void (juce::Graphics&)>& draw);

    /** True if the kept picture was drawn for this size and scale. */
    bool matches (int width, int height, float scale) const noexcept;

    /** Copies the picture into place at the component's origin. */
    void drawTo (juce::Graphics& g) const;

    /** The part copied without blending; empty when the picture is copied whole. */
    juce::Rectangle<int> getOpaqueArea() const noexcept { return opaqueArea; }

private:
    juce::Image picture, opaqueInside;
    juce::Rectangle<int> opaqueArea;
    int keptWidth = 0, keptHeight = 0;
    float keptScale = 0.0f;
    bool valid = false;
};
