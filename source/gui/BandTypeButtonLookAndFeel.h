#pragma once

#include "ButtonShading.h"
#include "PanelAppearance.h"
#include "engine/BandSettings.h"

/** The six band-type buttons: a square with the type's response drawn as an icon. The type is
    read from the button's "bandTypeId" property.
*/
class BandTypeButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit BandTypeButtonLookAndFeel (const PanelAppearance&);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    /** The icon of a band type inside a box; a type outside the six draws as a Bell. */
    static juce::Path makeTypeIcon (BandType type, juce::Rectangle<float> box);

    /** The type a button stands for, kept as a number in its "bandTypeId" property; a number
        outside 0 to 5 is clamped to the nearest type.
    */
    static BandType getButtonType (const juce::Component& button);
    static void setButtonType (juce::Component& button, BandType type);

private:
    const PanelAppearance& appearance;
};
