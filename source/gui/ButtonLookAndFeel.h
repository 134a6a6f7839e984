#pragma once

#include "TalEqualizerGUI.h"

/** "+ Add Band", "Delete Band" and the selected band's "Static" / "Dynamic" buttons. */
class TalEqualizerGUI::ButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit ButtonLookAndFeel (TalEqualizerGUI& owner);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    TalEqualizerGUI& owner;
};
