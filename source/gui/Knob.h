#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary knob of the panel, with the handling users expect of a knob: a double-click or an
    Alt-click sets its default, Ctrl (Cmd on a Mac) with a drag or the wheel moves it in fine steps,
    and a typed entry it cannot read is refused, visibly, with its value left as it was.
*/
class Knob : public juce::Slider,
             private juce::Timer
{
public:
    Knob();

    /** The value a double-click or an Alt-click sets. */
    void setDefaultValue (double value);

    /** A drag or a wheel step with the fine modifier moves this much of what it would otherwise. */
    static constexpr float fineFactor = 0.1f;

    /** Whether a typed entry can be read: a number, and after it no other number. */
    static bool isReadableEntry (const juce::String& text);

    /** While the last typed entry is shown as refused. */
    bool isShowingRefusal() const noexcept { return isTimerRunning(); }

    //==============================================================================
    double getValueFromText (const juce::String&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paintOverChildren (juce::Graphics&) override;

private:
    void timerCallback() override;
    juce::MouseEvent withFineMovement (const juce::MouseEvent&);

    // Where the drag would be had every movement with the fine modifier been a tenth as long.
    juce::Point<float> lastMousePosition, draggedPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
