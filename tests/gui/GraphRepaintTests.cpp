/*
 * Tests the response graph inside the panel fixture: how often it really draws its picture and how
 * often it only copies a kept one, when refresh asks for a repaint, and which pixels it leaves in
 * the panel. Each test sets bands or runs noise through the processor, then takes component
 * snapshots, which run real paints. It then reads the graph's paint and picture counters, its
 * scene or the pixels. The counts expected here follow one order: a first paint straight to the
 * screen, a second into the kept picture, and copies after that until something in the scene
 * changes.
 */
#include "GraphTestSupport.h"
#include "PanelFixture.h"
#include "gui/BandNodes.h"
#include "gui/GraphDrawing.h"
#include "plugin/Parameters.h"

#include <algorithm>
#include <cmath>

/** What the graph component costs when nothing moves, and what it shows inside the panel. */
class GraphRepaint : public PanelFixture
{
protected:
    // Returns the graph the panel paints, so the counters and the scene read through it belong to
    // the component on screen.
    TalEqualizerGUI::GraphComponent& graph() { return panel->getGraph(); }

    // A snapshot of the graph's whole bounds runs its paint once, so each call in the tests adds
    // one to getNumPaints.
    juce::Image snapshotOfGraph() { return graph().createComponentSnapshot (graph().getLocalBounds()); }
};

TEST_F (GraphRepaint, AnIdleGraphDrawsItsPictureOnceMoreToKeepItThenOnlyCopiesIt)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic, 300.0f, 4.0f), makeBand (BandType::HighShelf, BandMode::Static, 6000.0f, -3.0f) }, 0);

    const auto first = snapshotOfGraph();
    const auto second = snapshotOfGraph();
    // Counted after exactly two paints, before the two that should only copy.
    const auto drawnAfterTwo = graph().getNumPicturesDrawn();
    const auto third = snapshotOfGraph();
    const auto fourth = snapshotOfGraph();

    EXPECT_EQ (drawnAfterTwo, 2) << "straight onto the screen, then once into the kept picture";
    EXPECT_EQ (graph().getNumPicturesDrawn(), 2) << "later paints copy it";
    EXPECT_EQ (graph().getNumPaints(), 4);

    // Inside the frame of rounded corners and edges the copy is the same to the bit; in the frame
    // its blend may round differently (compared premultiplied, as drawn over the panel).
    const auto opaque = GraphDrawing::transparentFrame (graph().readScene()).subtractedFrom (graph().getLocalBounds());
    // Worst channel difference found in the frame over all three copies, in steps of 0 to 255.
    auto largestFrameDifference = 0;

    // Every later snapshot is compared with the first one, which was painted directly.
    for (const auto* copy : { &second, &third, &fourth })
    {
        for (int y = 0; y < first.getHeight(); ++y)
        {
            for (int x = 0; x < first.getWidth(); ++x)
            {
                const auto a = first.getPixelAt (x, y), b = copy->getPixelAt (x, y);

                if (opaque.contains (x, y))
                {
                    ASSERT_EQ (a, b) << "at " << x << ", " << y;
                    continue;
                }

                // getPixelARGB gives premultiplied values, so a translucent frame pixel is judged
                // by how it would blend, not by its raw colour.
                const auto pa = a.getPixelARGB(), pb = b.getPixelARGB();
                // The largest of this pixel's four channel differences joins the running maximum.
                largestFrameDifference = std::max ({ largestFrameDifference, std::abs ((int) pa.getRed() - (int) pb.getRed()),
                                                     std::abs ((int) pa.getGreen() - (int) pb.getGreen()),
                                                     std::abs ((int) pa.getBlue() - (int) pb.getBlue()),
                                                     std::abs ((int) pa.getAlpha() - (int) pb.getAlpha()) });
            }
        }
    }

    EXPECT_LE (largestFrameDifference, 1) << "the copy looks as the direct paint did";

    // Band 1's gain goes from -3 to -2 dB, so the scene no longer matches the kept picture.
    processor.setBand (1, makeBand (BandType::HighShelf, BandMode::Static, 6000.0f, -2.0f), false);
    snapshotOfGraph();
    EXPECT_EQ (graph().getNumPicturesDrawn(), 3) << "a changed band is drawn again";
}

