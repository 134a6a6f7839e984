/*
 * Draws each band-type toggle as a rounded, shaded square with its type's response outline stroked
 * inside. The type travels on the button as an integer component property: `setButtonType` writes
 * it and `getButtonType` reads it back, clamped. `makeTypeIcon` then turns that type's row of
 * outline steps into a path scaled to a box.
 */
#include "BandTypeButtonLookAndFeel.h"

namespace
{
    // Icon outlines in a unit box, q measured upward from the bottom: 'M' move, 'L' line, 'C' cubic.
    struct IconStep
    {
        // 'M' and 'L' use the first two values of `p`; a cubic uses all six as two control points
        // and an end point.
        char op;
        float p[6];
    };

    using Icon = std::initializer_list<IconStep>;

    // The rows follow the band type order, since `makeTypeIcon` indexes them by the sanitised
    // type.
    const std::array<Icon, kNumBandTypes> icons { {
        { { 'M', { 0.1f, 0.4f } }, { 'L', { 0.22f, 0.4f } }, { 'C', { 0.34f, 0.5f, 0.39f, 0.8f, 0.5f, 0.8f } }, { 'C', { 0.61f, 0.8f, 0.66f, 0.5f, 0.78f, 0.4f } }, { 'L', { 0.9f, 0.4f } } },
        { { 'M', { 0.1f, 0.65f } }, { 'L', { 0.42f, 0.65f } }, { 'L', { 0.58f, 0.35f } }, { 'L', { 0.9f, 0.35f } } },
        { { 'M', { 0.1f, 0.35f } }, { 'L', { 0.42f, 0.35f } }, { 'L', { 0.58f, 0.65f } }, { 'L', { 0.9f, 0.65f } } },
        { { 'M', { 0.1f, 0.36f } }, { 'L', { 0.3f, 0.64f } }, { 'L', { 0.9f, 0.64f } } },
        { { 'M', { 0.1f, 0.64f } }, { 'L', { 0.7f, 0.64f } }, { 'L', { 0.9f, 0.36f } } },
        { { 'M', { 0.1f, 0.6f } }, { 'L', { 0.37f, 0.6f } }, { 'C', { 0.42f, 0.5f, 0.44f, 0.18f, 0.5f, 0.18f } }, { 'C', { 0.56f, 0.18f, 0.58f, 0.5f, 0.63f, 0.6f } }, { 'L', { 0.9f, 0.6f } } },
    } };

    // The pressed, hover, top and bottom amounts for the shared fill. Only these amounts set this
    // look apart from the other button looks.
    constexpr ButtonShading shading { 0.08f, 0.05f, 0.1f, 0.12f };
    const juce::Identifier bandTypeIdProperty { "bandTypeId" };
} // namespace

BandTypeButtonLookAndFeel::BandTypeButtonLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

BandType BandTypeButtonLookAndFeel::getButtonType (const juce::Component& button)
{
    // A button whose property was never set reads 0, the first type. Any other number is clamped
    // into 0 to `kNumBandTypes - 1`.
    return static_cast<BandType> (juce::jlimit (0, kNumBandTypes - 1, (int) button.getProperties().getWithDefault (bandTypeIdProperty, 0)));
}

void BandTypeButtonLookAndFeel::setButtonType (juce::Component& button, BandType type)
{
    button.getProperties().set (bandTypeIdProperty, static_cast<int> (type));
}

juce::Path BandTypeButtonLookAndFeel::makeTypeIcon (BandType type, juce::Rectangle<float> box)
{
    const auto point = [box] (float p, float q) -> juce::Point<float> {
        // Unit coordinates are scaled into the box. q is subtracted from the bottom because it
        // grows upward while screen y grows downward, so q 0.8 in a 100 px box sits 80 px above
        // its bottom.
        return { box.getX() + p * box.getWidth(), box.getBottom() - q * box.getHeight() };
    };

    juce::Path path;

    for (const auto& step : icons[(size_t) sanitiseBandType (type)])
    {
        // Any op other than 'M' or 'L' is drawn as a cubic.
        if (step.op == 'M')
            path.startNewSubPath (point (step.p[0], step.p[1]));
        else if (step.op == 'L')
            path.lineTo (point (step.p[0], step.p[1]));
        else
            path.cubicTo (point (step.p[0], step.p[1]), point (step.p[2], step.p[3]), point (step.p[4], step.p[5]));
    }

    return path;
}

void BandTypeButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto& buttonColours = appearance.getPalette().typeButton;
    const auto state = ButtonShading::stateOf (button, appearance.isPowerOn());
    const auto w = (float) button.getWidth();
    // Insetting by half a pixel keeps the 1-pixel outline inside the button. The size never goes
    // negative on a zero-sized button.
    const juce::Rectangle<float> r { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax ((float) button.getHeight() - 1.0f, 0.0f) };
    const auto corner = 0.005f * appearance.getPanelWidth();

    shading.fill (g, r, corner, buttonColours.fill, state, highlighted, down);
    g.setColour (buttonColours.outline (state));
    g.drawRoundedRectangle (r, corner, 1.0f);

    // The icon gets the middle 80% of the square, 10% clear on each side.
    const auto box = r.reduced (0.1f * r.getWidth(), 0.1f * r.getHeight());
    g.setColour (buttonColours.mark (state));
    // The stroke is 3% of the width but never thinner than 1.4 px. A 61 px button gives 1.8 px; a
    // 40 px one stays at 1.4 px.
    g.strokePath (makeTypeIcon (getButtonType (button), box),
                  { juce::jmax (0.03f * (w - 1.0f), 1.4f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}
