#include "BandTypeButtonLookAndFeel.h"

namespace
{
    // Icon outlines in a unit box, q measured upward from the bottom: 'M' move, 'L' line, 'C' cubic.
    struct IconStep
    {
        char op;
        float p[6];
    };

    using Icon = std::initializer_list<IconStep>;

    const std::array<Icon, kNumBandTypes> icons { {
        { { 'M', { 0.1f, 0.4f } }, { 'L', { 0.22f, 0.4f } }, { 'C', { 0.34f, 0.5f, 0.39f, 0.8f, 0.5f, 0.8f } }, { 'C', { 0.61f, 0.8f, 0.66f, 0.5f, 0.78f, 0.4f } }, { 'L', { 0.9f, 0.4f } } },
        { { 'M', { 0.1f, 0.65f } }, { 'L', { 0.42f, 0.65f } }, { 'L', { 0.58f, 0.35f } }, { 'L', { 0.9f, 0.35f } } },
        { { 'M', { 0.1f, 0.35f } }, { 'L', { 0.42f, 0.35f } }, { 'L', { 0.58f, 0.65f } }, { 'L', { 0.9f, 0.65f } } },
        { { 'M', { 0.1f, 0.36f } }, { 'L', { 0.3f, 0.64f } }, { 'L', { 0.9f, 0.64f } } },
        { { 'M', { 0.1f, 0.64f } }, { 'L', { 0.7f, 0.64f } }, { 'L', { 0.9f, 0.36f } } },
        { { 'M', { 0.1f, 0.6f } }, { 'L', { 0.37f, 0.6f } }, { 'C', { 0.42f, 0.5f, 0.44f, 0.18f, 0.5f, 0.18f } }, { 'C', { 0.56f, 0.18f, 0.58f, 0.5f, 0.63f, 0.6f } }, { 'L', { 0.9f, 0.6f } } },
    } };
} // namespace

TalEqualizerGUI::BandTypeButtonLookAndFeel::BandTypeButtonLookAndFeel (TalEqualizerGUI& o)
    : owner (o) {}

juce::Path TalEqualizerGUI::BandTypeButtonLookAndFeel::makeTypeIcon (int type, juce::Rectangle<float> box)
{
    const auto point = [box] (float p, float q) -> juce::Point<float> {
        return { box.getX() + p * box.getWidth(), box.getBottom() - q * box.getHeight() };
    };

    juce::Path path;

    for (const auto& step : icons[(size_t) juce::jlimit (0, kNumBandTypes - 1, type)])
    {
        if (step.op == 'M')
            path.startNewSubPath (point (step.p[0], step.p[1]));
        else if (step.op == 'L')
            path.lineTo (point (step.p[0], step.p[1]));
        else
            path.cubicTo (point (step.p[0], step.p[1]), point (step.p[2], step.p[3]), point (step.p[4], step.p[5]));
    }

    return path;
}

void TalEqualizerGUI::BandTypeButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                   bool highlighted, bool down)
{
    const auto power = owner.isPowerOn();
    const auto onWithPower = button.getToggleState() && power;
    const auto enabled = button.isEnabled();
    const auto& palette = owner.getPalette();
    const auto w = (float) button.getWidth();
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax ((float) button.getHeight() - 1.0f, 0.0f) };
    const auto corner = 0.005f * (float) owner.getWidth();

    auto base = onWithPower ? palette.accentColour.darker (0.7f).withAlpha ((juce::uint8) 240)
                            : byPower (power, 0xd00a1017, 0xd6090b0d);

    if (! enabled)
        base = juce::Colour (0x70080c11);
    else if (down)
        base = base.brighter (0.08f);
    else if (highlighted)
        base = base.brighter (0.05f);

    g.setGradientFill ({ base.brighter (0.1f), 0.0f, r.getY(), base.darker (0.12f), 0.0f, r.getBottom(), false });
    g.fillRoundedRectangle (r, corner);

    if (! enabled)
        g.setColour (juce::Colour (0x0cffffff));
    else if (onWithPower)
        g.setColour (palette.curveCoreColour.withAlpha ((juce::uint8) 224));
    else
        g.setColour (byPower (power, palette.accentColour.withAlpha ((juce::uint8) 76), juce::Colour (0x345c626a)));

    g.drawRoundedRectangle (r, corner, 1.0f);

    const auto type = (int) button.getProperties().getWithDefault (TalEqualizerGUI::bandTypeIdProperty, 0);
    const auto box = r.reduced (0.1f * r.getWidth(), 0.1f * r.getHeight());

    if (! enabled)
        g.setColour (juce::Colour (0x5cbecbd2));
    else if (onWithPower)
        g.setColour (palette.curveCoreColour);
    else
        g.setColour (byPower (power, 0xffdfecf3, 0xff7a8086));

    g.strokePath (makeTypeIcon (type, box),
                  { juce::jmax (0.03f * (w - 1.0f), 1.4f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}
