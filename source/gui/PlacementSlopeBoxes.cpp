/*
 * Builds the placement and slope drop-downs, translates between their item IDs and the band's enum
 * values, and passes the user's picks on through the two callbacks. The owning panel calls
 * showBand to mirror a band without reporting it as a choice. It calls refresh to set text colour,
 * visibility, enabled state and tooltips, and setBounds to place the boxes. The look-and-feel
 * given to the constructor is held by both boxes until the destructor detaches it, so it has to
 * outlive this object.
 */
#include "PlacementSlopeBoxes.h"

#include "ControlNames.h"

namespace
{
    // A box's item IDs start at 1 (0 means nothing chosen), in the order of the field's values.
    int itemIdOf (int value) noexcept { return value + 1; }
    // A box with nothing selected reports ID 0, so this gives -1, which both change handlers
    // ignore.
    int valueOf (const juce::ComboBox& box) noexcept { return box.getSelectedId() - 1; }

    void describe (juce::ComboBox& box, const char* tip)
    {
        // Writes only when the text differs, so repeated refreshes in the same state leave the
        // tooltip and accessibility description as they are.
        if (box.getTooltip() != tip)
        {
            box.setTooltip (tip);
            box.setDescription (tip);
        }
    }
} // namespace

PlacementSlopeBoxes::PlacementSlopeBoxes (juce::Component& owner, juce::LookAndFeel& look)
{
    // Item ID is the enum's integer value plus one, so the value 0 gets ID 1 and valueOf reverses
    // it exactly.
    for (auto placement : kBandPlacements)
        placementBox.addItem (kBandPlacementNames[(size_t) placement], itemIdOf ((int) placement));

    for (int slope = 0; slope < kNumPassSlopes; ++slope)
        slopeBox.addItem (kPassSlopeNames[(size_t) slope], itemIdOf (slope));

    applyControlNames ({ { placementBox, "Placement", placementTip, "bandPlacement" },
                         { slopeBox, "Slope", slopeTip, "bandSlope" } });
    placementBox.setTooltip (placementTip);
    slopeBox.setTooltip (slopeTip);

    placementBox.onChange = [this] {
        if (onPlacementChosen != nullptr && valueOf (placementBox) >= 0)
            onPlacementChosen (bandPlacementFromInt (valueOf (placementBox)));
    };
    slopeBox.onChange = [this] {
        if (onSlopeChosen != nullptr && valueOf (slopeBox) >= 0)
            onSlopeChosen (passSlopeFromInt (valueOf (slopeBox)));
    };

    for (auto* box : { &placementBox, &slopeBox })
    {
        box->setLookAndFeel (&look);
        owner.addAndMakeVisible (*box);
    }
}

PlacementSlopeBoxes::~PlacementSlopeBoxes()
{
    // Clearing the look-and-feel here means the boxes no longer point at it once this object is
    // gone.
    placementBox.setLookAndFeel (nullptr);
    slopeBox.setLookAndFeel (nullptr);
}

void PlacementSlopeBoxes::showBand (const BandSettings& band)
{
    // dontSendNotification keeps onChange from firing, so showing a band is never echoed back
    // through onPlacementChosen or onSlopeChosen.
    placementBox.setSelectedId (itemIdOf ((int) band.placement), juce::dontSendNotification);
    slopeBox.setSelectedId (itemIdOf ((int) band.slope), juce::dontSendNotification);
}

void PlacementSlopeBoxes::refresh (bool bandSelected, bool hasSlope, bool placementApplies, juce::Colour textColour)
{
    placementBox.setColour (juce::ComboBox::textColourId, textColour);
    slopeBox.setColour (juce::ComboBox::textColourId, textColour);

    placementBox.setVisible (bandSelected);
    placementBox.setEnabled (bandSelected && placementApplies);
    // Even when disabled, the box keeps a tooltip that says why.
    describe (placementBox, placementApplies ? placementTip : monoPlacementTip);

    slopeBox.setVisible (bandSelected);
    slopeBox.setEnabled (bandSelected && hasSlope);
    describe (slopeBox, hasSlope ? slopeTip : noSlopeTip);
}

void PlacementSlopeBoxes::setBounds (juce::Rectangle<int> placementBounds, juce::Rectangle<int> slopeBounds)
{
    placementBox.setBounds (placementBounds);
    slopeBox.setBounds (slopeBounds);
}
