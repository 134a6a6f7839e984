/*
 * Checks that painting the graph's curves and nodes through a GraphPaintCache, whose KeptCoverage
 * members keep rasterised coverage between fills, gives the same pixels as drawing the same shapes
 * with plain Graphics calls. Both paths start from the same gradient backdrop. One path runs the
 * drawing stages one by one and ends in drawCurvesAndNodesPlainly; the other calls paintGraph with
 * a cache that may live across calls. The tests compare the two images with
 * largestChannelDifference and require zero. They also read getNumRasterised to check that
 * coverage is built again only when a shape actually moved.
 */
#include "GraphTestSupport.h"
#include "gui/BandNodes.h"
#include "gui/GraphDrawing.h"
#include "gui/KeptCoverage.h"
#include "gui/ReadableText.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace GraphTestSupport;

namespace
{
    // Curved joints and rounded caps; the plain drawing and the coverage test both stroke with
    // this, so their outlines are built the same way.
    juce::PathStrokeType roundStroke (float width)
    {
        return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    }

    // A linear, non-radial gradient down the area's vertical centre line, so its colour depends
    // only on y: the top colour at the area's top edge, the bottom colour at its bottom edge.
    juce::ColourGradient verticalGradient (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> area)
    {
        return { top, area.getCentreX(), area.getY(), bottom, area.getCentreX(), area.getBottom(), false };
    }

    // Each call returns a fresh ARGB software image covered by a diagonal gradient from (0, 0) to
    // (width, height), so a semi-transparent fill on top of it blends with a colour that changes
    // from pixel to pixel.
    juce::Image backdropImage (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setGradientFill ({ juce::Colour (0xff0a1117), 0.0f, 0.0f, juce::Colour (0xff2a3a4a), (float) width, (float) height, false });
        g.fillAll();
        return image;
    }

    /** The curves and nodes drawn with plain Graphics calls, every shape outlined and rasterised
    afresh: the picture the kept coverage must reproduce.
*/
    void drawCurvesAndNodesPlainly (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        // The stages run in a fixed order, each painting over the last; the cached painting has to
        // reproduce exactly this layering.
        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto plot = mapping.getPlotArea();
        const auto w = scene.panelWidth;
        // A fresh ResponseCurveCache on every call, so the response paths are built from scratch
        // each time.
        ResponseCurveCache columns;
        const auto paths = buildResponsePaths (scene, plot, columns);

        // The dynamic area is filled only when buildResponsePaths marks it visible, and its
        // gradient is tied to the plot rectangle.
        if (paths.dynamicVisible)
        {
            g.setGradientFill (verticalGradient (palette.dynamicFillTopColour, palette.dynamicFillBottomColour, plot));
            g.fillPath (paths.dynamicArea);
        }

        // Widths scale with the panel: at a panel width of 1115 the glow is 0.009 × 1115 ≈ 10.0 px
        // wide and the core 0.0038 × 1115 ≈ 4.24 px, stroked in that order so the core lies on top
        // of the glow.
        g.setColour (palette.curveGlowColour);
        g.strokePath (paths.staticCurve, roundStroke (0.009f * w));
        g.setColour (palette.curveCoreColour);
        g.strokePath (paths.staticCurve, roundStroke (0.0038f * w));

        if (paths.dynamicVisible)
        {
            g.setColour (palette.dynamicColour.withAlpha ((juce::uint8) 0xf0));
            g.strokePath (paths.dynamicCurve, roundStroke (0.0024f * w));
        }

        // The gain labels go after the curves and before the nodes, so a node covers any label it
        // overlaps.
        GraphDrawing::drawGainLabels (g, scene, palette);

        const auto r = BandNodes::radius (w);
        // The bounding square, 2 × radius on a side, centred on the point, for the ellipse calls
        // below.
        const auto circle = [] (juce::Point<float> centre, float radius) { return juce::Rectangle<float> { 2.0f * radius, 2.0f * radius }.withCentre (centre); };

        for (int i = 0; i < kNumBandSlots; ++i)
        {
            if (! scene.isActive (i))
                continue;

            const auto& band = scene.bands[(size_t) i];
            const auto centre = BandNodes::centre (band.settings, mapping);
            const auto dynamic = isDynamicBand (band.settings);
            // The halo scales with u: u = 0.5 gives a radius of (1.8 + 0.45) r = 2.25 r and an
            // alpha of 0.15 + 0.11 = 0.26.
            const auto u = BandNodes::dynamicActivity (band);
            const auto base = palette.bandColour (i);
            const auto selected = i == scene.selectedBand;
            const auto fill = selected ? base.brighter (0.3f) : base;

            if (dynamic)
            {
                g.setColour (fill.withAlpha (0.15f + 0.22f * u));
                g.fillEllipse (circle (centre, (1.8f + 0.9f * u) * r));
            }

            // A dark disc 1.18 r wide drawn under the body, the same size as the outline ring
            // drawn later.
            g.setColour (juce::Colour (0xb403070a));
            g.fillEllipse (circle (centre, 1.18f * r));
            g.setColour (fill);
            g.fillEllipse (circle (centre, r));

            // The level bar's bottom stays at 0.54 r below the centre and it grows upward with u:
            // at u = 1 it is 1.35 r tall, so its top sits 0.81 r above the centre.
            if (dynamic && u > 0.02f)
            {
                const auto barHeight = 1.35f * r * u;
                g.setColour (juce::Colour (0xd0ecfaf6));
                g.fillRoundedRectangle ({ centre.x - 0.18f * r, centre.y + 0.54f * r - barHeight, 0.36f * r, barHeight }, 0.12f * r);
            }

            // Selected nodes get a white outline 1.5 times as thick; otherwise the band colour is
            // brightened by 0.35 under the hover and by 0.12 elsewhere.
            g.setColour (selected ? juce::Colours::white : base.brighter (i == scene.hoverBand ? 0.35f : 0.12f));
            g.drawEllipse (circle (centre, 1.18f * r), (selected ? 1.5f : 1.0f) * 0.0024f * w);

            g.setColour (palette.nodeNumber);
            g.setFont (ReadableText::font (1.25f * r, juce::Font::bold));
            // Slots are shown counting from 1, centred in a 3.2 r square, and never cut short with
            // an ellipsis.
            g.drawText (juce::String (i + 1), circle (centre, 1.6f * r), juce::Justification::centred, false);
        }
    }

