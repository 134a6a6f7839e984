/*
 * Draws the listen toggle: a rounded, shaded square with an outline, and a headphones mark in
 * colours that follow the button's state and the power.
 */
#include "ListenButtonLookAndFeel.h"

#include "HeadphonesIcon.h"

namespace
{
    constexpr ButtonShading shading { 0.08f, 0.05f, 0.1f, 0.12f };
} // namespace

ListenButtonLookAndFeel::ListenButtonLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

void ListenButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto& buttonColours = appearance.getPalette().listenButton;
    const auto state = ButtonShading::stateOf (button, appearance.isPowerOn());
    // Inset by half a pixel so the 1-pixel outline falls on pixel centres; `jmax` keeps a tiny
    // button from getting a negative size.
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax ((float) button.getWidth() - 1.0f, 0.0f), juce::jmax ((float) button.getHeight() - 1.0f, 0.0f) };
    // The corner radius follows the panel's width: 1000 pixels give 4.
    const auto corner = 0.004f * appearance.getPanelWidth();

    shading.fill (g, r, corner, buttonColours.fill, state, highlighted, down);
    g.setColour (buttonColours.outline (state));
    g.drawRoundedRectangle (r, corner, 1.0f);

    g.setColour (buttonColours.mark (state));
    // The mark takes the middle 60% of each side, then `make` fits it into a centred square.
    g.fillPath (HeadphonesIcon::make (r.reduced (0.2f * r.getWidth(), 0.2f * r.getHeight())));
}
