#include "gui/GraphDrawing.h"
#include "gui/GraphTestSupport.h"
#include "gui/KeptPicture.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <vector>

/*  Milliseconds per paint of the response graph at 1115 x 634 on the framework's software
    renderer. The scenes are what a playing instance shows: ten bands, four of them Dynamic, and
    noise through the processor, read every 33 ms as the panel's timer reads them, so the spectrum
    and the dynamic offsets move from one paint to the next. The backdrop (background, spectrum,
    grid and labels) is the floor the other cases are read against.
*/
namespace
{
using namespace GraphTestSupport;

struct PlayingScenes
{
    PlayingScenes()
    {
        TalEqualizerAudioProcessor processor;
        setTenBands (processor, true);
        runNoise (processor, 48000.0, 1.0);

        for (int i = 0; i < 16; ++i)
        {
            runNoise (processor, 48000.0, 0.033, i % 4 < 2 ? 0.3f : 0.1f);
            scenes.push_back (readGraphScene (processor, kPanelWidth, kGraphWidth, kGraphHeight, 3, -1));
        }
    }

    const GraphScene& next() { return scenes[position++ % scenes.size()]; }

    std::vector<GraphScene> scenes;
    size_t position = 0;
};

PlayingScenes& playingScenes()
{
    static PlayingScenes scenes;
    return scenes;
}

juce::Image makeCanvas()
{
    return { juce::Image::ARGB, (int) kGraphWidth, (int) kGraphHeight, true, juce::SoftwareImageType() };
}

void reportPerPaint (benchmark::State& state)
{
    state.counters["per_paint"] = benchmark::Counter (1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

static void GraphBackdrop (benchmark::State& state)
{
    auto& scenes = playingScenes();
    auto canvas = makeCanvas();

    for (auto _ : state)
    {
        const auto& scene = scenes.next();
        juce::Graphics g (canvas);
        GraphDrawing::drawBackground (g, scene);
        GraphDrawing::drawSpectrum (g, scene, {});
        GraphDrawing::drawGridAndLabels (g, scene);
    }

    reportPerPaint (state);
}

static void GraphFullPaint (benchmark::State& state)
{
    auto& scenes = playingScenes();
    auto canvas = makeCanvas();
    GraphPaintCache cache;

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        GraphDrawing::paintGraph (g, scenes.next(), {}, cache);
    }

    reportPerPaint (state);
}

// Every band evaluated and every curve outlined again at every paint, as with nothing kept.
static void GraphFullPaintNothingKept (benchmark::State& state)
{
    auto& scenes = playingScenes();
    auto canvas = makeCanvas();

    for (auto _ : state)
    {
        GraphPaintCache cache;
        juce::Graphics g (canvas);
        GraphDrawing::paintGraph (g, scenes.next(), {}, cache);
    }

    reportPerPaint (state);
}

static void GraphResponsePathsOnly (benchmark::State& state)
{
    auto& scenes = playingScenes();
    ResponseCurveCache cache;

    for (auto _ : state)
    {
        const auto& scene = scenes.next();
        benchmark::DoNotOptimize (buildResponsePaths (scene, GraphDrawing::mappingFor (scene).getPlotArea(), cache));
    }

    reportPerPaint (state);
}

// What a repaint of an idle graph costs: the kept picture copied into place, on a canvas with
// alpha like the others and on an opaque one like the window of an opaque editor.
static void copyKeptPicture (benchmark::State& state, juce::Image::PixelFormat windowFormat)
{
    juce::Image canvas (windowFormat, (int) kGraphWidth, (int) kGraphHeight, true, juce::SoftwareImageType());
    const auto& scene = playingScenes().scenes.front();
    GraphPaintCache cache;
    KeptPicture picture;
    picture.redraw ((int) scene.width, (int) scene.height, 1.0f, GraphDrawing::transparentFrame (scene),
                    [&] (juce::Graphics& g) { GraphDrawing::paintGraph (g, scene, {}, cache); });

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        picture.drawTo (g);
    }

    reportPerPaint (state);
}

static void GraphKeptPictureCopy (benchmark::State& state)
{
    copyKeptPicture (state, juce::Image::ARGB);
}

static void GraphKeptPictureCopyToOpaqueWindow (benchmark::State& state)
{
    copyKeptPicture (state, juce::Image::RGB);
}

BENCHMARK (GraphBackdrop);
BENCHMARK (GraphFullPaint);
BENCHMARK (GraphFullPaintNothingKept);
BENCHMARK (GraphResponsePathsOnly);
BENCHMARK (GraphKeptPictureCopy);
BENCHMARK (GraphKeptPictureCopyToOpaqueWindow);
