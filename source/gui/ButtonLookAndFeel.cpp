/*
 * Draws the panel's text buttons with the shared shading, outline and mark colours for the
 * button's lit, powered and enabled state. The layout may give a text height through the button's
 * `textHeightProperty`.
 */
#include "ButtonLookAndFeel.h"
#include "ReadableText.h"

namespace
{
    constexpr ButtonShading shading { 0.08f, 0.04f, 0.08f, 0.12f };
}

const juce::Identifier ButtonLookAndFeel::textHeightProperty { "textHeight" };

ButtonLookAndFeel::ButtonLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

void ButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool down)
{
    const auto& buttonColours = appearance.getPalette().button;
    const auto state = ButtonShading::stateOf (button, appearance.isPowerOn());
    // The half-pixel inset keeps the 1-pixel outline within the button's bounds.
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax ((float) button.getWidth() - 1.0f, 0.0f), juce::jmax ((float) button.getHeight() - 1.0f, 0.0f) };
    const auto corner = 0.005f * appearance.getPanelWidth();

    shading.fill (g, r, corner, buttonColours.fill, state, highlighted, down);
    g.setColour (buttonColours.outline (state));
    g.drawRoundedRectangle (r, corner, 1.0f);
}

void ButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();
    g.setColour (appearance.getPalette().button.mark (ButtonShading::stateOf (button, appearance.isPowerOn())));
    // With no height set the text is 0.34 of the button height, so a 30 px button draws 10.2 px
    // letters.
    const auto textHeight = (float) button.getProperties().getWithDefault (textHeightProperty, 0.34f * (float) h);
    // A toggled-on button draws its text bold.
    g.setFont (ReadableText::font (textHeight, button.getToggleState() ? juce::Font::bold : juce::Font::plain));
    // The text is limited to one line, shrunk to fit the width if needed.
    g.drawFittedText (button.getButtonText(), 0, 0, button.getWidth(), h, juce::Justification::centred, 1);
}
