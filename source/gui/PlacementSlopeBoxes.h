#pragma once

#include "NamedChoiceBox.h"
#include "engine/BandSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The band panel's two drop-down boxes beside the type: which signal of the stereo pair the band
    works on, and how steeply a High-pass or Low-pass cuts. They are children of the component that
    owns them, so they take their place in its keyboard order; each says why when it is disabled.
*/
class PlacementSlopeBoxes
{
public:
    PlacementSlopeBoxes (juce::Component& owner, juce::LookAndFeel&);
    ~PlacementSlopeBoxes();

    /** Writes the band's placement and slope into the boxes without reporting them as a choice. */
    void showBand (const BandSettings&);

    /** Shows the boxes with a band selected; the placement box is enabled only where placement
        applies, the slope box only for a band with a slope (a High-pass or Low-pass). The text
        takes the panel's title colour, which dims with the power.
    */
    void refresh (bool bandSelected, bool hasSlope, bool placementApplies, juce::Colour textColour);

    void setBounds (juce::Rectangle<int> placementBounds, juce::Rectangle<int> slopeBounds);

    /** The user chose another placement or slope. */
    std::function<void (BandPlacement)> onPlacementChosen;
    std::function<void (PassSlope)> onSlopeChosen;

    juce::ComboBox& getPlacementBox() noexcept { return placementBox; }
    juce::ComboBox& getSlopeBox() noexcept { return slopeBox; }

    static constexpr const char* placementTip = "Which signal the band works on: both channels, one of them, or the mid or side of the pair";
    static constexpr const char* monoPlacementTip = "Placement needs a stereo input: with one channel the band works on it, and keeps its placement for later";
    static constexpr const char* slopeTip = "How steeply the filter cuts past its frequency";
    static constexpr const char* noSlopeTip = "Only High-pass and Low-pass bands have a slope";

private:
    NamedChoiceBox placementBox, slopeBox;

    JUCE_DECLARE_NON_COPYABLE (PlacementSlopeBoxes)
};
