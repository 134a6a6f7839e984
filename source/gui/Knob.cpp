#include "Knob.h"

namespace
{
    constexpr int refusalShowMs = 900;

    bool isFineModifier (const juce::ModifierKeys& mods) noexcept { return mods.isCommandDown(); }
} // namespace

Knob::Knob()
{
    // The fine modifier scales the drag itself; it must not swap the knob into velocity mode.
    setVelocityModeParameters (1.0, 1, 0.0, false);
}

void Knob::setDefaultValue (double value)
{
    setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

bool Knob::isReadableEntry (const juce::String& text)
{
    auto rest = text.trim();

    if (rest.startsWithChar ('+') || rest.startsWithChar ('-'))
        rest = rest.substring (1).trimStart();

    const auto number = rest.initialSectionContainingOnly ("0123456789.,");

    // Whatever follows the number is read as its unit, which the field's text reading looks at or
    // ignores; a second number there ("0.0 3", an entry typed beside the old text) is not a unit.
    return number.containsAnyOf ("0123456789") && ! rest.substring (number.length()).containsAnyOf ("0123456789");
}

double Knob::getValueFromText (const juce::String& text)
{
    if (isReadableEntry (text))
        return juce::Slider::getValueFromText (text);

    // The old value stays, so the text box shows it again; the red frame says why.
    startTimer (refusalShowMs);
    repaint();
    return getValue();
}

void Knob::timerCallback()
{
    stopTimer();
    repaint();
}

void Knob::paintOverChildren (juce::Graphics& g)
{
    if (! isShowingRefusal())
        return;

    const auto box = getLookAndFeel().getSliderLayout (*this).textBoxBounds.toFloat();
    g.setColour (juce::Colour (0xffe0433a));
    g.drawRoundedRectangle (box.reduced (0.5f), 2.0f, juce::jmax (1.5f, 0.08f * box.getHeight()));
}

//==============================================================================
juce::MouseEvent Knob::withFineMovement (const juce::MouseEvent& e)
{
    const auto movement = e.position - lastMousePosition;
    lastMousePosition = e.position;
    draggedPosition += isFineModifier (e.mods) ? movement * fineFactor : movement;
    return e.withNewPosition (draggedPosition);
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    lastMousePosition = draggedPosition = e.position;
    juce::Slider::mouseDown (e);
}

void Knob::mouseDrag (const juce::MouseEvent& e)
{
    juce::Slider::mouseDrag (withFineMovement (e));
}

void Knob::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (withFineMovement (e));
}

void Knob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isFineModifier (e.mods))
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }

    auto fine = wheel;
    fine.deltaX *= fineFactor;
    fine.deltaY *= fineFactor;
    juce::Slider::mouseWheelMove (e, fine);
}
