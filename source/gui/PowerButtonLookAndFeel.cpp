#include "PowerButtonLookAndFeel.h"

TalEqualizerGUI::PowerButtonLookAndFeel::PowerButtonLookAndFeel (TalEqualizerGUI& o)
    : owner (o) {}

void TalEqualizerGUI::PowerButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                bool highlighted, bool down)
{
    // This look follows the button, which the attachment keeps equal to the "power" parameter.
    const auto on = button.getToggleState();
    const auto& palette = owner.getPalette();
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> r { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) };
    const auto corner = 0.005f * (float) owner.getWidth();

    const auto top = down ? 0xff2a343f : (highlighted ? 0xff27313c : 0xff222b35);
    const auto bottom = down ? 0xff0f151b : (highlighted ? 0xff0e141a : 0xff0b1116);
    g.setGradientFill ({ juce::Colour (top), 1.0f, 1.0f, juce::Colour (bottom), r.getRight(), r.getBottom(), false });
    g.fillRoundedRectangle (r, corner);

    g.setColour (juce::Colour (on ? 0x1affffff : 0x0cffffff));
    g.fillRoundedRectangle ({ 2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f) }, corner);

    const auto area = r.reduced (0.27f * r.getWidth(), 0.24f * r.getHeight());
    const auto centre = area.getCentre();
    const auto R = 0.46f * juce::jmin (area.getWidth(), area.getHeight());

    juce::Path symbol;
    symbol.addCentredArc (centre.x, centre.y, R, R, 0.0f,
                          0.18f * juce::MathConstants<float>::pi, 1.82f * juce::MathConstants<float>::pi, true);
    symbol.startNewSubPath (centre.x, area.getY());
    symbol.lineTo (centre.x, centre.y + 0.06f * R);

    g.setColour (on ? palette.curveCoreColour : juce::Colour (highlighted ? 0xb8d0dce4 : 0x8fd0dce4));
    g.strokePath (symbol, { juce::jmax (0.11f * area.getWidth(), 1.8f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    g.setColour (on ? palette.accentColour.withAlpha ((juce::uint8) 0x7a) : juce::Colour (0x10ffffff));
    g.drawRoundedRectangle (r, corner, 1.1f);
}
