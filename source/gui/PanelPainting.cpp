/*
 * Paints the editor's background in layers: a vertical window gradient, a rounded inner panel
 * inset by 1.6% of the width with a diagonal gradient and outline, then the graph and band areas
 * from the layout through drawAreaBackground.
 */
#include "TalEqualizerGUI.h"

void TalEqualizerGUI::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();

    g.setGradientFill ({ palette.window.from, W / 2.0f, 0.0f, palette.window.to, W / 2.0f, H, false });
    g.fillAll();

    const auto inner = getLocalBounds().toFloat().reduced (0.016f * W);
    g.setGradientFill ({ palette.inner.from, inner.getTopLeft(), palette.inner.to, inner.getBottomRight(), false });
    g.fillRoundedRectangle (inner, 0.018f * W);
    g.setColour (palette.innerOutline);
    g.drawRoundedRectangle (inner, 0.018f * W, 1.0f);

    drawAreaBackground (g, layout.graphArea, true);
    drawAreaBackground (g, layout.bandArea, false);
}

void TalEqualizerGUI::drawAreaBackground (juce::Graphics& g, juce::Rectangle<float> area, bool isGraph) const
{
    const auto W = (float) getWidth();
    const auto power = isPowerOn();
    const auto corner = 0.012f * W;

    // Each area fades from its kind's top colour to the shared bottom, both picked by power.
    const auto top = (isGraph ? palette.graphAreaTop : palette.bandAreaTop) (power);
    g.setGradientFill ({ top, area.getX(), area.getY(), palette.areaBottom (power), area.getX(), area.getBottom(), false });
    g.fillRoundedRectangle (area, corner);

    // The accent glow, inset 2 pixels, shows only on the graph with power on; the outline is drawn
    // last to stay over both fills.
    if (isGraph && power)
    {
        g.setGradientFill ({ palette.graphAreaGlow.from, area.getCentreX(), area.getY(), palette.graphAreaGlow.to, area.getCentreX(), area.getBottom(), false });
        g.fillRoundedRectangle (area.reduced (2.0f), 0.011f * W);
    }

    g.setColour (palette.areaOutline (power));
    g.drawRoundedRectangle (area, corner, 1.0f);
}
