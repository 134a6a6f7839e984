#pragma once

#include "TalEqualizerGUI.h"

/** The frequency-response display: spectrum, grid, response curves and one node per band, and
    the place where bands are selected, dragged and shaped with the mouse.
*/
class TalEqualizerGUI::GraphComponent : public juce::Component
{
public:
    explicit GraphComponent (TalEqualizerGUI& owner);
    ~GraphComponent() override;

    /** The plot rectangle and mappings for the current sizes (the panel's width, the graph's size). */
    PlotMapping getMapping() const noexcept;

    /** The band whose node the point (graph coordinates) falls on, or -1. */
    int hitTestBand (juce::Point<float> position) const;

    int getHoverBand() const noexcept { return hoverBand; }
    int getDragBand() const noexcept { return dragBand; }

    void paint (juce::Graphics&) override;

private:
    TalEqualizerGUI& owner;
    int hoverBand = -1;
    int dragBand = -1;
    juce::Point<float> dragStartPosition;
    BandSettings dragStartBand = kDefaultBand;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphComponent)
};
