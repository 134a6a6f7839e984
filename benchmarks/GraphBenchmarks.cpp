#include "gui/GraphDrawing.h"
#include "gui/GraphLayers.h"
#include "gui/GraphTestSupport.h"
#include "gui/KeptPicture.h"
#include "gui/SpectrumRegion.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <benchmark/benchmark.h>

#include <ctime>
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
    const PanelPalette palette;

    for (auto _ : state)
    {
        const auto& scene = scenes.next();
        juce::Graphics g (canvas);
        GraphDrawing::drawBackground (g, scene, palette);
        GraphDrawing::drawSpectrum (g, scene, palette);
        GraphDrawing::drawGridAndLabels (g, scene, palette);
        GraphDrawing::drawGainLabels (g, scene, palette);
    }

    reportPerPaint (state);
}

static void GraphFullPaint (benchmark::State& state)
{
    auto& scenes = playingScenes();
    auto canvas = makeCanvas();
    const PanelPalette palette;
    GraphPaintCache cache;

    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        GraphDrawing::paintGraph (g, scenes.next(), palette, cache);
    }

    reportPerPaint (state);
}

/*  One analyser frame as the open editor paints it with its bands at rest: only the rows where the
    spectrum was and is now, over the kept background, with the curves and nodes filled from their
    kept coverage. The noise plays on without the processor being prepared again between reads
    (which would reset the analyser), so every scene has a fresh spectrum.
*/
namespace
{
    struct SpectrumScenes
    {
        SpectrumScenes()
        {
            TalEqualizerAudioProcessor processor;
            const SpectrumViewer graphOnScreen (processor);
            setTenBands (processor, false);
            processor.prepareToPlay (48000.0, 512);
            juce::AudioBuffer<float> block (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (3);

            for (int i = 0; i < 16 * 3 + 12; ++i)
            {
                const auto amplitude = (i / 3) % 4 < 2 ? 0.3f : 0.1f;

                for (int channel = 0; channel < 2; ++channel)
                    for (int n = 0; n < 512; ++n)
                        block.setSample (channel, n, amplitude * (2.0f * random.nextFloat() - 1.0f));

                processor.processBlock (block, midi);

                // Three blocks of 512 make the panel's 33 ms tick.
                if (i >= 12 && i % 3 == 2)
                    scenes.push_back (readGraphScene (processor, kPanelWidth, kGraphWidth, kGraphHeight, 3, -1));
            }
        }

        std::vector<GraphScene> scenes;
    };
} // namespace

static void GraphSpectrumFrame (benchmark::State& state)
{
    static const SpectrumScenes playing;
    const auto& scenes = playing.scenes;
    auto canvas = makeCanvas();
    GraphPaintCache cache;
    GraphLayers layers;
    size_t position = 0;
    auto shown = scenes[position];
    double rows = 0.0;

    {
        juce::Graphics g (canvas);
        layers.paint (g, shown, {}, cache);
    }

    for (auto _ : state)
    {
        const auto& next = scenes[++position % scenes.size()];
        const auto changed = SpectrumRegion::changedArea (shown, next);
        rows += changed.getHeight();
        juce::Graphics g (canvas);
        g.reduceClipRegion (changed);
        layers.paint (g, next, {}, cache);
        shown = next;
    }

    reportPerPaint (state);
    state.counters["rows"] = benchmark::Counter (rows, benchmark::Counter::kAvgIterations);
}

// Every band evaluated, and every curve and node outlined and rasterised again at every paint, as with nothing kept.
static void GraphFullPaintNothingKept (benchmark::State& state)
{
    auto& scenes = playingScenes();
    auto canvas = makeCanvas();
    const PanelPalette palette;

    for (auto _ : state)
    {
        GraphPaintCache cache;
        juce::Graphics g (canvas);
        GraphDrawing::paintGraph (g, scenes.next(), palette, cache);
    }

    reportPerPaint (state);
}

/*  What each layer on top of the backdrop costs within a full paint. Every iteration paints the
    whole picture, as GraphFullPaint does, and only the named layer is timed, in CPU time, so the
    layers can be read against the backdrop and against each other. "Afresh" cases keep only the
    band columns, so every curve and node is outlined and rasterised again as plain drawing does.
*/
enum class Layer
{
    dynamicArea,
    staticCurve,
    dynamicCurve,
    nodes
};

static void timeLayer (benchmark::State& state, Layer timed, bool keepShapes)
{
    auto& scenes = playingScenes();
    auto canvas = makeCanvas();
    const PanelPalette palette;
    GraphPaintCache cache;
    double seconds = 0.0;

    const auto draw = [&] (Layer layer, auto&& drawLayer) {
        const auto start = std::clock();
        drawLayer();

        if (layer == timed)
            seconds += (double) (std::clock() - start) / CLOCKS_PER_SEC;
    };

    for (auto _ : state)
    {
        if (! keepShapes)
        {
            GraphPaintCache fresh;
            fresh.columns = cache.columns;
            cache = std::move (fresh);
        }

        if (! keepShapes)
        {
            GraphPaintCache fresh;
            fresh.columns = cache.columns;
            cache = std::move (fresh);
        }

        const auto& scene = scenes.next();
        juce::Graphics g (canvas);
        GraphDrawing::drawBackground (g, scene, palette);
        GraphDrawing::drawSpectrum (g, scene, palette);
        GraphDrawing::drawGridAndLabels (g, scene, palette);
        const auto paths = buildResponsePaths (scene, GraphDrawing::mappingFor (scene).getPlotArea(), cache.columns);
        draw (Layer::dynamicArea, [&] { GraphDrawing::drawDynamicArea (g, scene, paths, palette, cache); });
        draw (Layer::staticCurve, [&] { GraphDrawing::drawStaticCurve (g, scene, paths, palette, cache); });
        draw (Layer::dynamicCurve, [&] { GraphDrawing::drawDynamicCurve (g, scene, paths, palette, cache); });
        GraphDrawing::drawGainLabels (g, scene, palette);
        draw (Layer::nodes, [&] { GraphDrawing::drawBandNodes (g, scene, palette, cache); });
    }

    state.counters["per_paint"] = seconds / (double) state.iterations();
}

static void GraphLayerDynamicArea (benchmark::State& state) { timeLayer (state, Layer::dynamicArea, true); }
static void GraphLayerStaticCurve (benchmark::State& state) { timeLayer (state, Layer::staticCurve, true); }
static void GraphLayerDynamicCurve (benchmark::State& state) { timeLayer (state, Layer::dynamicCurve, true); }
static void GraphLayerNodes (benchmark::State& state) { timeLayer (state, Layer::nodes, true); }
static void GraphLayerDynamicAreaAfresh (benchmark::State& state) { timeLayer (state, Layer::dynamicArea, false); }
static void GraphLayerStaticCurveAfresh (benchmark::State& state) { timeLayer (state, Layer::staticCurve, false); }
static void GraphLayerDynamicCurveAfresh (benchmark::State& state) { timeLayer (state, Layer::dynamicCurve, false); }
static void GraphLayerNodesAfresh (benchmark::State& state) { timeLayer (state, Layer::nodes, false); }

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
BENCHMARK (GraphSpectrumFrame);
BENCHMARK (GraphFullPaintNothingKept);
BENCHMARK (GraphResponsePathsOnly);
BENCHMARK (GraphLayerDynamicArea);
BENCHMARK (GraphLayerStaticCurve);
BENCHMARK (GraphLayerDynamicCurve);
BENCHMARK (GraphLayerNodes);
BENCHMARK (GraphLayerDynamicAreaAfresh);
BENCHMARK (GraphLayerStaticCurveAfresh);
BENCHMARK (GraphLayerDynamicCurveAfresh);
BENCHMARK (GraphLayerNodesAfresh);
BENCHMARK (GraphKeptPictureCopy);
BENCHMARK (GraphKeptPictureCopyToOpaqueWindow);
