/*
 * Paints the frequency-response graph of a GraphScene into a Graphics context, with every size
 * taken as a fraction of the scene's panel width so the picture scales with the window. paintGraph
 * draws the whole picture: drawBackground, then paintOverBackground, which calls the other draw
 * functions back to front, so later ones cover earlier ones. With power off, it takes a shorter
 * path that draws only the grid, a dimmed curve, the gain labels and the nodes. The
 * GraphPaintCache is passed through to the curve and node drawing, and each fill or stroke of
 * those is handed to one of its members. The grid, the gain-label placement and the hint share the
 * same static line tables and label-size helpers.
 */
#include "GraphDrawing.h"
#include "ReadableText.h"

#include "BandNodes.h"
#include "GraphReadouts.h"
#include "ListenDrawing.h"
#include "PlacementPalette.h"

#include <array>
#include <cmath>
#include <iterator>

namespace
{
    // Grid frequencies in Hz, roughly an octave apart from 20 Hz to 20 kHz; each one gets a
    // vertical line and a label under the plot.
    constexpr float frequencyLines[] = { 20.0f, 40.0f, 80.0f, 160.0f, 320.0f, 640.0f, 1250.0f, 2500.0f, 5000.0f, 10000.0f, 20000.0f };
    // Grid gains in dB, 6 dB apart; kGainFloorDb is the lowest of them, whose label the hint is
    // placed beside.
    constexpr float gainLines[] = { -18.0f, -12.0f, -6.0f, 0.0f, 6.0f, 12.0f, 18.0f };
    constexpr float kGainFloorDb = gainLines[0];

    // From 1000 Hz up the value is shown in kilohertz, with one decimal below 10 kHz and none
    // above: 2500 gives "2.5k", 20000 gives "20k".
    juce::String frequencyLabel (float frequency)
    {
        if (frequency >= 1000.0f)
            return juce::String (frequency / 1000.0f, frequency < 10000.0f ? 1 : 0) + "k";

        return juce::String (frequency);
    }

    // The labels never change, so they are formatted once rather than on every paint.
    template <size_t N, typename Format>
    std::array<juce::String, N> formatLabels (const float (&values)[N], Format format)
    {
        std::array<juce::String, N> labels;

        for (size_t i = 0; i < N; ++i)
            labels[i] = format (values[i]);

        return labels;
    }

    // Built once, in the same order as their line tables, so label i belongs to line i in the
    // loops below.
    const auto frequencyLabels = formatLabels (frequencyLines, frequencyLabel);
    const auto gainLabels = formatLabels (gainLines, [] (float gain) { return juce::String (gain) + " dB"; });

    // Curved joins and rounded ends, used for every spectrum and response stroke here.
    const juce::PathStrokeType roundStroke (float width)
    {
        return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    }

    // A square of side 2 * radius, centred on the point.
    juce::Rectangle<float> circleBounds (juce::Point<float> centre, float radius)
    {
        return juce::Rectangle<float> { 2.0f * radius, 2.0f * radius }.withCentre (centre);
    }

    // The paths Graphics::fillEllipse and Graphics::drawEllipse fill for a circle, so the nodes can
    // keep their coverage.
    juce::Path circlePath (juce::Point<float> centre, float radius)
    {
        juce::Path path;
        path.addEllipse (circleBounds (centre, radius));
        return path;
    }

    // Two concentric ellipses with even-odd winding, so the inner one is a hole: a ring lineWidth
    // thick, centred on the radius. For radius 10 and width 2 it covers radii 9 to 11.
    juce::Path ringPath (juce::Point<float> centre, float radius, float lineWidth)
    {
        const auto area = circleBounds (centre, radius);
        juce::Path path;
        path.addEllipse (area.expanded (lineWidth * 0.5f));
        path.addEllipse (area.reduced (lineWidth * 0.5f));
        path.setUsingNonZeroWinding (false);
        return path;
    }

