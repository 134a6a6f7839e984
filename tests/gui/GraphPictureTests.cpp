/*
 * Draws graph scenes into images and checks chosen pixels. Some tests set up a real processor with
 * ten bands, feed it noise, read its state into a GraphScene and draw it; others build scenes by
 * hand. Each test samples node bodies, curve cores, plot edges or whole regions, and several write
 * PNG snapshots for a person to look at. Other tests check that a paint cache left over from an
 * earlier scene does not change a picture, that scene equality follows only what is drawn, and
 * that a KeptPicture copy matches a direct paint.
 */
#include "GraphTestSupport.h"
#include "gui/BandNodes.h"
#include "gui/GraphDrawing.h"
#include "gui/KeptPicture.h"
#include "gui/PlacementPalette.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace GraphTestSupport;

namespace
{
    // Fills in the standard panel width and graph size, so each test only picks the selected and
    // hovered band; both default to -1.
    GraphScene readScene (const TalEqualizerAudioProcessor& processor, int selected = -1, int hover = -1)
    {
        return readGraphScene (processor, kPanelWidth, kGraphWidth, kGraphHeight, selected, hover);
    }

    // Rounds to the nearest pixel, so a sample lands on the pixel the drawing covered at that
    // point.
    juce::Point<int> pixelOf (juce::Point<float> point)
    {
        return point.roundToInt();
    }

    // Walks only over a's width and height, so both images must be the same size; returns false at
    // the first pixel that differs.
    bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
} // namespace

/** Whole pictures of the graph, drawn from what a running instance shows, written as PNGs. */
TEST (GraphPicture, APlayingInstanceShowsItsSpectrumCurvesAndNodes)
{
    const PanelPalette palette;

    // Runs the whole check twice, with static bands and then with dynamic ones, and writes one
    // snapshot for each.
    for (const auto dynamic : { false, true })
    {
        TalEqualizerAudioProcessor processor;
        setTenBands (processor, dynamic);
        // Two seconds of noise at 48 kHz gives the analyser a spectrum and gives the dynamic bands
        // something to react to.
        runNoise (processor, 48000.0, 2.0);

        // Band 3 is selected and band 8 is hovered, so both states show in the snapshot.
        const auto scene = readScene (processor, 3, 8);
        const auto image = drawScene (scene, palette);
        writeSnapshot (image, dynamic ? "graph_ten_bands_dynamic_live" : "graph_ten_bands_static");

        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto plot = mapping.getPlotArea();
        // The loudest analyser bin; above -60 dB means the noise reached the spectrum.
        const auto spectrumPeak = *std::max_element (scene.spectrumDb.begin(), scene.spectrumDb.end());
        EXPECT_GT (spectrumPeak, -60.0f) << "the noise reached the analyser";

        // Band 3 is selected: its node's body (left of its number) is its slot's colour brightened, whatever lies under it.
        const auto selectedBody = pixelOf (BandNodes::centre (scene.bands[3].settings, mapping)
                                           - juce::Point<float> (0.8f * BandNodes::radius (scene.panelWidth), 0.0f));
        // The point is 0.8 radius left of the centre: inside the node but clear of its number.
        // Exact equality means the body is drawn opaque.
        EXPECT_EQ (image.getPixelAt (selectedBody.x, selectedBody.y), palette.bandColour (3).brighter (0.3f));

        // These four bands must follow the dynamic flag. In the dynamic run they must also show a
        // gain offset other than zero, which the noise produced.
        for (const auto i : { 2, 5, 6, 7 })
        {
            const auto& band = scene.bands[(size_t) i];
            EXPECT_EQ (isDynamicBand (band.settings), dynamic);
            EXPECT_EQ (band.dynamicGainDb != 0.0f, dynamic) << "band " << i << " offset " << band.dynamicGainDb;
        }

        // The notch at 1 kHz cuts deeper than -18 dB: the curve touches the bottom edge there.
        const auto notchX = juce::roundToInt (mapping.frequencyToX (1000.0f));
        // Samples the last pixel row inside the plot at the notch's x; brightness above 0.6 means
        // the curve's core is drawn there.
        EXPECT_GT (image.getPixelAt (notchX, (int) plot.getBottom() - 1).getBrightness(), 0.6f) << "curve core at the bottom edge";
    }
}

