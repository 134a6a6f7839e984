#pragma once

#include "PanelAppearance.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The band panel's knobs: a dark body with a glowing value arc and a pointer. */
class RotaryLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit RotaryLookAndFeel (const PanelAppearance&);

    /** Draws the arc between the angles the knob passes in, which its rotary parameters set. */
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;

    /** The value text box takes its font height from the knob's "textBoxFontHeight" property, which
        the layout sets, because the knob rebuilds its text box whenever its colours change.
    */
    juce::Label* createSliderTextBox (juce::Slider&) override;

    /** A knob whose text box is at its right (the header's Output and Mix) has the box at the
        bottom right, under its caption, and the knob in the rest, however narrow it is.
    */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    static const juce::Identifier textBoxFontHeightProperty;

private:
    /** Runs after the text editor's own double-click, which selected one word. */
    struct SelectAllOnDoubleClick : juce::MouseListener
    {
        void mouseDoubleClick (const juce::MouseEvent&) override;
    };

    const PanelAppearance& appearance;
    SelectAllOnDoubleClick selectAllOnDoubleClick;
};
