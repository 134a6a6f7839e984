#pragma once

#include "TalEqualizerGUI.h"

/** The power button: a dark square with the power symbol, lit while the button is on. */
class TalEqualizerGUI::PowerButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit PowerButtonLookAndFeel (TalEqualizerGUI& owner);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    TalEqualizerGUI& owner;
};
