/*
 * Draws the band panel's knobs and sets up their value text boxes. The colours and the power state
 * are read from the shared PanelAppearance on every call, so nothing is cached here.
 * drawRotarySlider paints from back to front: shadow, body, face, track, glowing value arc, then
 * the pointer over its own shadow. createSliderTextBox builds the base label, sets its font from a
 * slider property, and hooks each editor it opens to the SelectAllOnDoubleClick listener.
 * getSliderLayout changes only knobs whose text box is on their right.
 */
#include "RotaryLookAndFeel.h"
#include "ReadableText.h"

namespace
{
    // Curved joints and rounded caps give the track and value arc round ends.
    juce::PathStrokeType roundStroke (float width)
    {
        return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    }
} // namespace

const juce::Identifier RotaryLookAndFeel::textBoxFontHeightProperty { "textBoxFontHeight" };

RotaryLookAndFeel::RotaryLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

void RotaryLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float position, float startAngle, float endAngle, juce::Slider& slider)
{
    const auto power = appearance.isPowerOn();
    const auto enabled = slider.isEnabled();
    const auto& palette = appearance.getPalette();

    // s is the largest square that fits, but the inset is 8% of the width, not of s, so a wide box
    // shrinks the knob more. Example: width 100, height 80 gives s = 80, inset = 8, m = 64, X = x
    // + 10 + 8, Y = y + 8. m is clamped at zero so a tiny box never yields a negative size.
    const auto s = (float) juce::jmin (width, height);
    const auto inset = 0.08f * (float) width;
    const auto m = juce::jmax (s - 2.0f * inset, 0.0f);
    const auto X = (float) x + ((float) width - s) / 2.0f + inset;
    const auto Y = (float) y + ((float) height - s) / 2.0f + inset;
    const juce::Point<float> centre { X + m / 2.0f, Y + m / 2.0f };
    // Linear between the two angles: position 0.5 between -2.4 and 2.4 gives theta = 0, straight
    // up.
    const auto theta = startAngle + position * (endAngle - startAngle);

    g.setColour (palette.knobShadow (power));
    // The shadow is the body's circle shifted down by 5% of its diameter, so it shows only below
    // the body.
    g.fillEllipse (X, Y + 0.05f * m, m, m);

    // The body's gradient runs diagonally from its top-left to its bottom-right corner.
    g.setGradientFill ({ palette.knobBodyTop (power), X, Y, palette.knobBodyBottom (power), X + m, Y + m, false });
    g.fillEllipse (X, Y, m, m);

    // The face is 76% of the body, inset by 12% on each side (0.12 + 0.76 + 0.12 = 1), so it sits
    // centred.
    const auto k = 0.76f * m;
    const auto faceX = X + 0.12f * m;
    const auto faceY = Y + 0.12f * m;
    g.setGradientFill ({ palette.knobFaceTop (power), faceX, faceY, palette.knobFaceBottom (power), faceX, faceY + k, false });
    g.fillEllipse (faceX, faceY, k, k);
    g.setColour (palette.knobFaceRing (power));
    // The ring is inset one pixel so its one-pixel stroke stays inside the face's edge.
    g.drawEllipse (faceX + 1.0f, faceY + 1.0f, k - 2.0f, k - 2.0f, 1.0f);

    // The arcs run at 48% of the diameter, just inside the body's rim at 50%.
    const auto radius = 0.48f * m;
    juce::Path track;
    track.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, endAngle, true);
    g.setColour (palette.knobTrack (power));
    g.strokePath (track, roundStroke (0.034f * m));

    juce::Path valueArc;
    valueArc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, theta, true);
    // The glow is a wide stroke (8% of m) under the thin arc (2.6%), drawn with the same path so
    // both end together; disabled knobs use the disabled colours.
    g.setColour (enabled ? palette.knobArcGlow (power) : palette.disabledKnobArcGlow);
    g.strokePath (valueArc, roundStroke (0.08f * m));
    // The conditional picks the enabled or disabled colour, which is then evaluated for the power
    // state.
    g.setColour ((enabled ? palette.knobArc : palette.disabledKnobArc) (power));
    g.strokePath (valueArc, roundStroke (0.026f * m));

    juce::Path pointer;
    // The pointer is 3.6 px wide, centred on x = 0, and runs from y = -0.38k up to 0. It points up
    // from the centre before rotation. Rotating by theta puts its tip at the same angle as the
    // arc's end, because both use angles measured clockwise from twelve o'clock.
    pointer.addRoundedRectangle (-1.8f, -0.38f * k, 3.6f, 0.38f * k, 1.4f);
    const auto rotation = juce::AffineTransform::rotation (theta);

    g.setColour (palette.knobPointerShadow (power));
    // The shadow copy is shifted 0.8 px right and 1 px down before the pointer is drawn over it.
    g.fillPath (pointer, rotation.translated (centre.x + 0.8f, centre.y + 1.0f));
    g.setColour ((enabled ? palette.knobPointer : palette.disabledKnobPointer) (power));
    g.fillPath (pointer, rotation.translated (centre.x, centre.y));
}

juce::Label* RotaryLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class makes the label; only its font, justification, border and editor hook are
    // changed here.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    // A knob without the property falls back to a 12 px font.
    const auto fontHeight = (float) slider.getProperties().getWithDefault (textBoxFontHeightProperty, 12.0f);
    label->setFont (ReadableText::font (fontHeight));
    label->setJustificationType (juce::Justification::centredTop);

    // The box is only a little wider than its text at the smallest window sizes.
    label->setBorderSize ({ 1, 1, 1, 1 });

    // A double-click into the box selects the whole entry, as the click that opened it did, so
    // what is typed next replaces the value rather than landing beside its unit.
    label->onEditorShow = [this, label] {
        // There is an editor only while the label is being edited, so the listener is attached
        // each time one is shown; false means its child components are not listened to.
        if (auto* editor = label->getCurrentTextEditor())
            editor->addMouseListener (&selectAllOnDoubleClick, false);
    };
    return label;
}

juce::Slider::SliderLayout RotaryLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // Any other text box position keeps the base class layout.
    if (slider.getTextBoxPosition() != juce::Slider::TextBoxRight)
        return LookAndFeel_V4::getSliderLayout (slider);

    auto bounds = slider.getLocalBounds();
    // The box is clamped to the slider's own size, so a requested box larger than the knob never
    // yields negative bounds.
    const auto boxWidth = juce::jlimit (0, bounds.getWidth(), slider.getTextBoxWidth());
    const auto boxHeight = juce::jlimit (0, bounds.getHeight(), slider.getTextBoxHeight());

    juce::Slider::SliderLayout layout;
    // Example: a 100x50 knob with a 40x16 box gives the box the bottom 16 px of the right 40 px
    // column, and the knob the left 60x50.
    auto box = bounds.removeFromRight (boxWidth);
    layout.textBoxBounds = box.removeFromBottom (boxHeight);
    layout.sliderBounds = bounds;
    return layout;
}

void RotaryLookAndFeel::SelectAllOnDoubleClick::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The cast is checked, so a double-click on any other component is ignored.
    if (auto* editor = dynamic_cast<juce::TextEditor*> (e.eventComponent))
        editor->selectAll();
}
