/*
 * Checks what the graph draws besides the band curves. It tests the text of the drag and pointer
 * readouts, where the drag readout sits across three display sizes, and readouts driven by real
 * mouse events through the panel fixture. It also tests node numbers and colours with power on and
 * off, and the spectrum legend. Many tests draw a scene with and without one change and use
 * differingArea to confirm that only the expected region changed.
 */
#include "GraphTestSupport.h"
#include "PanelFixture.h"
#include "gui/BandNodes.h"
#include "gui/GraphDrawing.h"
#include "gui/GraphReadouts.h"
#include "gui/ReadableText.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <cmath>

using namespace GraphTestSupport;

/*  What the graph draws besides the bands: the dragged band's values beside its node, the pointer's
    place over an empty spot, the nodes' numbers and slot colours, the spectra's legend and the
    dimmed picture with power off. */
namespace
{
    /** The area where two pictures differ; empty when they are the same. */
    juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
    {
        // Starts empty and grows as the union of every differing pixel. It scans only a's size, so
        // both images must be the same size.
        juce::Rectangle<int> area;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

        return area;
    }

    /** How close a pixel comes to a colour, summed over the channels. */
    int colourDistance (juce::Colour a, juce::Colour b)
    {
        // Alpha is ignored; the result ranges from 0 to 765.
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    }
} // namespace

TEST (GraphReadouts, TheTextsGiveFrequencyGainAndQOrThePassFiltersType)
{
    auto bell = makeReadout (BandType::Bell, 1000.0f, 3.0f, 1.0f).settings;
    auto cut = makeReadout (BandType::LowShelf, 250.4f, -12.3f, 0.7f).settings;
    auto pass = makeReadout (BandType::HighPass, 80.0f, 5.0f, 0.71f).settings;

    // 1000 Hz shows as 1.00 kHz; gain keeps one decimal and a sign; Q keeps two decimals.
    EXPECT_EQ (GraphReadouts::dragText (bell), "1.00 kHz  +3.0 dB  Q 1.00");
    // 250.4 Hz shows as 250 Hz, and Q 0.7 as 0.70.
    EXPECT_EQ (GraphReadouts::dragText (cut), "250 Hz  -12.3 dB  Q 0.70");
    EXPECT_EQ (GraphReadouts::dragText (pass), "80 Hz  High-pass  Q 0.71") << "no gain for a pass filter, whatever it stores";
    // 12500 Hz shows as 12.50 kHz; zero gain shows as +0.0 dB.
    EXPECT_EQ (GraphReadouts::cursorText (12500.0f, 0.0f), "12.50 kHz  +0.0 dB");
}

TEST (GraphReadouts, ADragShowsTheBandsValuesBesideItsNodeInsideThePlotUntilTheRelease)
{
    const struct
    {
        BandType type;
        float frequency, gain;
    } cases[] = {
        { BandType::Bell, 1000.0f, 0.0f },   // room above and right
        { BandType::Bell, 19000.0f, 17.0f }, // top right corner: turned left and below
        { BandType::LowPass, 20.0f, 0.0f },  // at the left edge
    };

    // The panel's width and the graph's size at 50, 100 and 150 % of a 1115-wide editor.
    const struct
    {
        float panelWidth, width, height;
    } sizes[] = { { 558.0f, 518.0f, 173.0f }, { 1115.0f, 1031.0f, 375.0f }, { 1673.0f, 1547.0f, 575.0f } };

    for (const auto& size : sizes)
    {
        const auto panelWidth = size.panelWidth;

        for (const auto& c : cases)
        {
            auto scene = makeScene (panelWidth, size.width, size.height);
            scene.setBand (0, makeReadout (c.type, c.frequency, c.gain));
            // First the picture with no drag, to compare against once dragBand is set.
            const auto without = drawScene (scene);
            scene.dragBand = 0;

            const auto mapping = GraphDrawing::mappingFor (scene);
            const auto area = GraphReadouts::dragArea (scene);
            // A 2×2 square on the node's centre, grown by 1.18 radius on every side, covers the
            // node and its outline.
            const auto node = juce::Rectangle<float> (2.0f, 2.0f).withCentre (BandNodes::centre (scene.bands[0].settings, mapping)).expanded (1.18f * BandNodes::radius (panelWidth));
            const auto context = ::testing::Message() << "W " << panelWidth << ", " << c.frequency << " Hz, " << c.gain << " dB";

            ASSERT_FALSE (area.isEmpty()) << context;
            EXPECT_TRUE (mapping.getPlotArea().contains (area)) << context;
            EXPECT_FALSE (area.intersects (node)) << context << ": the node stays in sight";
            // The readout must be at least 1.5 times the minimum readable text height, at every
            // size.
            EXPECT_GE (area.getHeight(), 1.5f * ReadableText::minimumHeight) << context << ": readable at every size";

            const auto changed = differingArea (without, drawScene (scene));
            EXPECT_FALSE (changed.isEmpty()) << context;
            // Everything that changed must lie within the readout's area, rounded outward and
            // grown by 1 px.
            EXPECT_TRUE (area.toNearestIntEdges().expanded (1).contains (changed)) << context << ": drawn where it says, and nothing else changes";
        }
    }
}

