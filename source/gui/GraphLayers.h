#pragma once

#include "GraphDrawing.h"
#include "KeptPicture.h"

/** The graph's picture drawn with what an analyser frame leaves alone kept from paint to paint:
    the background as a picture copied back row by row, the curves and nodes as the coverage the
    paint cache keeps. Over the background the rest is drawn as GraphDrawing::paintGraph draws it,
    so the result is the same to the bit; a repaint clipped to the spectrum's place costs little
    more than the spectrum itself.
*/
class GraphLayers
{
public:
    void paint (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache);

    /** How often the background had to be drawn into its kept picture; lets tests see it kept. */
    int getNumBackgroundsDrawn() const noexcept { return numBackgroundsDrawn; }

private:
    void drawBackground (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);

    KeptPicture background;
    float keptPanelWidth = 0.0f;
    bool keptPowerOn = false;
    int numBackgroundsDrawn = 0;
};
