#include "GraphTestSupport.h"
#include "gui/GraphDrawing.h"
#include "gui/GraphLayers.h"
#include "gui/SpectrumRegion.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace GraphTestSupport;

namespace
{
    /** Two scenes one analyser frame apart, and the panel behind the graph's rounded corners. */
    struct Frames
    {
        GraphScene before, after;
    };

    Frames playingFrames (bool dynamicBands, bool powerOn, float panelWidth, float width, float height,
                          SpectrumMode spectrumMode = SpectrumMode::output)
    {
        TalEqualizerAudioProcessor processor;
        processor.setSpectrumMode (spectrumMode);
        setTenBands (processor, dynamicBands);
        runNoise (processor, 48000.0, 1.0);
        processor.setParameterPlainValue (Parameters::power, powerOn ? 1.0f : 0.0f);

        Frames frames;
        frames.before = readGraphScene (processor, panelWidth, width, height, 3, -1);
        runNoise (processor, 48000.0, 0.2, 0.1f);
        frames.after = readGraphScene (processor, panelWidth, width, height, 3, -1);
        return frames;
    }

    Frames spectrumOnlyFrames (Frames frames)
    {
        // The bands as they were, so only the spectrum moves, as with Static bands.
        frames.after.bands = frames.before.bands;
        return frames;
    }

    Frames listeningTo (Frames frames, int band)
    {
        frames.before.listenBand = frames.after.listenBand = band;
        return frames;
    }

    /** Draws at a display scale on a canvas with a backdrop for the corners, or on the one given,
        within a clip in logical pixels that is widened to whole device pixels, as a window does.
    */
    juce::Image drawAtScale (const GraphScene& scene, float scale, const std::function<void (juce::Graphics&)>& draw,
                             juce::Image canvas = {}, std::optional<juce::Rectangle<int>> clip = {})
    {
        if (canvas.isNull())
            canvas = juce::Image (juce::Image::ARGB, juce::roundToInt (scene.width * scale), juce::roundToInt (scene.height * scale), true,
                                  juce::SoftwareImageType());

        juce::Graphics g (canvas);

        if (clip.has_value() && ! g.reduceClipRegion ((clip->toFloat() * scale).getSmallestIntegerContainer()))
            return canvas;

        // What lies below the graph, drawn again where it is repainted, as a window does.
        g.setGradientFill ({ juce::Colour (0xff203040), 0.0f, 0.0f, juce::Colour (0xff102030), 0.0f, (float) canvas.getHeight(), false });
        g.fillAll();

        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
        return canvas;
    }
} // namespace

