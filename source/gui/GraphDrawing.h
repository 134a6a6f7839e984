#pragma once

#include "GraphScene.h"
#include "KeptCoverage.h"
#include "PanelPalette.h"
#include "PlotMapping.h"
#include "ResponsePaths.h"
#include "StrokeOutlineCache.h"

#include <array>

/** The shapes of one band's node, each kept while it stays where it is. */
struct NodeCoverage
{
    KeptCoverage halo, shadow, body, levelBar, outline;
};

/** What drawing keeps from one paint to the next. None of it changes the picture: it only saves
    evaluating bands, and outlining and rasterising curves and nodes that have not moved.
*/
struct GraphPaintCache
{
    ResponseCurveCache columns;
    StrokeOutlineCache curveGlow, curveCore, dynamicCurve;
    KeptCoverage dynamicArea;
    std::array<NodeCoverage, kNumBandSlots> nodes;
};

/** The response graph's picture, drawn from a scene alone, layer by layer in the order they stack. */
namespace GraphDrawing
{
    PlotMapping mappingFor (const GraphScene& scene) noexcept;

    /** The whole picture: with power off the background, a faint outline, the grid, and the curve and nodes in greys. */
    void paintGraph (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache);

    /** Everything paintGraph draws after the background, in the same order. */
    void paintOverBackground (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache);

    void drawBackground (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);
    void drawPowerOffOutline (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);
    void drawSpectrum (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);
    void drawGridAndLabels (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);

    /** Drawn over the response curves, so a curve lying on a grid line never hides its label. */
    void drawGainLabels (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);

    /** Where the label of a gain grid line sits: just above the line, at the plot's left edge. */
    juce::Rectangle<float> gainLabelArea (const PlotMapping& mapping, float gainDb, float panelWidth) noexcept;

    /** The panel-coloured ground under a gain label's text, in its area. */
    juce::Rectangle<float> gainLabelBacking (juce::Rectangle<float> labelArea, const juce::Font& font, const juce::String& text) noexcept;
    void drawResponseCurves (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache);

    /** The three layers of the response curves, bottom to top, as drawResponseCurves draws them. */
    void drawDynamicArea (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette, GraphPaintCache& cache);

    /** With power off: the static curve alone, in the power-off grey. */
    void drawPowerOffCurve (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache);
    void drawStaticCurve (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette, GraphPaintCache& cache);
    void drawDynamicCurve (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette, GraphPaintCache& cache);
    void drawBandNodes (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache);
    void drawHint (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);

    /** The corner size of the graph's rounded background, 0.013 W. */
    float cornerSize (float panelWidth) noexcept;

    /** How far in from each edge the picture may let the panel show through: the rounded corners
        and the anti-aliased edges. Inside it the background is opaque.
    */
    juce::BorderSize<int> transparentFrame (const GraphScene& scene) noexcept;

    /** The width of the spectrum's outline, 0.0022 W. */
    float spectrumLineWidth (float panelWidth) noexcept;

    /** The spectrum value's height in the plot: +6 dB at the top, -84 dB at the bottom. */
    float spectrumToY (float levelDb, juce::Rectangle<float> plot) noexcept;

    extern const char* const hintText;
} // namespace GraphDrawing
