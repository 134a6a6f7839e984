/*
 * Draws the power toggle as a rounded square. It has a diagonal gradient face picked by press and
 * hover state, an inner fill and outline that follow the on state, and a power symbol stroked over
 * them. Colours come from the shared panel appearance's palette, and the corner radius scales with
 * its panel width. Only a reference to that appearance is held, so it must outlive this
 * look-and-feel.
 */
#include "PowerButtonLookAndFeel.h"

PowerButtonLookAndFeel::PowerButtonLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

void PowerButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    // This look follows the button, which the attachment keeps equal to the "power" parameter.
    const auto on = button.getToggleState();
    const auto& palette = appearance.getPalette();
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The one-pixel inset keeps the outline inside the button, and jmax stops a very small button
    // from getting a negative size.
    const juce::Rectangle<float> r { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) };
    const auto corner = 0.005f * appearance.getPanelWidth();

    const auto& face = down ? palette.pressedPowerButtonFace : (highlighted ? palette.highlightedPowerButtonFace : palette.powerButtonFace);
    g.setGradientFill ({ face.from, 1.0f, 1.0f, face.to, r.getRight(), r.getBottom(), false });
    g.fillRoundedRectangle (r, corner);

    g.setColour (palette.powerButtonInner (on));
    g.fillRoundedRectangle ({ 2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f) }, corner);

    const auto area = r.reduced (0.27f * r.getWidth(), 0.24f * r.getHeight());
    const auto centre = area.getCentre();
    const auto R = 0.46f * juce::jmin (area.getWidth(), area.getHeight());

    juce::Path symbol;
    // JUCE measures arc angles clockwise from twelve o'clock, so running from 0.18π to 1.82π
    // leaves a gap at the top where the vertical stroke sits.
    symbol.addCentredArc (centre.x, centre.y, R, R, 0.0f,
                          0.18f * juce::MathConstants<float>::pi, 1.82f * juce::MathConstants<float>::pi, true);
    symbol.startNewSubPath (centre.x, area.getY());
    symbol.lineTo (centre.x, centre.y + 0.06f * R);

    g.setColour (on ? palette.powerSymbol.on : (highlighted ? palette.highlightedPowerSymbolOff : palette.powerSymbol.off));
    // The stroke is never thinner than 1.8 pixels, so the symbol stays visible on small buttons.
    g.strokePath (symbol, { juce::jmax (0.11f * area.getWidth(), 1.8f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    g.setColour (palette.powerButtonOutline (on));
    g.drawRoundedRectangle (r, corner, 1.1f);
}