    // A linear gradient (false means not radial) from the top edge's colour to the bottom edge's
    // colour, running down the area's centre line.
    juce::ColourGradient verticalGradient (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> area)
    {
        return { top, area.getCentreX(), area.getY(), bottom, area.getCentreX(), area.getBottom(), false };
    }
} // namespace

namespace
{
    // Height of the grid and gain labels: 0.96 % of the panel width, 9.6 px for a 1000 px panel.
    float labelFontHeight (float panelWidth) noexcept
    {
        return 0.0096f * panelWidth;
    }

    // The levels are spread evenly across the plot: point i sits at x + width * i / (n - 1), so
    // the first is on the left edge and the last on the right. The fill is closed down to the
    // plot's bottom, and the outline is stroked separately on top of it, so the fill's bottom and
    // sides get no stroke.
    void drawSpectrumArea (juce::Graphics& g, const std::array<float, kNumSpectrumPoints>& levels, juce::Rectangle<float> plot,
                           const juce::ColourGradient& fillGradient, juce::Colour lineColour, float lineWidth)
    {
        // Needs at least two spectrum points; n - 1 divides the width.
        constexpr auto numPoints = (int) kNumSpectrumPoints;

        const auto pointAt = [&] (int i) {
            const auto t = (float) i / (float) (numPoints - 1);
            return juce::Point<float> { plot.getX() + plot.getWidth() * t, GraphDrawing::spectrumToY (levels[(size_t) i], plot) };
        };

        juce::Path outline;
        outline.preallocateSpace (3 * numPoints);
        outline.startNewSubPath (pointAt (0));

        for (int i = 1; i < numPoints; ++i)
            outline.lineTo (pointAt (i));

        juce::Path fill;
        fill.preallocateSpace (3 * numPoints + 12);
        // The fill starts at the plot's bottom-left corner, runs along the levels, drops to the
        // bottom edge under the last point and closes.
        fill.startNewSubPath (plot.getX(), plot.getBottom());

        for (int i = 0; i < numPoints; ++i)
            fill.lineTo (pointAt (i));

        fill.lineTo (pointAt (numPoints - 1).withY (plot.getBottom()));
        fill.closeSubPath();

        g.setGradientFill (fillGradient);
        g.fillPath (fill);

        g.setColour (lineColour);
        g.strokePath (outline, roundStroke (lineWidth));
    }

    // The same points as drawSpectrumArea, stroked as a line without a fill.
    void drawSpectrumLine (juce::Graphics& g, const std::array<float, kNumSpectrumPoints>& levels, juce::Rectangle<float> plot, juce::Colour lineColour, float lineWidth)
    {
        constexpr auto numPoints = (int) kNumSpectrumPoints;
        juce::Path outline;
        outline.preallocateSpace (3 * numPoints);

        for (int i = 0; i < numPoints; ++i)
        {
            const juce::Point<float> point { plot.getX() + plot.getWidth() * (float) i / (float) (numPoints - 1), GraphDrawing::spectrumToY (levels[(size_t) i], plot) };

            if (i == 0)
                outline.startNewSubPath (point);
            else
                outline.lineTo (point);
        }

        g.setColour (lineColour);
        g.strokePath (outline, roundStroke (lineWidth));
    }
} // namespace

namespace GraphDrawing
{
    const char* const hintText = "Use + Add Band or right-click the display to create a band.";

    PlotMapping mappingFor (const GraphScene& scene) noexcept
    {
        return { scene.panelWidth, scene.width, scene.height };
    }

    float cornerSize (float panelWidth) noexcept
    {
        return 0.013f * panelWidth;
    }

