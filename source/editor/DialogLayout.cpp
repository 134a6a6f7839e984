/*
 * Places dialog buttons purely from width and height, rounded to whole pixels, so they scale with
 * the window.
 */
#include "DialogLayout.h"

namespace DialogLayout
{
    std::vector<juce::Rectangle<int>> getButtonBounds (int width, int height, int numButtons)
    {
        const auto w = (float) width;
        const auto h = (float) height;
        const auto y = juce::roundToInt (0.72f * h);
        const auto buttonHeight = juce::roundToInt (0.18f * h);

        // Width 400: one button 136 wide at x 132.
        if (numButtons == 1)
            return { { juce::roundToInt ((w - 0.34f * w) / 2.0f), y, juce::roundToInt (0.34f * w), buttonHeight } };

        // A count of zero or below gives no rectangles.
        if (numButtons < 1)
            return {};

        // Width 400: buttons 120 wide at x 74 and 206, leaving 12 between them about the centre.
        const auto buttonWidth = juce::roundToInt (0.3f * w);
        const auto gap = 0.015f * w;

        return { { juce::roundToInt (0.5f * w - 0.3f * w - gap), y, buttonWidth, buttonHeight },
                 { juce::roundToInt (0.5f * w + gap), y, buttonWidth, buttonHeight } };
    }
} // namespace DialogLayout