/** Painting through the kept layers, whole or only where the last frame changed, gives the very
    pixels a full paint of the new scene gives, at every display scale.
*/
TEST (GraphLayers, ALayeredPaintOfTheChangedAreaIsTheFullPaintToTheBit)
{
    const PanelPalette palette;

    const struct
    {
        const char* name;
        Frames frames;
        bool onlySpectrumMoves;
    } cases[] = {
        { "static bands, one frame on", spectrumOnlyFrames (playingFrames (false, true, kPanelWidth, kGraphWidth, kGraphHeight)), true },
        { "dynamic bands, one frame on", playingFrames (true, true, kPanelWidth, kGraphWidth, kGraphHeight), false },
        { "a 50 % editor", spectrumOnlyFrames (playingFrames (false, true, 579.0f, 533.0f, 302.0f)), true },
        { "a 150 % editor", spectrumOnlyFrames (playingFrames (true, true, 1737.0f, 1604.0f, 913.0f)), true },
        { "input and output spectra", spectrumOnlyFrames (playingFrames (false, true, kPanelWidth, kGraphWidth, kGraphHeight, SpectrumMode::inputAndOutput)), true },
        { "power off", playingFrames (true, false, kPanelWidth, kGraphWidth, kGraphHeight), false },
        { "a band listened to", listeningTo (spectrumOnlyFrames (playingFrames (false, true, kPanelWidth, kGraphWidth, kGraphHeight)), 3), true },
    };

    for (const auto& c : cases)
    {
        const auto& before = c.frames.before;
        const auto& after = c.frames.after;
        const auto changed = SpectrumRegion::changedArea (before, after);
        const juce::Rectangle<int> whole { (int) after.width, (int) after.height };

        if (c.onlySpectrumMoves)
        {
            EXPECT_LT (changed.getHeight(), whole.getHeight()) << c.name << ": only the spectrum's place is repainted";
        }
        else if (after.powerOn)
        {
            EXPECT_EQ (changed, whole) << c.name;
        }

        for (const auto scale : { 1.0f, 1.25f, 1.5f, 2.0f })
        {
            const auto context = ::testing::Message() << c.name << " at a scale of " << scale;
            GraphPaintCache fullCache, layeredCache;
            GraphLayers layers;

            const auto full = drawAtScale (after, scale, [&] (juce::Graphics& g) { GraphDrawing::paintGraph (g, after, palette, fullCache); });

            // The last frame painted whole through the layers, then the new one only where it changed.
            auto shown = drawAtScale (before, scale, [&] (juce::Graphics& g) { layers.paint (g, before, palette, layeredCache); });
            const auto repainted = drawAtScale (
                after, scale, [&] (juce::Graphics& g) { layers.paint (g, after, palette, layeredCache); }, shown, changed);

            EXPECT_EQ (largestChannelDifference (full, repainted), 0) << context;

            const auto whollyLayered = drawAtScale (after, scale, [&] (juce::Graphics& g) { layers.paint (g, after, palette, layeredCache); });
            EXPECT_EQ (largestChannelDifference (full, whollyLayered), 0) << context << ", painted whole";
            EXPECT_EQ (layers.getNumBackgroundsDrawn(), 1) << context << ": the background was kept";
        }
    }
}

TEST (GraphLayers, EveryPixelAFrameChangesLiesInTheChangedAreaAndTheFloorUnderTheSpectrumIsLeftAlone)
{
    const PanelPalette palette;
    const auto frames = spectrumOnlyFrames (playingFrames (false, true, kPanelWidth, kGraphWidth, kGraphHeight));
    const auto bothFrames = spectrumOnlyFrames (playingFrames (false, true, kPanelWidth, kGraphWidth, kGraphHeight, SpectrumMode::inputAndOutput));

    auto quiet = frames.after;
    quiet.spectrumDb.fill (kSpectrumFloorDb);

    const struct
    {
        const char* name;
        const GraphScene &shown, &next;
    } cases[] = {
        { "one frame on", frames.before, frames.after },
        { "the audio stopped and the spectrum fell to the floor", frames.after, quiet },
        { "the audio started", quiet, frames.before },
        { "one frame on, input and output", bothFrames.before, bothFrames.after },
    };

    for (const auto& c : cases)
    {
        const auto changed = SpectrumRegion::changedArea (c.shown, c.next);
        GraphPaintCache cache;
        const auto a = drawAtScale (c.shown, 1.0f, [&] (juce::Graphics& g) { GraphDrawing::paintGraph (g, c.shown, palette, cache); });
        const auto b = drawAtScale (c.next, 1.0f, [&] (juce::Graphics& g) { GraphDrawing::paintGraph (g, c.next, palette, cache); });
        int outside = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y) && ! changed.contains (x, y))
                    ++outside;

        EXPECT_EQ (outside, 0) << c.name << ": pixels that changed outside " << changed.toString();
    }

    // With noise playing the spectrum stands well above the plot's floor, which it fills in both
    // pictures: the rows there, and the frequency labels below the plot, are not repainted.
    const auto plot = GraphDrawing::mappingFor (frames.after).getPlotArea();
    EXPECT_LT ((float) SpectrumRegion::changedArea (frames.before, frames.after).getBottom(), plot.getBottom() - 3.0f);

    EXPECT_TRUE (SpectrumRegion::changedArea (frames.after, frames.after).isEmpty());

    auto moved = frames.after;
    moved.bands[4].settings.frequency *= 1.01f;
    EXPECT_EQ (SpectrumRegion::changedArea (frames.after, moved), juce::Rectangle<int> ((int) kGraphWidth, (int) kGraphHeight))
        << "a band moved: the whole graph";
}
