#pragma once

#include "TalEqualizerGUI.h"

/** The band panel's knobs: a dark body with a glowing value arc and a pointer. */
class TalEqualizerGUI::RotaryLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit RotaryLookAndFeel (TalEqualizerGUI& owner);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;

    /** The value text box takes its font height from the knob's "textBoxFontHeight" property, which
        the layout sets, because the knob rebuilds its text box whenever its colours change.
    */
    juce::Label* createSliderTextBox (juce::Slider&) override;

    static const juce::Identifier textBoxFontHeightProperty;

private:
    TalEqualizerGUI& owner;
};