    // The reference picture: the same backdrop with each drawing stage called on its own and
    // nothing kept between calls.
    juce::Image paintPlainly (const GraphScene& scene, const PanelPalette& palette)
    {
        auto image = backdropImage ((int) scene.width, (int) scene.height);
        juce::Graphics g (image);
        GraphDrawing::drawBackground (g, scene, palette);
        GraphDrawing::drawSpectrum (g, scene, palette);
        GraphDrawing::drawGridAndLabels (g, scene, palette);
        drawCurvesAndNodesPlainly (g, scene, palette);
        return image;
    }

    // The picture under test; the cache may already hold coverage from earlier calls and is
    // updated by this one.
    juce::Image paintWithCache (const GraphScene& scene, const PanelPalette& palette, GraphPaintCache& cache)
    {
        auto image = backdropImage ((int) scene.width, (int) scene.height);
        juce::Graphics g (image);
        GraphDrawing::paintGraph (g, scene, palette, cache);
        return image;
    }
} // namespace

/** Kept coverage must fill the very pixels Graphics::fillPath fills, wherever the graphics land:
    inside a window, clipped by a partial repaint, scaled for a larger display.
*/
TEST (GraphCoverage, KeptCoverageFillsExactlyThePixelsFillPathFills)
{
    auto scene = makeScene();
    addTenBands (scene, true);
    const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
    ResponseCurveCache columns;
    const auto paths = buildResponsePaths (scene, plot, columns);
    // One of the shapes below fills the dynamic area, so the scene must make that path.
    ASSERT_TRUE (paths.dynamicVisible);

    juce::Path glow, ring, bar, circle, box;
    roundStroke (0.009f * scene.panelWidth).createStrokedPath (glow, paths.staticCurve);
    circle.addEllipse (juce::Rectangle<float> { 24.6f, 24.6f }.withCentre ({ 523.37f, 201.81f }));
    ring.addEllipse (juce::Rectangle<float> { 31.0f, 31.0f }.withCentre ({ 610.52f, 300.13f }));
    ring.addEllipse (juce::Rectangle<float> { 25.2f, 25.2f }.withCentre ({ 610.52f, 300.13f }));
    // Even-odd filling makes the inner ellipse cut a hole, leaving a ring (31 − 25.2) / 2 = 2.9 px
    // thick.
    ring.setUsingNonZeroWinding (false);
    box.addRectangle (400.0f, 100.25f, 200.0f, 50.5f);
    bar.addRoundedRectangle (juce::Rectangle<float> { 700.27f, 180.64f, 4.4f, 13.9f }, 1.47f);

    const struct
    {
        const char* name;
        // Held by reference; every path named here lives until the end of the test.
        const juce::Path& path;
        juce::FillType fill;
    } shapes[] = {
        { "curve glow", glow, juce::Colour (0x2a2eccff) },
        { "dynamic area", paths.dynamicArea, verticalGradient (juce::Colour (0x2260f4ba), juce::Colour (0x0660f4ba), plot) },
        { "node body", circle, juce::Colour (0xfff8c25b) },
        { "node outline", ring, juce::Colour (0xffffffff) },
        { "level bar", bar, juce::Colour (0xd0ecfaf6) },
        { "a box with edges on whole pixels", box, juce::Colour (0xff5adbff) },
    };

    // The placements run in this order against one KeptCoverage per shape, so each starts with
    // whatever the previous one kept. The plain entries come right after a move, a hole or other
    // changes, so coverage kept under a different transform or clip must not carry over into them.
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&)> place;
    } placements[] = {
        { "plain", [] (juce::Graphics&) {} },
        { "moved down by a fifth of a pixel", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::translation (0.0f, 0.2f)); } },
        { "plain after the move", [] (juce::Graphics&) {} },
        { "a clip with a hole", [] (juce::Graphics& g) { g.excludeClipRegion ({ 500, 190, 120, 120 }); } },
        { "plain after the hole", [] (juce::Graphics&) {} },
        { "inside a window", [] (juce::Graphics& g) { g.setOrigin ({ 37, -21 }); } },
        { "a repaint clipped through the shapes", [] (juce::Graphics& g) { g.reduceClipRegion (180, 150, 480, 170); } },
        { "scaled for a 125 % display", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.25f)); } },
        { "clipped to a shape", [] (juce::Graphics& g) {
             juce::Path oval;
             oval.addEllipse (300.0f, 120.0f, 420.0f, 260.0f);
             g.reduceClipRegion (oval);
         } },
        { "plain again", [] (juce::Graphics&) {} },
    };

    const auto width = (int) scene.width, height = (int) scene.height;

    for (const auto& shape : shapes)
    {
        // A new KeptCoverage for each shape, shared by all of that shape's placements.
        KeptCoverage kept;

        for (const auto& placement : placements)
        {
            // Each call starts from a new backdrop image and applies the placement, then the fill
            // type, then the given fill.
            const auto draw = [&] (const std::function<void (juce::Graphics&)>& fill) {
                auto image = backdropImage (width, height);
                juce::Graphics g (image);
                placement.place (g);
                g.setFillType (shape.fill);
                fill (g);
                return image;
            };

            const auto plain = draw ([&] (juce::Graphics& g) { g.fillPath (shape.path); });
            const auto firstFill = draw ([&] (juce::Graphics& g) { kept.fill (g, shape.path); });
            // The count after the first fill, which may have rasterised; the second fill must
            // leave it unchanged.
            const auto rasterised = kept.getNumRasterised();
            const auto keptFill = draw ([&] (juce::Graphics& g) { kept.fill (g, shape.path); });

            EXPECT_EQ (largestChannelDifference (plain, firstFill), 0) << shape.name << ", " << placement.name << ", first fill";
            EXPECT_EQ (largestChannelDifference (plain, keptFill), 0) << shape.name << ", " << placement.name << ", kept";
            EXPECT_EQ (kept.getNumRasterised(), rasterised) << shape.name << ", " << placement.name << ": filled again from what was kept";
        }
    }
}

