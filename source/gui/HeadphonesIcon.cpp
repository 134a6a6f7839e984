#include "HeadphonesIcon.h"

namespace HeadphonesIcon
{
    juce::Path make (juce::Rectangle<float> box)
    {
        const auto side = juce::jmin (box.getWidth(), box.getHeight());
        const auto square = juce::Rectangle<float> (side, side).withCentre (box.getCentre());
        const auto at = [square] (float x, float y) {
            return juce::Point<float> { square.getX() + x * square.getWidth(), square.getY() + y * square.getHeight() };
        };

        // The band runs from the top of one cup over the head to the other; stroked here so the
        // whole mark fills in one go.
        juce::Path band;
        const auto centre = at (0.5f, 0.56f);
        band.addCentredArc (centre.x, centre.y, 0.36f * side, 0.36f * side, 0.0f,
                            -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);

        juce::Path icon;
        juce::PathStrokeType (0.1f * side, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (icon, band);

        const auto cupCorner = 0.07f * side;
        icon.addRoundedRectangle (juce::Rectangle<float> (at (0.08f, 0.52f), at (0.32f, 0.92f)), cupCorner);
        icon.addRoundedRectangle (juce::Rectangle<float> (at (0.68f, 0.52f), at (0.92f, 0.92f)), cupCorner);
        icon.setUsingNonZeroWinding (true);
        return icon;
    }
} // namespace HeadphonesIcon