TEST_F (GraphRepaint, RefreshAsksForARepaintOnlyWhenThePictureWouldChange)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 300.0f, 4.0f) }, 0);
    snapshotOfGraph();

    // The snapshot above made the shown picture current, so with an unchanged processor there is
    // nothing to repaint.
    EXPECT_FALSE (graph().refresh()) << "nothing changed";

    processor.setBand (0, makeBand (BandType::Bell, BandMode::Static, 300.0f, 5.0f), false);
    EXPECT_TRUE (graph().refresh()) << "a band moved";
    snapshotOfGraph();
    EXPECT_FALSE (graph().refresh());

    // 0.2 s of noise at 48 kHz gives the analyser levels that differ from the ones last shown.
    GraphTestSupport::runNoise (processor, 48000.0, 0.2);
    EXPECT_TRUE (graph().refresh()) << "the spectrum moved";
    snapshotOfGraph();

    // Turning power off changes the picture by itself, so it asks once even with no new audio.
    processor.setParameterPlainValue (Parameters::power, 0.0f);
    EXPECT_TRUE (graph().refresh()) << "power went off";
    snapshotOfGraph();

    GraphTestSupport::runNoise (processor, 48000.0, 0.2);
    EXPECT_FALSE (graph().refresh()) << "with power off the spectrum is not drawn";
}

TEST_F (GraphRepaint, WithTheSpectrumOffPlayingAudioAsksForNoRepaint)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 300.0f, 4.0f) }, 0);
    GraphTestSupport::runNoise (processor, 48000.0, 0.3); // the sample rate the graph draws with
    processor.setSpectrumMode (SpectrumMode::off);
    EXPECT_TRUE (graph().refresh()) << "the mode changed";
    snapshotOfGraph();

    GraphTestSupport::runNoise (processor, 48000.0, 0.3);
    EXPECT_FALSE (graph().refresh()) << "no spectrum is drawn";

    processor.setSpectrumMode (SpectrumMode::inputAndOutput);
    GraphTestSupport::runNoise (processor, 48000.0, 0.3);
    EXPECT_TRUE (graph().refresh());
    // The live input spectrum must rise more than 20 dB over kSpectrumFloorDb at one point at
    // least, which a scene still at the floor would not.
    const auto input = graph().readScene().inputSpectrumDb;
    EXPECT_TRUE (std::any_of (input.begin(), input.end(), [] (float level) { return level > kSpectrumFloorDb + 20.0f; }))
        << "the graph reads the input's spectrum";
}

TEST_F (GraphRepaint, ThePanelShowsTheGraphOfAPlayingInstance)
{
    // Ten Dynamic bands and two seconds of noise, so spectrum and dynamic offsets are live before
    // the panel is sized and band 5 is selected.
    GraphTestSupport::setTenBands (processor, true);
    GraphTestSupport::runNoise (processor, 48000.0, 2.0);
    panel->setSize (1207, 690);
    panel->selectBand (5);
    panel->setDynamicReveal (1.0f);
    panel->refreshFromProcessor();

    writeSnapshot (*panel, "graph_in_panel_ten_bands_playing");

    // The selected band's node is drawn in its slot's colour brightened at its place, left of its number.
    const auto centre = BandNodes::centre (processor.getBand (5).settings, graph().getMapping())
                      - juce::Point<float> (0.8f * BandNodes::radius ((float) panel->getWidth()), 0.0f);
    // Slot 5's palette colour brightened by 0.3; only green is compared, within 40 steps, along
    // with a brightness over 0.7.
    const auto expected = panel->getPalette().bandColour (5).brighter (0.3f);
    // The node centre is in graph coordinates; adding the graph's position moves it into the
    // panel's, where pixelAt reads.
    const auto seen = pixelAt (*panel, (centre + graph().getPosition().toFloat()).roundToInt());
    EXPECT_NEAR (seen.getGreen(), expected.getGreen(), 40) << seen.toDisplayString (true);
    EXPECT_GT (seen.getBrightness(), 0.7f);
}

TEST_F (GraphRepaint, TheOpaqueGraphShowsThePanelInItsCornersAsATransparentOneWould)
{
    GraphTestSupport::setTenBands (processor, true);
    GraphTestSupport::runNoise (processor, 48000.0, 1.0);
    panel->setSize (1207, 690);
    panel->selectBand (5);
    panel->refreshFromProcessor();
    // The comparison needs the graph to start opaque, or both snapshots below would take the
    // transparent path.
    ASSERT_TRUE (graph().isOpaque());

    // Fractional scales put the rounded corners across partial pixels, where the two paths could
    // round apart.
    for (const auto scale : { 1.0f, 1.25f, 1.5f })
    {
        // A snapshot of the whole panel, children included, at this scale.
        const auto snapshot = [&] { return panel->createComponentSnapshot (panel->getLocalBounds(), true, scale); };

        // Once to draw the graph's picture and once to keep it, so both sides below copy it back.
        snapshot();
        snapshot();
        const auto opaque = snapshot();

        // Transparent for one snapshot only and opaque again at once, so the next scale starts
        // from the same state.
        graph().setOpaque (false);
        const auto transparent = snapshot();
        graph().setOpaque (true);

        // Not one channel of one pixel may differ at any of the three scales.
        EXPECT_EQ (GraphTestSupport::largestChannelDifference (opaque, transparent), 0) << "at a scale of " << scale;
    }
}
