#pragma once

#include "GraphScene.h"
#include "PanelPalette.h"

#include <juce_graphics/juce_graphics.h>

/** What the graph draws while a band is heard alone (`GraphScene::listenBand`): nothing otherwise. */
namespace ListenDrawing
{
    /** The heard region as a light across the plot, as bright at each frequency as the region's
        filter (`makeListenCascade`) lets that frequency through: the span a user hears.
    */
    void drawRegion (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);

    /** A small headphones mark beside the listened node. */
    void drawMark (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);

    /** Where drawMark puts the mark: above the node, or below it where the plot's top is too near. */
    juce::Rectangle<float> markArea (const GraphScene& scene) noexcept;

    /** How many points across the plot the region's light is sampled at. */
    constexpr int numRegionStops = 96;
} // namespace ListenDrawing