TEST_F (PanelFixture, TheDragReadoutFollowsARealDragAndGoesWithTheRelease)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, 0);
    auto& graph = panel->getGraph();
    // The drag starts exactly on the node's centre, so the press grabs band 0.
    const auto from = BandNodes::centre (processor.getBand (0).settings, graph.getMapping());

    Mouse::press (graph, from);
    // Moves 40 px right and 30 px up while the button is held.
    Mouse::drag (graph, from, from + juce::Point<float> (40.0f, -30.0f));
    EXPECT_EQ (graph.readScene().dragBand, 0);
    EXPECT_FALSE (GraphReadouts::dragArea (graph.readScene()).isEmpty());

    Mouse::release (graph, from, from + juce::Point<float> (40.0f, -30.0f));
    // Release clears the drag, so the readout goes away.
    EXPECT_EQ (graph.readScene().dragBand, -1);
    EXPECT_TRUE (GraphReadouts::dragArea (graph.readScene()).isEmpty());
}

TEST_F (PanelFixture, ThePointersFrequencyAndGainShowOverEmptyGraphOnly)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, 0);
    auto& graph = panel->getGraph();
    const auto mapping = graph.getMapping();
    // 20 % across and 30 % down the plot, away from the band at 1 kHz, 0 dB.
    const auto spot = mapping.getPlotArea().getRelativePoint (0.2f, 0.3f);
    // Sends a plain move with no button pressed.
    const auto move = [&] (juce::Point<float> at) { graph.mouseMove (Mouse::event (graph, at, at, false)); };

    move (spot);
    auto scene = graph.readScene();
    EXPECT_TRUE (scene.showsCursor);
    const auto area = GraphReadouts::cursorArea (scene);
    ASSERT_FALSE (area.isEmpty());
    EXPECT_FALSE (area.contains (spot)) << "beside the pointer, not under it";
    EXPECT_TRUE (mapping.getPlotArea().contains (area));

    // Over the node, the pointer readout must not show.
    move (BandNodes::centre (processor.getBand (0).settings, mapping));
    EXPECT_TRUE (GraphReadouts::cursorArea (graph.readScene()).isEmpty()) << "over a node its tooltip speaks instead";

    // 5 px beyond the plot's bottom-right corner.
    move (mapping.getPlotArea().getBottomRight() + juce::Point<float> (5.0f, 5.0f));
    EXPECT_TRUE (GraphReadouts::cursorArea (graph.readScene()).isEmpty()) << "outside the plot";

    move (spot);
    // Leaving the graph hides the readout even though the last move was over an empty spot.
    graph.mouseExit (Mouse::event (graph, spot, spot, false));
    EXPECT_TRUE (GraphReadouts::cursorArea (graph.readScene()).isEmpty()) << "gone with the pointer";
}

TEST (GraphReadouts, EveryNodeShowsItsNumberOnItsSlotsColourAndWithPowerOffBothStayInGrey)
{
    const PanelPalette palette;
    auto scene = makeScene();

    for (int i = 0; i < kNumBandSlots; ++i)
        scene.setBand (i, makeReadout (BandType::Bell, 40.0f * std::pow (1.9f, (float) i), i % 2 == 0 ? 6.0f : -6.0f));

    const auto mapping = GraphDrawing::mappingFor (scene);
    const auto r = BandNodes::radius (scene.panelWidth);

    // The same scene is drawn with power on and then off; only the expected colours change.
    for (const auto power : { true, false })
    {
        scene.powerOn = power;
        const auto image = drawScene (scene, palette);

        for (int i = 0; i < kNumBandSlots; ++i)
        {
            const auto centre = BandNodes::centre (scene.bands[(size_t) i].settings, mapping);
            // 0.8 radius left of the centre, on the body and clear of the number.
            const auto body = image.getPixelAt (juce::roundToInt (centre.x - 0.8f * r), juce::roundToInt (centre.y));
            const auto expected = power ? palette.bandColour (i) : palette.powerOffNode;
            EXPECT_LT (colourDistance (body, expected), 30) << "slot " << i << (power ? "" : ", power off") << ": " << body.toDisplayString (false);

            // The number: dark ink inside the node.
            auto inked = 0;

            // Scans a square of ±0.6 radius around the centre for dark pixels; more than 4 means a
            // number was drawn.
            for (int y = (int) (centre.y - 0.6f * r); y <= (int) (centre.y + 0.6f * r); ++y)
                for (int x = (int) (centre.x - 0.6f * r); x <= (int) (centre.x + 0.6f * r); ++x)
                    inked += image.getPixelAt (x, y).getPerceivedBrightness() < 0.25f ? 1 : 0;

            EXPECT_GT (inked, 4) << "slot " << i << (power ? "" : ", power off") << ": no number";
        }
    }
}

