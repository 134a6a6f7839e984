#include "TestUtilities.h"
#include "gui/BandNodes.h"
#include "gui/GraphComponent.h"
#include "gui/GraphTestSupport.h"
#include "gui/TalEqualizerGUI.h"
#include "host/ProcessMeasures.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

/*  What a node drag costs the message thread while the audio plays: the panel (ten bands, a
    1.25x editor's size) in a real window, noise going through the processor on a thread of its
    own at a sound card's pace, and a drag of one node sent through the window's peer as the
    framework delivers the pointer's motion, one event every 1/60 s. Each iteration is one event,
    and its processor time is the message thread's over that 1/60 s: the panel's 33 ms tick and the
    spectrum's repaints included. Of that, event_ms is the event's own share: the handler
    (handler_ms), the painting it causes (waited for, so every event's repaint is drawn on its own
    rather than merged with the next one) and the messages it left. Run under a display
    (xvfb-run); the X server's own work is not counted.
*/
namespace juce
{
    // The framework's own dispatch of one message, declared as its other native code declares it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
    using Clock = std::chrono::steady_clock;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int draggedBand = 5; // a Dynamic Bell at 2 kHz
    constexpr auto eventPeriod = std::chrono::microseconds (16667);

    /** Noise through the processor one block at a time at absolute deadlines, under the callback
        lock, as a host's audio thread runs it.
    */
    class PlayingAudio
    {
    public:
        explicit PlayingAudio (TalEqualizerAudioProcessor& processorToPlay)
            : processor (processorToPlay), thread ([this] { run(); })
        {
        }

        ~PlayingAudio()
        {
            stopping.store (true);
            thread.join();
        }

    private:
        void run()
        {
            const auto noise = TestUtilities::makeNoise (2, (int) sampleRate * 4, 0.3f);
            juce::AudioBuffer<float> block (2, blockSize);
            juce::MidiBuffer midi;
            const auto period = std::chrono::duration<double> (blockSize / sampleRate);
            const auto start = Clock::now();

            for (long n = 0; ! stopping.load(); ++n)
            {
                const auto position = (int) ((n * blockSize) % (noise.getNumSamples() - blockSize));

                for (int channel = 0; channel < 2; ++channel)
                    block.copyFrom (channel, 0, noise, channel, position, blockSize);

                {
                    const juce::ScopedLock lock (processor.getCallbackLock());
                    processor.processBlock (block, midi);
                }

                std::this_thread::sleep_until (start + std::chrono::duration_cast<Clock::duration> (period * (double) (n + 1)));
            }
        }

        TalEqualizerAudioProcessor& processor;
        std::atomic<bool> stopping { false };
        std::thread thread;
    };

    /** Lies over the whole panel and draws nothing. Every paint of the window reaches it, clipped
        to the region being repainted, so it counts the paints and, in cells of 16 pixels, the
        area they covered.
    */
    class RepaintedArea : public juce::Component
    {
    public:
        RepaintedArea() { setInterceptsMouseClicks (false, false); }

        void paint (juce::Graphics& g) override
        {
            ++paints;
            const auto clip = g.getClipBounds();

            for (auto y = clip.getY() - clip.getY() % cell; y < clip.getBottom(); y += cell)
                for (auto x = clip.getX() - clip.getX() % cell; x < clip.getRight(); x += cell)
                    if (g.clipRegionIntersects ({ x, y, cell, cell }))
                        ++cellsPainted;
        }

        static constexpr int cell = 16;
        int paints = 0;
        long cellsPainted = 0;
    };

