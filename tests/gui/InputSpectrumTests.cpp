#include "GraphTestSupport.h"
#include "gui/GraphDrawing.h"
#include "gui/SpectrumRegion.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GraphTestSupport;

namespace
{
    /** A loud input and a quiet output, as a deep cut leaves them. */
    GraphScene sceneWithSpectra (SpectrumMode mode, float inputDb = -20.0f, float outputDb = -70.0f)
    {
        auto scene = makeScene();
        scene.spectrumMode = mode;
        scene.inputSpectrumDb.fill (inputDb);
        scene.spectrumDb.fill (outputDb);
        return scene;
    }

    /** How far a pixel of the plot's middle column, at a spectrum level, stands out from the same
        pixel of an empty graph: the largest channel difference.
    */
    int standsOut (const juce::Image& picture, const GraphScene& scene, float levelDb)
    {
        const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
        const auto x = juce::roundToInt (plot.getX() + plot.getWidth() * 0.43f);
        const auto y = juce::roundToInt (GraphDrawing::spectrumToY (levelDb, plot));
        const auto empty = drawScene (sceneWithSpectra (SpectrumMode::off));
        return largestChannelDifference (picture.getClippedImage ({ x, y, 1, 1 }), empty.getClippedImage ({ x, y, 1, 1 }));
    }
} // namespace

TEST (InputSpectrum, IsDrawnOnlyInInputAndOutputModeInAColourOfItsOwn)
{
    const auto between = -45.0f, belowBoth = -78.0f;

    const struct
    {
        SpectrumMode mode;
        bool inputShows, outputShows;
    } cases[] = {
        { SpectrumMode::off, false, false },
        { SpectrumMode::output, false, true },
        { SpectrumMode::inputAndOutput, true, true },
    };

    for (const auto& c : cases)
    {
        const auto scene = sceneWithSpectra (c.mode);
        const auto picture = drawScene (scene);
        const auto context = ::testing::Message() << "mode " << (int) c.mode;

        EXPECT_EQ (standsOut (picture, scene, between) > 0, c.inputShows) << context << ": above the output, below the input";
        EXPECT_EQ (standsOut (picture, scene, belowBoth) > 0, c.outputShows || c.inputShows) << context << ": below both";
    }

    // Off draws no spectrum at all: other spectra give the same picture.
    EXPECT_EQ (largestChannelDifference (drawScene (sceneWithSpectra (SpectrumMode::off, -10.0f, -10.0f)), drawScene (sceneWithSpectra (SpectrumMode::off))), 0);

    // The same level shows as input and as output in two colours, never as two greys: the input's
    // violet leans to red against green, the output's cyan away from it.
    const auto inputOnly = sceneWithSpectra (SpectrumMode::inputAndOutput, -30.0f, kSpectrumFloorDb);
    const auto outputOnly = sceneWithSpectra (SpectrumMode::output, kSpectrumFloorDb, -30.0f);
    const auto pixelAt = [] (const GraphScene& scene) {
        const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
        return drawScene (scene).getPixelAt (juce::roundToInt (plot.getX() + plot.getWidth() * 0.43f), juce::roundToInt (GraphDrawing::spectrumToY (-50.0f, plot)));
    };
    const auto input = pixelAt (inputOnly), output = pixelAt (outputOnly);
    const auto redOverGreen = [] (juce::Colour c) { return (int) c.getRed() - (int) c.getGreen(); };
    EXPECT_GE (redOverGreen (input), redOverGreen (output) + 8) << input.toDisplayString (false) << " and " << output.toDisplayString (false);
}

TEST (InputSpectrum, TheChangedAreaCoversTheSpectraThatAreDrawnAndNothingWhenNoneIs)
{
    const PanelPalette palette;

    const struct
    {
        const char* name;
        GraphScene shown, next;
        bool repaints;
    } cases[] = {
        { "the input rose, both drawn", sceneWithSpectra (SpectrumMode::inputAndOutput, -40.0f), sceneWithSpectra (SpectrumMode::inputAndOutput, -12.0f), true },
        { "the input fell to the floor, both drawn", sceneWithSpectra (SpectrumMode::inputAndOutput, -12.0f), sceneWithSpectra (SpectrumMode::inputAndOutput, kSpectrumFloorDb), true },
        { "the input moved, only the output drawn", sceneWithSpectra (SpectrumMode::output, -40.0f), sceneWithSpectra (SpectrumMode::output, -12.0f), false },
        { "both moved, spectrum off", sceneWithSpectra (SpectrumMode::off, -40.0f, -60.0f), sceneWithSpectra (SpectrumMode::off, -12.0f, -30.0f), false },
        { "the mode changed", sceneWithSpectra (SpectrumMode::output), sceneWithSpectra (SpectrumMode::inputAndOutput), true },
    };

    for (const auto& c : cases)
    {
        const auto changed = SpectrumRegion::changedArea (c.shown, c.next);
        EXPECT_EQ (! changed.isEmpty(), c.repaints) << c.name;

        const auto a = drawScene (c.shown, palette), b = drawScene (c.next, palette);
        int outside = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y) && ! changed.contains (x, y))
                    ++outside;

        EXPECT_EQ (outside, 0) << c.name << ": pixels that changed outside " << changed.toString();
    }
}

/** Pictures to look at: noise through a boosting and a cutting band, both spectra drawn. */
TEST (InputSpectrum, SnapshotsOfNoiseThroughABoostAndACut)
{
    TalEqualizerAudioProcessor processor;
    BandSettings boost = kDefaultBand, cut = kDefaultBand;
    boost.active = cut.active = true;
    boost.frequency = 180.0f;
    boost.gain = 10.0f;
    boost.q = 0.9f;
    cut.frequency = 3500.0f;
    cut.gain = -15.0f;
    cut.q = 1.4f;
    processor.setBand (0, boost, false);
    processor.setBand (1, cut, false);
    processor.setSpectrumMode (SpectrumMode::inputAndOutput);
    runNoise (processor, 48000.0, 2.0, 0.2f);

    // The panel's width and the graph's size at 50, 100 and 150 % of a 1115-wide editor.
    const struct
    {
        const char* name;
        float panelWidth, width, height;
    } sizes[] = { { "50", 558.0f, 518.0f, 173.0f }, { "100", 1115.0f, 1031.0f, 375.0f }, { "150", 1673.0f, 1547.0f, 575.0f } };

    for (const auto& size : sizes)
    {
        const auto scene = readGraphScene (processor, size.panelWidth, size.width, size.height, -1, -1);
        ASSERT_EQ (scene.spectrumMode, SpectrumMode::inputAndOutput);
        writeSnapshot (drawScene (scene), juce::String ("input-spectrum-") + size.name);

        // Around the boost the output stands above the input, around the cut below it.
        const auto pointAt = [] (float frequency) { return (size_t) juce::roundToInt (319.0f * std::log (frequency / 20.0f) / std::log (1000.0f)); };
        EXPECT_GT (scene.spectrumDb[pointAt (180.0f)], scene.inputSpectrumDb[pointAt (180.0f)] + 6.0f);
        EXPECT_LT (scene.spectrumDb[pointAt (3500.0f)], scene.inputSpectrumDb[pointAt (3500.0f)] - 10.0f);
    }
}
