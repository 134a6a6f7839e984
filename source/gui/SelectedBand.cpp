/*
 * Derives the panel's layout mode and type labels from one SelectedBand record; a pass-filter type
 * overrides the band's mode, and no selection gives the plain "Type" title.
 */
#include "SelectedBand.h"

PanelLayoutMode SelectedBand::layoutMode() const noexcept
{
    if (! isSelected())
        return PanelLayoutMode::noBand;

    if (isPassFilterType (settings.type))
        return PanelLayoutMode::passFilter;

    return settings.mode == BandMode::Dynamic ? PanelLayoutMode::dynamicBand : PanelLayoutMode::staticBand;
}

juce::String SelectedBand::typeName() const
{
    return isSelected() ? juce::String (getBandTypeName (settings.type)) : juce::String ("Type");
}

juce::String SelectedBand::typeTitle() const
{
    return isSelected() ? "Type: " + typeName() : juce::String ("Type");
}
