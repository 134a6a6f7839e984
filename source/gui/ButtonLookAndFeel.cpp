#include "ButtonLookAndFeel.h"

TalEqualizerGUI::ButtonLookAndFeel::ButtonLookAndFeel (TalEqualizerGUI& o)
    : owner (o) {}

void TalEqualizerGUI::ButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                               bool highlighted, bool down)
{
    const auto power = owner.isPowerOn();
    const auto on = button.getToggleState();
    const auto enabled = button.isEnabled();
    const auto& palette = owner.getPalette();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax ((float) button.getWidth() - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) };
    const auto corner = 0.005f * (float) owner.getWidth();

    auto base = (on && power) ? palette.accentColour.darker (0.55f).withAlpha ((juce::uint8) 235)
                              : byPower (power, 0xc4090f16, 0xd60b0d10);

    if (! enabled)
        base = juce::Colour (0x70090d12);
    else if (down)
        base = base.brighter (0.08f);
    else if (highlighted)
        base = base.brighter (0.04f);

    g.setGradientFill ({ base.brighter (0.08f), 0.5f, 0.5f, base.darker (0.12f), 0.5f, 0.5f + h - 1.0f, false });
    g.fillRoundedRectangle (r, corner);

    if (! enabled)
        g.setColour (juce::Colour (0x0cffffff));
    else if (on && power)
        g.setColour (palette.curveCoreColour.withAlpha ((juce::uint8) 214));
    else
        g.setColour (byPower (power, palette.accentColour.withAlpha ((juce::uint8) 92), juce::Colour (0x386c747c)));

    g.drawRoundedRectangle (r, corner, 1.0f);
}

void TalEqualizerGUI::ButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto h = button.getHeight();
    g.setColour (button.isEnabled() ? byPower (owner.isPowerOn(), 0xffe8f2f8, 0xff888e94) : juce::Colour (0x68afbac2));
    g.setFont (juce::Font (0.34f * (float) h, button.getToggleState() ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (button.getButtonText(), 0, 0, button.getWidth(), h, juce::Justification::centred, 1);
}
