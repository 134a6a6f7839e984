#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** A component's last picture, kept to be copied back while nothing in it has changed.

    It is drawn at the display's pixel scale so the copy is as sharp as a direct paint. Rows that the
    caller declares opaque (all but the rounded corners' strips) are also kept without alpha, so
    most of the copy is a plain row copy instead of a blend.
*/
class KeptPicture
{
public:
    bool isValid() const noexcept { return valid; }
    void invalidate() noexcept { valid = false; }

    /** Draws the picture of a w x h component afresh; `opaqueEdgeRows` rows at the top and bottom
        may be partly transparent, the rows between must be opaque.
    */
    void redraw (int width, int height, float scale, int opaqueEdgeRows, const std::function<void (juce::Graphics&)>& draw);

    /** True if the kept picture was drawn for this size and scale. */
    bool matches (int width, int height, float scale) const noexcept;

    /** Copies the picture into place at the component's origin. */
    void drawTo (juce::Graphics& g) const;

private:
    juce::Image picture, opaqueRows;
    int keptWidth = 0, keptHeight = 0, edgeRows = 0;
    float keptScale = 0.0f;
    bool valid = false;
};
