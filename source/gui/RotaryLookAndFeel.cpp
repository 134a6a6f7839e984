#include "RotaryLookAndFeel.h"

namespace
{
    constexpr float arcStart = 1.2f * juce::MathConstants<float>::pi;
    constexpr float arcSpan = 1.6f * juce::MathConstants<float>::pi;

    juce::PathStrokeType roundStroke (float width)
    {
        return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    }
} // namespace

const juce::Identifier TalEqualizerGUI::RotaryLookAndFeel::textBoxFontHeightProperty { "textBoxFontHeight" };

TalEqualizerGUI::RotaryLookAndFeel::RotaryLookAndFeel (TalEqualizerGUI& o)
    : owner (o) {}

void TalEqualizerGUI::RotaryLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                           float position, float, float, juce::Slider& slider)
{
    const auto power = owner.isPowerOn();
    const auto enabled = slider.isEnabled();
    const auto& palette = owner.getPalette();

    const auto s = (float) juce::jmin (width, height);
    const auto inset = 0.08f * (float) width;
    const auto m = juce::jmax (s - 2.0f * inset, 0.0f);
    const auto X = (float) x + ((float) width - s) / 2.0f + inset;
    const auto Y = (float) y + ((float) height - s) / 2.0f + inset;
    const juce::Point<float> centre { X + m / 2.0f, Y + m / 2.0f };
    const auto theta = arcStart + arcSpan * position;

    g.setColour (byPower (power, 0x47000000, 0x29000000));
    g.fillEllipse (X, Y + 0.05f * m, m, m);

    g.setGradientFill ({ byPower (power, 0xff385165, 0xff101316), X, Y,
                         byPower (power, 0xff070c11, 0xff040507), X + m, Y + m, false });
    g.fillEllipse (X, Y, m, m);

    const auto k = 0.76f * m;
    const auto faceX = X + 0.12f * m;
    const auto faceY = Y + 0.12f * m;
    g.setGradientFill ({ byPower (power, 0xff0f1822, 0xff08090b), faceX, faceY,
                         byPower (power, 0xff03070b, 0xff020203), faceX, faceY + k, false });
    g.fillEllipse (faceX, faceY, k, k);
    g.setColour (byPower (power, 0x12ffffff, 0x08ffffff));
    g.drawEllipse (faceX + 1.0f, faceY + 1.0f, k - 2.0f, k - 2.0f, 1.0f);

    const auto radius = 0.48f * m;
    juce::Path track;
    track.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, arcStart, arcStart + arcSpan, true);
    g.setColour (byPower (power, 0xff1b2a38, 0xff0e1012));
    g.strokePath (track, roundStroke (0.034f * m));

    juce::Path valueArc;
    valueArc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, arcStart, theta, true);
    g.setColour (enabled ? byPower (power, palette.accentColour.withAlpha ((juce::uint8) 56), juce::Colour (0x1f808890))
                         : juce::Colour (0x14788a96));
    g.strokePath (valueArc, roundStroke (0.08f * m));
    g.setColour (enabled ? byPower (power, palette.curveCoreColour, juce::Colour (0x58a4abb2))
                         : byPower (power, 0x76b4bec8, 0x40b4bec8));
    g.strokePath (valueArc, roundStroke (0.026f * m));

    juce::Path pointer;
    pointer.addRoundedRectangle (-1.8f, -0.38f * k, 3.6f, 0.38f * k, 1.4f);
    const auto rotation = juce::AffineTransform::rotation (theta);

    g.setColour (byPower (power, 0x5c000000, 0x40000000));
    g.fillPath (pointer, rotation.translated (centre.x + 0.8f, centre.y + 1.0f));
    g.setColour (enabled ? byPower (power, 0xffecf6fc, 0xff9aa0a6) : byPower (power, 0x6ccdd7e1, 0x3ecdd7e1));
    g.fillPath (pointer, rotation.translated (centre.x, centre.y));
}

juce::Label* TalEqualizerGUI::RotaryLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    const auto fontHeight = (float) slider.getProperties().getWithDefault (textBoxFontHeightProperty, 12.0f);
    label->setFont (juce::Font (fontHeight));
    label->setJustificationType (juce::Justification::centredTop);

    // The box is only a little wider than its text at the smallest window sizes.
    label->setBorderSize ({ 1, 1, 1, 1 });
    return label;
}
