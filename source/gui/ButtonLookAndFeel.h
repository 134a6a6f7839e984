#pragma once

#include "ButtonShading.h"
#include "PanelAppearance.h"

/** "+ Add Band", "Delete Band" and the selected band's "Static" / "Dynamic" buttons. */
class ButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit ButtonLookAndFeel (const PanelAppearance&);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    /** A button's text height in pixels where its layout sets one; otherwise 0.34 of its height. */
    static const juce::Identifier textHeightProperty;

private:
    const PanelAppearance& appearance;
};
