/*
 * Draws the default-mode pair as a shaded pill with a coloured strip down its left edge and
 * upper-case text. Fill, outline and text colours follow the button's state; the strip has its own
 * lit colour and a power-dependent one.
 */
#include "DefaultModeButtonLookAndFeel.h"
#include "ReadableText.h"

namespace
{
    constexpr ButtonShading shading { 0.1f, 0.05f, 0.1f, 0.18f };
    constexpr float cornerSize = 6.5f;
} // namespace

DefaultModeButtonLookAndFeel::DefaultModeButtonLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

void DefaultModeButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                         bool highlighted, bool down)
{
    const auto& palette = appearance.getPalette();
    const auto state = ButtonShading::stateOf (button, appearance.isPowerOn());
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) };

    // The corner stays at a fixed 6.5 px at every panel size.
    shading.fill (g, r, cornerSize, palette.defaultModeButton.fill, state, highlighted, down);

    // A lit button's strip takes the lit colour. Otherwise the strip shows only whether power is
    // on.
    g.setColour (state.lit ? palette.defaultModeStripLit : palette.defaultModeStrip (state.powerOn));
    // The strip is 4.5% of the width but at least 2 px, running the full inner height at the left
    // edge.
    g.fillRoundedRectangle ({ 0.5f, 0.5f, juce::jmax (0.045f * (w - 1.0f), 2.0f), h - 1.0f }, 5.5f);

    g.setColour (palette.defaultModeButton.outline (state));
    g.drawRoundedRectangle (r, cornerSize, 1.0f);
}

void DefaultModeButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    // The text is inset 14% of the width on each side, clearing the strip. A 100 px button leaves
    // 72 px starting at x = 14.
    const auto t = (int) (0.14f * (float) w);

    g.setColour (appearance.getPalette().defaultModeButton.mark (ButtonShading::stateOf (button, appearance.isPowerOn())));
    g.setFont (ReadableText::font (0.28f * (float) h, button.getToggleState() ? juce::Font::bold : juce::Font::plain));
    // Text is upper-cased and left-aligned on one line, at 0.28 of the height and bold while
    // toggled on.
    g.drawFittedText (button.getButtonText().toUpperCase(), t, 0, w - 2 * t, h, juce::Justification::centredLeft, 1);
}
