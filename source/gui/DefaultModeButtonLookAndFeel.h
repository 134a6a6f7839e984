#pragma once

#include "ButtonShading.h"
#include "PanelAppearance.h"

/** The "Static" / "Dynamic" pair that chooses the mode of new bands: a pill with an indicator strip. */
class DefaultModeButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit DefaultModeButtonLookAndFeel (const PanelAppearance&);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    const PanelAppearance& appearance;
};
