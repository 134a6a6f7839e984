#include "gui/GraphComponent.h"
#include "gui/GraphTestSupport.h"
#include "gui/TalEqualizerGUI.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

/*  What an open editor costs the message thread while the audio is stopped: the panel (ten bands,
    a spectrum left from noise, then no more blocks) in a real window at the size of a 1.25x editor,
    its own 33 ms timer running. Run under a display (xvfb-run); the X server's own work is not counted.
*/
namespace
{
    using namespace GraphTestSupport;

    struct ShownPanel
    {
        ShownPanel()
        {
            setTenBands (processor, true);
            runNoise (processor, 48000.0, 1.0);

            // The graph of this panel comes out 1115 pixels wide, as in the graph's own benchmarks.
            panel = std::make_unique<TalEqualizerGUI> (processor);
            panel->setSize (1207, 682);
            panel->selectBand (5);
        }

        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerGUI> panel;
    };

    struct StopDispatchLoopAfter : private juce::Timer
    {
        explicit StopDispatchLoopAfter (int milliseconds) { startTimer (milliseconds); }

        void timerCallback() override
        {
            stopTimer();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        }
    };
} // namespace

// Ten seconds of the message loop with the panel on screen. The loop can run only once in a
// process, so this case runs once whatever the repetitions asked for.
static void EditorTenSecondsAudioStopped (benchmark::State& state)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display to show the panel on (run under xvfb-run)");
        return;
    }

    ShownPanel shown;
    shown.panel->addToDesktop (0);
    shown.panel->setVisible (true);

    auto& graph = shown.panel->getGraph();

    for (auto _ : state)
    {
        StopDispatchLoopAfter stopper (10000);
        juce::MessageManager::getInstance()->runDispatchLoop();
    }

    state.counters["graph_paints"] = graph.getNumPaints();
    state.counters["graph_pictures_drawn"] = graph.getNumPicturesDrawn();
    state.counters["graph_ms_painting"] = 1000.0 * graph.getSecondsPainting();
    shown.panel->removeFromDesktop();
}

// A tick of the panel's timer followed by a paint of the whole panel off screen, as after power
// is switched: the most an idle editor's tick can cost.
static void EditorTickAudioStoppedOffScreen (benchmark::State& state)
{
    ShownPanel shown;
    juce::Image window (juce::Image::RGB, shown.panel->getWidth(), shown.panel->getHeight(), true, juce::SoftwareImageType());
    auto& graph = shown.panel->getGraph();

    for (auto _ : state)
    {
        shown.panel->refreshFromProcessor();
        juce::Graphics g (window);
        shown.panel->paintEntireComponent (g, false);
    }

    state.counters["per_10s"] = benchmark::Counter (1.0 / 300.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["graph_paints"] = graph.getNumPaints();
    state.counters["graph_pictures_drawn"] = graph.getNumPicturesDrawn();
}

// A tick with the audio stopped if the timer asked the graph first and so repainted nothing.
static void GraphRefreshAudioStopped (benchmark::State& state)
{
    ShownPanel shown;
    auto& graph = shown.panel->getGraph();
    juce::Image window (juce::Image::RGB, shown.panel->getWidth(), shown.panel->getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (window);
        shown.panel->paintEntireComponent (g, false);
    }

    for (auto _ : state)
        benchmark::DoNotOptimize (graph.refresh());

    state.counters["per_10s"] = benchmark::Counter (1.0 / 300.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK (EditorTenSecondsAudioStopped)->Iterations (1)->Repetitions (1)->Unit (benchmark::kMillisecond);
BENCHMARK (EditorTickAudioStoppedOffScreen)->Unit (benchmark::kMillisecond);
BENCHMARK (GraphRefreshAudioStopped);
