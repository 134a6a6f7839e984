#include "DefaultModeButtonLookAndFeel.h"

namespace
{
    constexpr float cornerSize = 6.5f;
}

TalEqualizerGUI::DefaultModeButtonLookAndFeel::DefaultModeButtonLookAndFeel (TalEqualizerGUI& o)
    : owner (o) {}

void TalEqualizerGUI::DefaultModeButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                                          bool highlighted, bool down)
{
    const auto power = owner.isPowerOn();
    const auto onWithPower = button.getToggleState() && power;
    const auto enabled = button.isEnabled();
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) };

    auto base = onWithPower ? juce::Colour (0xe42c6580) : byPower (power, 0xd60e171f, 0xdc0b0e11);

    if (! enabled)
        base = juce::Colour (0x70080d12);
    else if (down)
        base = base.brighter (0.1f);
    else if (highlighted)
        base = base.brighter (0.05f);

    g.setGradientFill ({ base.brighter (0.1f), 0.0f, r.getY(), base.darker (0.18f), 0.0f, r.getBottom(), false });
    g.fillRoundedRectangle (r, cornerSize);

    g.setColour (onWithPower ? juce::Colour (0xe0daf2fb) : byPower (power, 0x5888a4b2, 0x5452585e));
    g.fillRoundedRectangle ({ 0.5f, 0.5f, juce::jmax (0.045f * (w - 1.0f), 2.0f), h - 1.0f }, 5.5f);

    if (! enabled)
        g.setColour (juce::Colour (0x0cffffff));
    else
        g.setColour (onWithPower ? juce::Colour (0xdae0f5fc) : byPower (power, 0x6aaac6d4, 0x4a60656c));

    g.drawRoundedRectangle (r, cornerSize, 1.0f);
}

void TalEqualizerGUI::DefaultModeButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto t = (int) (0.14f * (float) w);

    g.setColour (button.isEnabled() ? byPower (owner.isPowerOn(), 0xffe8f2f7, 0xff80868c) : juce::Colour (0x68afbac2));
    g.setFont (juce::Font (0.28f * (float) h, button.getToggleState() ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (button.getButtonText().toUpperCase(), t, 0, w - 2 * t, h, juce::Justification::centredLeft, 1);
}
