#pragma once

#include <juce_graphics/juce_graphics.h>

/** The graph's plot rectangle and the mappings between it and frequency and gain: 20 Hz to 20 kHz
    logarithmically across, +18 dB at the top to -18 dB at the bottom. Drawing, hit-testing and
    adding a band at a clicked point all go through this one rule.

    Sizes follow the panel's width W (not the graph's): the plot is inset 0.04 W from the left,
    right and bottom and 0.074 W from the top of a graph of graphWidth x graphHeight.
*/
class PlotMapping
{
public:
    PlotMapping (float panelWidth, float graphWidth, float graphHeight) noexcept;

    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }

    float frequencyToX (float frequencyHz) const noexcept;
    float gainToY (float gainDb) const noexcept;
    float xToFrequency (float x) const noexcept;
    float yToGain (float y) const noexcept;

    static constexpr float minimumFrequency = 20.0f;
    static constexpr float maximumFrequency = 20000.0f;
    static constexpr float gainSpanDb = 18.0f;

private:
    juce::Rectangle<float> plot;
};