    /** Runs what is queued on the message thread, without waiting for more. */
    void dispatchPendingMessages()
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
    }

    /** Runs the message thread until the window has painted what is waiting to be painted,
        or until the deadline. Returns whether it painted.
    */
    bool dispatchUntilPainted (juce::ComponentPeer& peer, const RepaintedArea& probe, Clock::time_point deadline)
    {
        const auto paintsBefore = probe.paints;

        while (probe.paints == paintsBefore && Clock::now() < deadline)
        {
            // Does nothing while the window's last picture is still on its way to the X server.
            peer.performAnyPendingRepaintsNow();

            if (probe.paints == paintsBefore && ! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        return probe.paints != paintsBefore;
    }

    /** Runs the message thread, asleep between messages, until a point in time. */
    void dispatchUntil (Clock::time_point time)
    {
        while (Clock::now() < time)
        {
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    /** Where the pointer is at a step of the drag: to and fro across about two octaves and 12 dB
        around where it was pressed, so that every event moves the band.
    */
    juce::Point<float> dragPosition (juce::Point<float> pressed, long step)
    {
        const auto phase = (float) (step % 80) / 80.0f;
        const auto triangle = 1.0f - std::abs (2.0f * phase - 1.0f); // 0 to 1 and back
        const auto bounce = std::sin (juce::MathConstants<float>::twoPi * (float) (step % 20) / 20.0f);
        return pressed + juce::Point<float> { 240.0f * triangle + 1.0f, 60.0f * bounce };
    }
} // namespace

static void EditorNodeDragWithAudio (benchmark::State& state)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display to show the panel on (run under xvfb-run)");
        return;
    }

    TalEqualizerAudioProcessor processor;
    GraphTestSupport::setTenBands (processor, true);
    GraphTestSupport::runNoise (processor, sampleRate, 1.0);

    TalEqualizerGUI panel (processor);
    panel.setSize (1207, 682);
    RepaintedArea probe;
    panel.addAndMakeVisible (probe);
    probe.setBounds (panel.getLocalBounds());
    panel.addToDesktop (0);
    panel.setVisible (true);

    auto* peer = panel.getPeer();
    auto& graph = panel.getGraph();
    PlayingAudio audio (processor);

    // The window's first paint, and a moment for the spectrum to fill.
    dispatchUntilPainted (*peer, probe, Clock::now() + std::chrono::seconds (2));
    dispatchUntil (Clock::now() + std::chrono::milliseconds (300));

    const auto pressed = graph.getPosition().toFloat() + BandNodes::centre (processor.getBand (draggedBand).settings, graph.getMapping());
    const juce::ModifierKeys held (juce::ModifierKeys::leftButtonModifier);
    const auto send = [peer] (juce::Point<float> position, juce::ModifierKeys mods) {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };

    send (pressed, held);
    dispatchUntilPainted (*peer, probe, Clock::now() + std::chrono::milliseconds (200));
    dispatchPendingMessages();

    if (graph.getDragBand() != draggedBand)
    {
        send (pressed, {});
        state.SkipWithError ("the press did not pick the node");
        return;
    }

    const auto paintsBefore = probe.paints;
    const auto cellsBefore = probe.cellsPainted;
    const auto graphSecondsBefore = graph.getSecondsPainting();
    double handlerSeconds = 0.0, eventSeconds = 0.0;
    long step = 0, eventsUnpainted = 0;
    auto due = Clock::now();

    for (auto _ : state)
    {
        // Asleep until the pointer's next event, running the timers and the spectrum's repaints.
        dispatchUntil (due);
        due += eventPeriod;

        const auto start = ProcessMeasures::threadCpuSeconds();
        send (dragPosition (pressed, ++step), held);
        const auto handled = ProcessMeasures::threadCpuSeconds();

        if (! dispatchUntilPainted (*peer, probe, Clock::now() + std::chrono::milliseconds (100)))
            ++eventsUnpainted;

        dispatchPendingMessages();
        handlerSeconds += handled - start;
        eventSeconds += ProcessMeasures::threadCpuSeconds() - start;
    }

    send (dragPosition (pressed, step), {});
    dispatchPendingMessages();

    const auto events = (double) state.iterations();
    state.counters["handler_ms"] = 1.0e3 * handlerSeconds / events;
    state.counters["event_ms"] = 1.0e3 * eventSeconds / events;
    state.counters["graph_paint_ms"] = 1.0e3 * (graph.getSecondsPainting() - graphSecondsBefore) / events;
    state.counters["window_paints"] = (double) (probe.paints - paintsBefore) / events;
    state.counters["repainted_kpx"] = (double) (probe.cellsPainted - cellsBefore) * RepaintedArea::cell * RepaintedArea::cell / 1000.0 / events;
    state.counters["unpainted"] = (double) eventsUnpainted;

    panel.removeFromDesktop();
}

BENCHMARK (EditorNodeDragWithAudio)->Unit (benchmark::kMillisecond)->Iterations (240);
