#pragma once

#include "TalEqualizerGUI.h"

/** The six band-type buttons: a square with the type's response drawn as an icon. The type is
    read from the button's "bandTypeId" property.
*/
class TalEqualizerGUI::BandTypeButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit BandTypeButtonLookAndFeel (TalEqualizerGUI& owner);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    /** The icon of a band type inside a box; any other type number draws as a Bell. */
    static juce::Path makeTypeIcon (int type, juce::Rectangle<float> box);

private:
    TalEqualizerGUI& owner;
};