    // Order is top, left, bottom, right. The top and bottom get the corner size rounded up plus
    // one row, and the sides get two columns: the strips where the rounded background may leave
    // pixels uncovered. For a 1000 px panel the corner is 13 px, so 14 rows at top and bottom.
    juce::BorderSize<int> transparentFrame (const GraphScene& scene) noexcept
    {
        const auto cornerRows = (int) std::ceil (cornerSize (scene.panelWidth)) + 1;
        return { cornerRows, 2, cornerRows, 2 };
    }

    float spectrumLineWidth (float panelWidth) noexcept
    {
        return 0.0022f * panelWidth;
    }

    // Clamps the level into the spectrum's floor-to-ceiling range and maps it linearly: the
    // ceiling lands on the plot's top, the floor on its bottom, and a level halfway between them
    // at half the plot's height.
    float spectrumToY (float levelDb, juce::Rectangle<float> plot) noexcept
    {
        const auto limited = juce::jlimit (kSpectrumFloorDb, kSpectrumCeilingDb, levelDb);
        return plot.getY() + plot.getHeight() * (kSpectrumCeilingDb - limited) / (kSpectrumCeilingDb - kSpectrumFloorDb);
    }

    // The complete picture, background included.
    void paintGraph (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
    {
        drawBackground (g, scene, palette);
        paintOverBackground (g, scene, palette, cache);
    }

    // The order is the layering: spectrum and listen region at the back, the grid over them, then
    // the curves, with the gain labels after the curves so their backings cover them, the nodes
    // over those, and the legend, hint and readouts on top.
    void paintOverBackground (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
    {
        // Power off skips the spectrum, the listen drawing, the legend, the hint and the readouts.
        if (! scene.powerOn)
        {
            // The bands are still there, only not heard: curve and nodes stay, dimmed.
            drawPowerOffOutline (g, scene, palette);
            drawGridAndLabels (g, scene, palette);
            drawPowerOffCurve (g, scene, palette, cache);
            drawGainLabels (g, scene, palette);
            drawBandNodes (g, scene, palette, cache);
            return;
        }

        drawSpectrum (g, scene, palette);
        ListenDrawing::drawRegion (g, scene, palette);
        drawGridAndLabels (g, scene, palette);
        drawResponseCurves (g, scene, palette, cache);
        drawGainLabels (g, scene, palette);
        drawBandNodes (g, scene, palette, cache);
        ListenDrawing::drawMark (g, scene, palette);
        GraphReadouts::drawSpectrumLegend (g, scene, palette);
        drawHint (g, scene, palette);
        GraphReadouts::drawCursor (g, scene, palette);
        GraphReadouts::drawDrag (g, scene, palette);
    }

    // Fills the component's whole size as a rounded rectangle; the colours depend on whether power
    // is on.
    void drawBackground (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const juce::Rectangle<float> bounds { scene.width, scene.height };
        g.setGradientFill (verticalGradient (palette.graphBackgroundTop (scene.powerOn), palette.graphBackgroundBottom (scene.powerOn), bounds));
        g.fillRoundedRectangle (bounds, cornerSize (scene.panelWidth));
    }

    void drawPowerOffOutline (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        g.setColour (palette.graphPowerOffOutline);
        // Inset by half a pixel so the 1 px line falls on whole pixels; jmax keeps the size from
        // going negative for an empty component.
        g.drawRoundedRectangle ({ 0.5f, 0.5f, juce::jmax (scene.width - 1.0f, 0.0f), juce::jmax (scene.height - 1.0f, 0.0f) },
                                cornerSize (scene.panelWidth), 1.0f);
    }

    void drawSpectrum (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const auto plot = mappingFor (scene).getPlotArea();
        const auto lineWidth = spectrumLineWidth (scene.panelWidth);

        // The side-chain furthest behind, a line alone: another track, not a stage of this one.
        if (scene.drawsSidechainSpectrum())
            drawSpectrumLine (g, scene.sidechainSpectrumDb, plot, palette.sidechainSpectrumLine, lineWidth);

        // Behind the output, so what the bands change shows as the gap between the two.
        if (analysesInput (scene.spectrumMode))
            drawSpectrumArea (g, scene.inputSpectrumDb, plot, verticalGradient (palette.inputSpectrumFillTop, palette.inputSpectrumFillBottom, plot),
                              palette.inputSpectrumLine, lineWidth);

        // Output last, in front of the input and side-chain spectra.
        if (analysesOutput (scene.spectrumMode))
            drawSpectrumArea (g, scene.spectrumDb, plot, verticalGradient (palette.spectrumFillTopColour, palette.spectrumFillBottomColour, plot),
                              palette.spectrumLineColour, lineWidth);
    }

    // Lines are 1 px wide and snapped to whole pixels with roundToInt, so they stay sharp. A line
    // is skipped when the plot has no height (frequency) or no width (gain), while the frequency
    // labels are still drawn.
    void drawGridAndLabels (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const auto mapping = mappingFor (scene);
        const auto plot = mapping.getPlotArea();
        const auto w = scene.panelWidth;
        const auto font = ReadableText::font (labelFontHeight (w));
        const auto labelHeight = juce::jmax (0.016f * w, font.getHeight());
        g.setFont (font);

        for (size_t i = 0; i < std::size (frequencyLines); ++i)
        {
            const auto x = mapping.frequencyToX (frequencyLines[i]);

            if (plot.getHeight() > 0.0f)
            {
                g.setColour (palette.gridLine);
                g.fillRect (juce::Rectangle<float> { (float) juce::roundToInt (x), plot.getY(), 1.0f, plot.getHeight() });
            }

            g.setColour (palette.gridLabel);
            // Each frequency label is 4 % of the panel wide, centred on its line, just below the
            // plot.
            g.drawText (frequencyLabels[i], juce::Rectangle<float> { x - 0.02f * w, plot.getBottom() + 0.004f * w, 0.04f * w, labelHeight },
                        juce::Justification::centred, true);
        }

        for (size_t i = 0; i < std::size (gainLines); ++i)
        {
            const auto y = mapping.gainToY (gainLines[i]);

            if (plot.getWidth() > 0.0f)
            {
                // The 0 dB line gets its own colour only with power on; with power off it looks
                // like the rest of the grid.
                g.setColour (gainLines[i] == 0.0f && scene.powerOn ? palette.zeroDbLine : palette.gridLine);
                g.fillRect (juce::Rectangle<float> { plot.getX(), (float) juce::roundToInt (y), plot.getWidth(), 1.0f });
            }
        }
    }

    // The box's bottom is the line's pixel row; its height is at least 1.6 % of the panel width,
    // or the readable text height if that is taller; it starts 0.4 % of the width inside the plot
    // and is 5.8 % wide. For a 1000 px panel: 58 px wide and at least 16 px high.
    juce::Rectangle<float> gainLabelArea (const PlotMapping& mapping, float gainDb, float panelWidth) noexcept
    {
        // Resting on its line rather than centred on it, where the line would strike it through.
        const auto lineTop = (float) juce::roundToInt (mapping.gainToY (gainDb));
        const auto height = juce::jmax (0.016f * panelWidth, ReadableText::height (labelFontHeight (panelWidth)));
        return { mapping.getPlotArea().getX() + 0.004f * panelWidth, lineTop - height, 0.058f * panelWidth, height };
    }

    // The text's width, capped at the area's width, by the font height, centred on the area's
    // height, then padded by a fifth of the font height at the sides and a tenth at top and
    // bottom: for a 10 px font, 2 px and 1 px.
    juce::Rectangle<float> gainLabelBacking (juce::Rectangle<float> labelArea, const juce::Font& font, const juce::String& text) noexcept
    {
        // Tight around the text, so it stays clear of the grid line the label rests on.
        const auto pad = 0.2f * font.getHeight();
        const auto textWidth = juce::jmin (font.getStringWidthFloat (text), labelArea.getWidth());
        return labelArea.withWidth (textWidth)
            .withSizeKeepingCentre (textWidth, font.getHeight())
            .expanded (pad, 0.5f * pad);
    }

    void drawGainLabels (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const auto mapping = mappingFor (scene);
        const auto font = ReadableText::font (labelFontHeight (scene.panelWidth));
        g.setFont (font);

        for (size_t i = 0; i < std::size (gainLines); ++i)
        {
            const auto area = gainLabelArea (mapping, gainLines[i], scene.panelWidth);

            // A curve passing behind a label would otherwise swallow its text.
            const auto backing = gainLabelBacking (area, font, gainLabels[i]);
            g.setColour (palette.gainLabelBacking);
            // Corner radius a quarter of the backing's height.
            g.fillRoundedRectangle (backing, 0.25f * backing.getHeight());

            g.setColour (palette.gridLabel);
            g.drawText (gainLabels[i], area, juce::Justification::centredLeft, true);
        }
    }

    // The paths are built once per call and drawn in three layers: the dynamic area at the back,
    // the static curve, and the dynamic curve on top.
    void drawResponseCurves (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
    {
        const auto paths = buildResponsePaths (scene, mappingFor (scene).getPlotArea(), cache.columns);

        if (! paths.hasCurves)
            return;

        drawDynamicArea (g, scene, paths, palette, cache);
        drawStaticCurve (g, scene, paths, palette, cache);
        drawDynamicCurve (g, scene, paths, palette, cache);
    }

    void drawPowerOffCurve (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
    {
        const auto paths = buildResponsePaths (scene, mappingFor (scene).getPlotArea(), cache.columns);

        if (! paths.hasCurves)
            return;

        g.setColour (palette.powerOffCurve);
        // With power off only the static curve is drawn, at the core's width in the power-off
        // colour, with no glow.
        cache.curveCore.stroke (g, paths.staticCurve, roundStroke (0.0038f * scene.panelWidth));
    }

    void drawDynamicArea (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette, GraphPaintCache& cache)
    {
        if (! paths.dynamicVisible)
            return;

        const auto plot = mappingFor (scene).getPlotArea();
        g.setGradientFill (verticalGradient (palette.dynamicFillTopColour, palette.dynamicFillBottomColour, plot));
        cache.dynamicArea.fill (g, paths.dynamicArea);
    }

    // Each placement in use is stroked twice, a wide stroke at 16 % alpha under a narrow one in
    // full colour, and gets a legend row. The rows stack downward from the plot's upper right, one
    // per drawn curve, in drawing order.
    void drawPlacementCurves (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette)
    {
        const PlacementPalette colours;
        const auto plot = mappingFor (scene).getPlotArea();
        const auto font = ReadableText::font (labelFontHeight (scene.panelWidth));
        const auto rowHeight = 1.25f * font.getHeight();
        const auto swatchWidth = 1.6f * font.getHeight();
        // The first row starts 9 % of the panel width left of the plot's right edge and 0.3 of a
        // row below its top.
        auto legendRow = juce::Rectangle<float> (plot.getRight() - 0.09f * scene.panelWidth, plot.getY() + 0.3f * rowHeight, 0.085f * scene.panelWidth, rowHeight);

        // The Stereo curve last: it is what the others share, so it stays in sight along them.
        for (auto placement : { BandPlacement::Left, BandPlacement::Right, BandPlacement::Mid, BandPlacement::Side, BandPlacement::Stereo })
        {
            if (! paths.placementInUse[(size_t) placement])
                continue;

            const auto colour = colours.colourOf (placement);
            g.setColour (colour.withAlpha (0.16f));
            g.strokePath (paths.placementCurves[(size_t) placement], roundStroke (0.009f * scene.panelWidth));
            g.setColour (colour);
            g.strokePath (paths.placementCurves[(size_t) placement], roundStroke (0.0032f * scene.panelWidth));

            // The legend: a stroke of the curve's colour and its placement's name, a row each.
            auto row = legendRow;
            legendRow.translate (0.0f, rowHeight);
            const auto swatch = row.removeFromLeft (swatchWidth);
            // The swatch is a bar as wide as its cell less 0.3 of the font height, and as thick as
            // the curve's core but never under 1.5 px.
            g.fillRect (swatch.withSizeKeepingCentre (swatch.getWidth() - 0.3f * font.getHeight(), juce::jmax (1.5f, 0.0032f * scene.panelWidth)));
            g.setColour (palette.gridLabel);
            g.setFont (font);
            g.drawText (kBandPlacementNames[(size_t) placement], row.withTrimmedLeft (0.3f * font.getHeight()), juce::Justification::centredLeft, false);
        }
    }

    void drawStaticCurve (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette, GraphPaintCache& cache)
    {
        // Per-placement drawing replaces the single static curve and its glow entirely.
        if (paths.perPlacement)
            return drawPlacementCurves (g, scene, paths, palette);

        g.setColour (palette.curveGlowColour);
        cache.curveGlow.stroke (g, paths.staticCurve, roundStroke (0.009f * scene.panelWidth));
        g.setColour (palette.curveCoreColour);
        cache.curveCore.stroke (g, paths.staticCurve, roundStroke (0.0038f * scene.panelWidth));
    }

    void drawDynamicCurve (juce::Graphics& g, const GraphScene& scene, const ResponsePaths& paths, const PanelPalette& palette, GraphPaintCache& cache)
    {
        if (! paths.dynamicVisible)
            return;

        g.setColour (palette.dynamicCurve);
        cache.dynamicCurve.stroke (g, paths.dynamicCurve, roundStroke (0.0024f * scene.panelWidth));
    }

    // For each active slot, back to front: a halo (Dynamic bands only), a shadow disc at 1.18 r,
    // the body at r, a level bar, an outline ring at 1.18 r, the one-based slot number, and a
    // placement letter.
    void drawBandNodes (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
    {
        const auto mapping = mappingFor (scene);
        const auto r = BandNodes::radius (scene.panelWidth);
        const auto outlineWidth = 0.0024f * scene.panelWidth;
        const auto numberFont = ReadableText::font (1.25f * r, juce::Font::bold);
        const auto power = scene.powerOn;

        for (int i = 0; i < kNumBandSlots; ++i)
        {
            if (! scene.isActive (i))
                continue;

            const auto& band = scene.bands[(size_t) i];
            const auto centre = BandNodes::placedCentre (scene, i, mapping);
            // With power off no gain moves: a Dynamic node is drawn as it rests.
            const auto dynamic = power && isDynamicBand (band.settings);
            // Activity u stays 0 with power off, and dynamic is false then, so neither the halo
            // nor the bar is drawn.
            const auto u = power ? BandNodes::dynamicActivity (band) : 0.0f;
            const auto base = power ? palette.bandColour (i) : palette.powerOffNode;
            const auto selected = i == scene.selectedBand;
            auto& kept = cache.nodes[(size_t) i];

            // A bypassed band keeps its node, faded, so it can be found and switched on again.
            const auto fade = band.settings.bypassed ? 0.35f : 1.0f;
            // Selection brightens the fill by 0.3 only with power on; bypass multiplies the alpha
            // of fill, outline and shadow by 0.35.
            const auto fill = (selected && power ? base.brighter (0.3f) : base).withMultipliedAlpha (fade);
            // Outline colour: the power-off colour, else the selection colour, else the band
            // colour brightened by 0.35 under the pointer or by 0.12 otherwise.
            const auto outline = (! power ? palette.powerOffNodeOutline
                                          : (selected ? palette.selectedNodeOutline : base.brighter (i == scene.hoverBand ? 0.35f : 0.12f)))
                                     .withMultipliedAlpha (fade);

            if (dynamic)
            {
                // The halo grows and darkens with activity: at u = 0 it has radius 1.8 r and alpha
                // 0.15, at u = 1 radius 2.7 r and alpha 0.37.
                g.setColour (fill.withAlpha (0.15f + 0.22f * u));
                kept.halo.fill (g, circlePath (centre, (1.8f + 0.9f * u) * r));
            }

            g.setColour (palette.nodeShadow.withMultipliedAlpha (fade));
            kept.shadow.fill (g, circlePath (centre, 1.18f * r));

            g.setColour (fill);
            kept.body.fill (g, circlePath (centre, r));

            // The bar's bottom stays at 0.54 r below the centre and it grows upward 1.35 r * u:
            // for r = 10 and u = 0.5 it is 6.75 px high. Below u = 0.02 it is skipped.
            if (dynamic && u > 0.02f)
            {
                const auto barHeight = 1.35f * r * u;
                juce::Path bar;
                bar.addRoundedRectangle (juce::Rectangle<float> { centre.x - 0.18f * r, centre.y + 0.54f * r - barHeight, 0.36f * r, barHeight }, 0.12f * r);
                g.setColour (palette.levelBar);
                kept.levelBar.fill (g, bar);
            }

            g.setColour (outline);
            // The ring is half again as thick on the selected node.
            kept.outline.fill (g, ringPath (centre, 1.18f * r, selected ? 1.5f * outlineWidth : outlineWidth));

            // The slot's number, which the band panel and the tooltips name it by.
            g.setColour (power ? palette.nodeNumber : palette.powerOffNodeNumber);
            g.setFont (numberFont);
            // The number is centred in a 1.6 r circle's square, wider than the node, and drawn
            // unclipped.
            g.drawText (juce::String (i + 1), circleBounds (centre, 1.6f * r), juce::Justification::centred, false);

            // A band off Stereo carries its placement's letter at the node's upper right.
            const juce::String letter (kBandPlacementLetters[(size_t) band.settings.placement]);

            // The letter sits in a square one label font height across, centred 1.2 r plus 0.4 of
            // that height right of and above the node's centre, on a backing disc 10 % larger all
            // round.
            if (letter.isNotEmpty())
            {
                const auto font = ReadableText::font (labelFontHeight (scene.panelWidth), juce::Font::bold);
                const auto side = font.getHeight();
                const auto box = juce::Rectangle<float> (side, side).withCentre (centre.translated (1.2f * r + 0.4f * side, -1.2f * r - 0.4f * side));
                g.setFont (font);
                g.setColour (palette.gainLabelBacking);
                g.fillEllipse (box.expanded (0.1f * side));
                g.setColour (outline);
                g.drawText (letter, box, juce::Justification::centred, false);
            }
        }
    }

    // Drawn only while no band is active.
    void drawHint (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        if (scene.hasActiveBand())
            return;

        const auto plot = mappingFor (scene).getPlotArea();
        const auto w = scene.panelWidth;
        const auto font = ReadableText::font (0.0098f * w);
        // Room for its two lines however small the window; it keeps its bottom edge as it grows.
        const auto height = juce::jmax (0.022f * w, 2.0f * font.getHeight());
        // Right of the gain labels' column, which now rests on the lines near the plot's foot.
        const auto left = gainLabelArea (mappingFor (scene), kGainFloorDb, w).getRight() + 0.007f * w;
        // 48 % of the plot's width; its bottom stays 0.8 % of the panel width above the plot's
        // bottom.
        const juce::Rectangle<float> area { left, plot.getBottom() - 0.008f * w - height, 0.48f * plot.getWidth(), height };

        g.setColour (palette.graphHint);
        g.setFont (font);
        // At most two lines, in the area rounded to whole pixels.
        g.drawFittedText (hintText, area.toNearestInt(), juce::Justification::centredLeft, 2);
    }
} // namespace GraphDrawing