TEST (GraphPicture, WithPowerOffTheCurveAndNodesStayInGreysAndNoSpectrumOrColourShows)
{
    TalEqualizerAudioProcessor processor;
    setTenBands (processor, true);
    runNoise (processor, 48000.0, 1.0);
    // Power goes off after the noise has run, so the analyser holds data that must not be drawn.
    processor.setParameterPlainValue (Parameters::power, 0.0f);

    const auto scene = readScene (processor, 3);
    // Stops the test if the power parameter did not reach the scene.
    ASSERT_FALSE (scene.powerOn);

    const auto image = drawScene (scene);
    writeSnapshot (image, "graph_power_off");

    const auto mapping = GraphDrawing::mappingFor (scene);
    const auto plot = mapping.getPlotArea().toNearestInt();

    // Greys only: the slot colours, the spectrum and the blue 0 dB line are all gone.
    for (int y = plot.getY(); y < plot.getBottom(); y += 3)
    {
        for (int x = plot.getX(); x < plot.getRight(); x += 3)
        {
            // Samples every third pixel in each direction over the plot, which is enough to catch
            // a coloured line or fill.
            const auto c = image.getPixelAt (x, y);
            // Spread is the largest channel minus the smallest: 0 for a pure grey. The limit of 24
            // allows for antialiased edges.
            const auto spread = juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) - juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
            ASSERT_LE (spread, 24) << "at " << x << ", " << y << ": " << c.toDisplayString (false);
        }
    }

    // Every node is there in the power-off grey, left of its number.
    const PanelPalette palette;

    for (int i = 0; i < kNumBandSlots; ++i)
    {
        // Inactive slots draw no node, so there is nothing to sample.
        if (! scene.isActive (i))
            continue;

        // The same point as for the selected node: 0.8 radius left of the centre, clear of the
        // number.
        const auto body = pixelOf (BandNodes::centre (scene.bands[(size_t) i].settings, mapping) - juce::Point<float> (0.8f * BandNodes::radius (scene.panelWidth), 0.0f));
        EXPECT_EQ (image.getPixelAt (body.x, body.y), palette.powerOffNode) << "band " << i;
    }

    // A pixel on row 0 at mid-width must not be opaque black, which shows the outline is still
    // drawn along the top with power off.
    EXPECT_NE (image.getPixelAt ((int) kGraphWidth / 2, 0), juce::Colours::black) << "the outline along the top";
}

TEST (GraphPicture, WithNoBandTheGridTheFlatCurveAndTheHintAreDrawn)
{
    // A scene with no band at all, so the curve is flat at 0 dB.
    const auto scene = makeScene();
    const auto image = drawScene (scene);
    writeSnapshot (image, "graph_no_bands");

    const auto mapping = GraphDrawing::mappingFor (scene);
    const auto plot = mapping.getPlotArea();
    // The 0 dB line's row, rounded the way the sample below needs it.
    const auto zeroDb = juce::roundToInt (mapping.gainToY (0.0f));

    // The flat curve's core, 0.0038 W thick, centred on the 0 dB line.
    EXPECT_GT (image.getPixelAt ((int) plot.getCentreX(), zeroDb).getBrightness(), 0.85f);

    // Somewhere in the hint's box the text lights pixels up.
    auto brightest = 0.0f;
    // The hint box's offsets and height are fractions of the panel width.
    const auto w = kPanelWidth;
    // The box starts 0.7 % of W in from the plot's left edge and 3 % of W above its bottom. It
    // spans 48 % of the plot's width and 2.2 % of W in height; for W = 1115 that height is about
    // 24.5 px.
    const auto hint = juce::Rectangle<float> (plot.getX() + 0.007f * w, plot.getBottom() - 0.03f * w, 0.48f * plot.getWidth(), 0.022f * w)
                          .toNearestInt();

    for (int y = hint.getY(); y < hint.getBottom(); ++y)
        for (int x = hint.getX(); x < hint.getRight(); ++x)
            brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

    // Brightness above 0.6 anywhere in the box means the hint text was drawn.
    EXPECT_GT (brightest, 0.6f);
}

