#include "GraphLayers.h"

void GraphLayers::paint (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
{
    drawBackground (g, scene, palette);
    GraphDrawing::paintOverBackground (g, scene, palette, cache);
}

void GraphLayers::drawBackground (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
{
    const auto width = (int) std::ceil (scene.width), height = (int) std::ceil (scene.height);
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! background.matches (width, height, scale) || keptPanelWidth != scene.panelWidth || keptPowerOn != scene.powerOn)
    {
        background.redraw (width, height, scale, GraphDrawing::transparentFrame (scene),
                           [&] (juce::Graphics& pictureGraphics) { GraphDrawing::drawBackground (pictureGraphics, scene, palette); });
        keptPanelWidth = scene.panelWidth;
        keptPowerOn = scene.powerOn;
        ++numBackgroundsDrawn;
    }

    // Only the opaque inside is copied: there the copy is the very pixels drawing gives. The
    // rounded corners blend with what lies below, so they are drawn as always.
    const auto inside = background.getOpaqueArea();

    if (! inside.isEmpty())
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (inside);
        background.drawTo (g);
    }

    juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (inside);

    if (! g.isClipEmpty())
        GraphDrawing::drawBackground (g, scene, palette);
}
