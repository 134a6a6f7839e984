#pragma once

#include "PanelAppearance.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The power button: a dark square with the power symbol, lit while the button is on. */
class PowerButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit PowerButtonLookAndFeel (const PanelAppearance&);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    const PanelAppearance& appearance;
};