/** A playing instance, painted tick after tick through one cache, against the same scenes drawn
    plainly: not one level of one pixel may differ, and the static curve and resting nodes are
    rasterised only once.
*/
TEST (GraphCoverage, APaintCacheKeptAcrossPlayingTicksDrawsWhatPlainDrawingDraws)
{
    const PanelPalette palette;
    // One second of noise at 48 kHz goes through the processor before the first tick.
    TalEqualizerAudioProcessor processor;
    setTenBands (processor, true);
    runNoise (processor, 48000.0, 1.0);

    GraphPaintCache cache;
    std::vector<GraphScene> scenes;

    for (int tick = 0; tick < 6; ++tick)
    {
        // The level alternates in pairs of ticks: ticks 0, 1, 4 and 5 at 0.3, ticks 2 and 3 at
        // 0.1, each tick lasting 0.033 s.
        runNoise (processor, 48000.0, 0.033, tick % 4 < 2 ? 0.3f : 0.1f);
        // The last argument is 8 on tick 4 and -1 on every other tick.
        scenes.push_back (readGraphScene (processor, kPanelWidth, kGraphWidth, kGraphHeight, 3, tick == 4 ? 8 : -1));
    }

    // Then a band moved by part of a pixel and the selection moved with it.
    auto moved = scenes.back();
    moved.bands[4].settings.frequency *= 1.0007f;
    moved.selectedBand = 4;
    scenes.push_back (moved);

    auto largest = 0;

    // One cache serves every scene, in order, so each cached paint builds on what the earlier
    // ticks kept.
    for (size_t tick = 0; tick < scenes.size(); ++tick)
    {
        const auto difference = largestChannelDifference (paintPlainly (scenes[tick], palette), paintWithCache (scenes[tick], palette, cache));
        largest = std::max (largest, difference);

        // This is the last playing tick, before the moved scene, so six ticks have gone through
        // the cache at this point.
        if (tick + 2 == scenes.size())
        {
            EXPECT_EQ (cache.curveGlow.getNumRasterised(), 1) << "the static curve stood still while the audio played";
            EXPECT_EQ (cache.curveCore.getNumRasterised(), 1);
            EXPECT_EQ (cache.nodes[8].outline.getNumRasterised(), 1) << "a hover changes the outline's colour only";
        }
    }

    EXPECT_EQ (largest, 0) << "largest difference from plain drawing, in levels of 255, over " << scenes.size() << " ticks";
    // After the moved scene the glow has been rasterised a second time and so has node 4's body,
    // while node 0's shadow has been rasterised only once.
    EXPECT_EQ (cache.curveGlow.getNumRasterised(), 2) << "the moved band moved the curve";
    EXPECT_EQ (cache.nodes[4].body.getNumRasterised(), 2) << "the moved node";
    EXPECT_EQ (cache.nodes[0].shadow.getNumRasterised(), 1) << "a node that stayed put";
}