TEST (GraphReadouts, WithPowerOffTheCurveAndNodesStayButNotTheSpectrum)
{
    auto scene = makeScene();
    scene.powerOn = false;
    // Power is off from the start, and the picture has no band yet.
    const auto empty = drawScene (scene);

    scene.setBand (0, makeReadout (BandType::Bell, 1000.0f, 9.0f));
    const auto withBand = drawScene (scene);
    const auto changed = differingArea (empty, withBand);
    const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
    // The band's curve must change pixels across more than 90 % of the plot's width.
    EXPECT_GT (changed.getWidth(), 0.9f * plot.getWidth()) << "the curve runs across the plot";

    scene.spectrumDb.fill (-20.0f);
    // Filling the spectrum changes nothing while power is off.
    EXPECT_TRUE (differingArea (withBand, drawScene (scene)).isEmpty()) << "no analyser while power is off";
}

TEST (GraphReadouts, TheLegendNamesBothSpectraInTheirColoursOnlyWhileBothShow)
{
    const PanelPalette palette;
    auto scene = makeScene();
    // Flat spectra: output at -30 dB, input at -20 dB.
    scene.spectrumDb.fill (-30.0f);
    scene.inputSpectrumDb.fill (-20.0f);

    scene.spectrumMode = SpectrumMode::output;
    // With only the output shown, there is no legend.
    EXPECT_TRUE (GraphReadouts::legendArea (scene).isEmpty());

    scene.spectrumMode = SpectrumMode::inputAndOutput;
    const auto area = GraphReadouts::legendArea (scene);
    const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
    ASSERT_FALSE (area.isEmpty());
    EXPECT_TRUE (plot.contains (area));
    EXPECT_GT (area.getX(), plot.getCentreX()) << "at the top right, away from the gain labels";

    // Between the two spectra only the input's fill lies: violet, far bluer than green, as
    // neither the output's cyan nor a grey is.
    const auto image = drawScene (scene, palette);
    // At -25 dB, midway between the two flat spectra.
    const auto between = image.getPixelAt (juce::roundToInt (plot.getCentreX()), juce::roundToInt (GraphDrawing::spectrumToY (-25.0f, plot)));
    EXPECT_GT (between.getBlue(), between.getGreen() + 20) << between.toDisplayString (false);
}

/** Pictures to look at, at 50, 100 and 150 %: ten numbered nodes in their slots' colours, band 4
    dragged with its readout, noise in both spectra with their legend; the pointer's readout over
    an empty spot; and the same bands with power off. */
TEST (GraphReadouts, SnapshotsAtEveryDisplaySize)
{
    TalEqualizerAudioProcessor processor;
    setTenBands (processor, true);
    processor.setSpectrumMode (SpectrumMode::inputAndOutput);
    // Noise at amplitude 0.2 fills both spectra so the legend appears.
    runNoise (processor, 48000.0, 2.0, 0.2f);

    const struct
    {
        const char* name;
        float panelWidth, width, height;
    } sizes[] = { { "50", 558.0f, 518.0f, 173.0f }, { "100", 1115.0f, 1031.0f, 375.0f }, { "150", 1673.0f, 1547.0f, 575.0f } };

    for (const auto& size : sizes)
    {
        auto scene = readGraphScene (processor, size.panelWidth, size.width, size.height, 3, -1);
        scene.dragBand = 3;
        // These asserts make sure the snapshot really shows the drag readout and the legend.
        ASSERT_FALSE (GraphReadouts::dragArea (scene).isEmpty());
        ASSERT_FALSE (GraphReadouts::legendArea (scene).isEmpty());
        writeSnapshot (drawScene (scene), juce::String ("handles-drag-") + size.name);

        scene.dragBand = -1;
        scene.showsCursor = true;
        // The pointer sits 62 % across and 80 % down the plot, over empty graph.
        scene.cursor = GraphDrawing::mappingFor (scene).getPlotArea().getRelativePoint (0.62f, 0.8f);
        ASSERT_FALSE (GraphReadouts::cursorArea (scene).isEmpty());
        writeSnapshot (drawScene (scene), juce::String ("handles-cursor-") + size.name);
    }

    // Power off for the last set of snapshots, with the same bands and sizes.
    processor.setParameterPlainValue (Parameters::power, 0.0f);

    for (const auto& size : sizes)
        writeSnapshot (drawScene (readGraphScene (processor, size.panelWidth, size.width, size.height, 3, -1)), juce::String ("handles-power-off-") + size.name);
}
