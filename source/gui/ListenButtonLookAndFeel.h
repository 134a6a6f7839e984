#pragma once

#include "ButtonShading.h"
#include "PanelAppearance.h"

/** The band panel's listen button: a small square with headphones, lit while the band is heard alone. */
class ListenButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit ListenButtonLookAndFeel (const PanelAppearance&);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    const PanelAppearance& appearance;
};