TEST (GraphPicture, EqualScenesGiveEqualPicturesWhateverTheCacheHeld)
{
    auto scene = makeScene();
    addTenBands (scene, true);

    // The other scene differs in one dynamic offset, one frequency and the sample rate, so
    // painting it first leaves the cache holding another scene's state.
    auto other = scene;
    other.bands[2].dynamicGainDb = -1.0f;
    other.bands[4].settings.frequency = 3000.0f;
    other.sampleRate = 96000.0;

    // Paints into a new transparent software image of the scene's size, using whatever cache is
    // passed in.
    const auto draw = [] (const GraphScene& s, GraphPaintCache& cache) {
        juce::Image image (juce::Image::ARGB, (int) s.width, (int) s.height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        GraphDrawing::paintGraph (g, s, {}, cache);
        return image;
    };

    // The warm cache has painted the other scene and the fresh one has painted nothing. Equal
    // results mean the cache's contents never change the picture.
    GraphPaintCache warm, fresh;
    draw (other, warm);
    EXPECT_TRUE (sameImages (draw (scene, warm), draw (scene, fresh)));
}

TEST (GraphPicture, AScenesEqualityIgnoresWhatIsNotDrawn)
{
    TalEqualizerAudioProcessor processor;
    setTenBands (processor, false);
    runNoise (processor, 48000.0, 0.5);

    const auto first = readScene (processor);
    // Two reads with nothing run in between must compare equal.
    EXPECT_EQ (readScene (processor), first) << "nothing ran in between";
    // Selection and hover change the picture, so they must also change equality.
    EXPECT_NE (readScene (processor, 1), first) << "the selection is drawn";
    EXPECT_NE (readScene (processor, -1, 1), first) << "the hover outline is drawn";

    // A quieter run at amplitude 0.05 moves the spectrum, which is drawn.
    runNoise (processor, 48000.0, 0.5, 0.05f);
    const auto quieter = readScene (processor);
    EXPECT_NE (quieter, first) << "the spectrum moved";

    processor.setParameterPlainValue (Parameters::power, 0.0f);
    const auto off = readScene (processor);
    runNoise (processor, 48000.0, 0.5);
    // Noise runs again after power-off, yet the picture must count as unchanged, because the
    // spectrum is hidden. The check uses drawsSamePictureAs rather than ==.
    EXPECT_TRUE (readScene (processor).drawsSamePictureAs (off)) << "with power off the spectrum is not drawn";
}

TEST (GraphPicture, AKeptPictureCopiedBackLooksAsTheDirectPaintDid)
{
    auto scene = makeScene();
    addTenBands (scene, true);

    // On a backdrop like the panel's, so the rounded corners blend with something.
    const auto canvas = [&] {
        // Each call gives a fresh backdrop with identical pixels, so the direct paint and the copy
        // start from the same image.
        juce::Image image (juce::Image::ARGB, (int) scene.width, (int) scene.height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // A vertical gradient from the top to the bottom of the scene.
        g.setGradientFill ({ juce::Colour (0xff203040), 0.0f, 0.0f, juce::Colour (0xff102030), 0.0f, scene.height, false });
        g.fillAll();
        return image;
    };

    GraphPaintCache cache;
    auto direct = canvas();
    {
        juce::Graphics g (direct);
        // The direct path: paint straight onto the backdrop.
        GraphDrawing::paintGraph (g, scene, {}, cache);
    }

    KeptPicture kept;
    // The kept path: paint once at scale 1.0 into KeptPicture, with the transparent frame marked,
    // then copy it onto a second backdrop.
    kept.redraw ((int) scene.width, (int) scene.height, 1.0f, GraphDrawing::transparentFrame (scene),
                 [&] (juce::Graphics& g) { GraphDrawing::paintGraph (g, scene, {}, cache); });
    auto copied = canvas();
    {
        juce::Graphics g (copied);
        kept.drawTo (g);
    }

    const auto opaque = kept.getOpaqueArea();
    // The opaque area must be exactly the image bounds minus the transparent frame; any other
    // result fails at once.
    ASSERT_EQ (opaque, GraphDrawing::transparentFrame (scene).subtractedFrom (direct.getBounds())) << "the inside was found opaque";
    auto largestDifference = 0;

    for (int y = 0; y < direct.getHeight(); ++y)
    {
        for (int x = 0; x < direct.getWidth(); ++x)
        {
            const auto a = direct.getPixelAt (x, y), b = copied.getPixelAt (x, y);

            // Inside the opaque area the copy must match exactly. In the frame, blending into the
            // kept image and then onto the backdrop may round differently.
            if (opaque.contains (x, y))
            {
                ASSERT_EQ (a, b) << "at " << x << ", " << y;
            }

            largestDifference = std::max ({ largestDifference, std::abs (a.getRed() - b.getRed()),
                                            std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
        }
    }

    // Over all pixels, frame included, no channel may differ by more than 1.
    EXPECT_LE (largestDifference, 1) << "the blended frame differs by rounding at most";
}

TEST (GraphPicture, NodesShowTheirModeAndHowFarTheirDynamicGainHasMoved)
{
    const PanelPalette palette;

    // Composes over on top of under, the way a translucent fill lands on what is below it.
    const auto blend = [] (juce::Colour under, juce::Colour over) { return under.overlaidWith (over); };

    // Colours count as equal when each channel differs by at most 3, to absorb antialiasing.
    const auto close = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) <= 3 && std::abs (a.getGreen() - b.getGreen()) <= 3
            && std::abs (a.getBlue() - b.getBlue()) <= 3;
    };

    // Each case gives the band's mode and dynamic offset, and whether a halo and a level bar
    // should show.
    const struct
    {
        BandMode mode;
        float offset;
        bool halo, bar;
    } cases[] = {
        { BandMode::Static, 0.0f, false, false },
        { BandMode::Dynamic, 0.0f, true, false }, // no activity: the faintest halo, no bar
        { BandMode::Dynamic, -6.0f, true, true }, // at its full range of -6 dB
    };

    for (const auto& c : cases)
    {
        auto scene = makeScene();
        // A single bell at 1 kHz, 0 dB and Q 1 in slot 0, so nothing else overlaps its node.
        scene.setBand (0, makeReadout (BandType::Bell, 1000.0f, 0.0f, 1.0f, c.mode, c.offset));
        const auto image = drawScene (scene, palette);
        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto centre = BandNodes::centre (scene.bands[0].settings, mapping).roundToInt();
        const auto r = BandNodes::radius (scene.panelWidth);
        const auto context = ::testing::Message() << "mode " << (int) c.mode << ", offset " << c.offset;

        const auto body = palette.bandColour (0);
        // The activity value that drives the halo's strength.
        const auto u = BandNodes::dynamicActivity (scene.bands[0]);
        // Above the band number, where a full level bar reaches.
        const auto upper = centre.translated (0, -juce::roundToInt (0.66f * r));
        // With a bar, a near-white translucent colour covers the body; without one, the body shows
        // plain.
        const auto expectedUpper = c.bar ? blend (body, juce::Colour (0xd0ecfaf6)) : body;
        EXPECT_TRUE (close (image.getPixelAt (upper.x, upper.y), expectedUpper))
            << context << ": " << image.getPixelAt (upper.x, upper.y).toDisplayString (true);

        // Above the node, past its outline, only the background and the halo can be seen.
        const auto aboveY = centre.y - juce::roundToInt (1.6f * r);
        // The same row 200 px to the right is taken as the bare background.
        const auto plainBackground = image.getPixelAt (centre.x + 200, aboveY);
        const auto above = image.getPixelAt (centre.x, aboveY);
        // The halo's alpha grows with activity: 0.15 at u = 0 and 0.37 at u = 1.
        const auto halo = body.withAlpha (0.15f + 0.22f * u);
        EXPECT_TRUE (close (above, c.halo ? blend (plainBackground, halo) : plainBackground))
            << context << ": " << above.toDisplayString (true) << " over " << plainBackground.toDisplayString (true);
    }
}

TEST (GraphPicture, MixedPlacementsDrawACurveAndALegendRowInEachPlacementsColour)
{
    const PanelPalette palette;
    const PlacementPalette colours;

    // Builds an active band with Q 0.9 and the given placement and slope.
    const auto band = [] (BandType type, float frequency, float gain, BandPlacement placement, PassSlope slope = PassSlope::db12) {
        auto settings = makeActiveBand (type, frequency, gain, 0.9f);
        settings.placement = placement;
        settings.slope = slope;
        return BandReadout { settings };
    };

    // Counts pixels whose channel differences to the colour sum to less than 12.
    const auto countNear = [] (const juce::Image& image, juce::Colour colour) {
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                const auto distance = std::abs (pixel.getRed() - colour.getRed()) + std::abs (pixel.getGreen() - colour.getGreen())
                                    + std::abs (pixel.getBlue() - colour.getBlue());
                count += distance < 12 ? 1 : 0;
            }

        return count;
    };

    // The same scene at 50, 100 and 150 % of the standard sizes.
    for (const auto scale : { 50, 100, 150 })
    {
        const auto factor = (float) scale / 100.0f;
        auto scene = makeScene (kPanelWidth * factor, kGraphWidth * factor, kGraphHeight * factor);
        scene.sampleRate = 48000.0;
        // Five bands use the placements Stereo, Mid, Side and Left; no band uses Right.
        scene.setBand (0, band (BandType::HighPass, 40.0f, 0.0f, BandPlacement::Stereo, PassSlope::db48));
        scene.setBand (1, band (BandType::Bell, 250.0f, 5.0f, BandPlacement::Mid));
        scene.setBand (2, band (BandType::HighShelf, 6000.0f, 4.0f, BandPlacement::Side));
        scene.setBand (3, band (BandType::Bell, 2500.0f, -6.0f, BandPlacement::Left));
        scene.setBand (4, band (BandType::LowPass, 14000.0f, 0.0f, BandPlacement::Left, PassSlope::db24));
        scene.selectedBand = 1;

        const auto image = drawScene (scene, palette);
        writeSnapshot (image, "graph_placements_" + juce::String (scale));

        for (auto placement : kBandPlacements)
        {
            // Each placement in use must colour more than 20 pixels. Right must colour none, so no
            // curve or legend row appears for it.
            const auto inUse = placement != BandPlacement::Right;
            const auto seen = countNear (image, colours.colourOf (placement));
            const auto name = juce::String (kBandPlacementNames[(size_t) placement]) + " at " + juce::String (scale) + " %";

            if (inUse)
            {
                EXPECT_GT (seen, 20) << name;
            }
            else
            {
                EXPECT_EQ (seen, 0) << name;
            }
        }
    }
}
