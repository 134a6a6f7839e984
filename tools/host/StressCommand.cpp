/*
 * Drives one loaded instance from two threads at once for a set time. AudioThread calls
 * processBlock without pause on its own thread, while HostActions, on the calling thread between
 * runs of the message loop, moves parameters, hands back factory preset states and round-tripped
 * state, asks for band listening, and may open and close the editor. runStress prepares the
 * instance before either starts and ends the audio thread's scope before releaseResources.
 * Non-finite blocks and missing editors become SessionFaults; the command passes only with none
 * and at least one block.
 */
#include "CommandStart.h"
#include "Commands.h"
#include "HostedEditorWindow.h"
#include "RenderSettings.h"
#include "SessionFaults.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

namespace
{
    struct StressOptions
    {
        // Held between 1 and 86400 by the check below.
        int seconds = 10;
        // Also decides whether a display is required: runStress passes it to needDisplay.
        bool withEditor = true;

        CommandOptions declare()
        {
            CommandOptions options;
            options.number ("--seconds", seconds);
            options.flag ("--no-editor", [this] { withEditor = false; });
            options.check ([this]() -> CommandError { return seconds < 1 || seconds > 86400 ? "--seconds takes 1 to 86400" : ""; });
            return options;
        }
    };

    /** The audio thread of the host: blocks of changing sizes, never above the prepared size. */
    class AudioThread
    {
    public:
        // The thread is declared last, so run starts only once instance, running and the counters
        // exist.
        explicit AudioThread (juce::AudioPluginInstance& instanceToUse)
            : instance (instanceToUse), thread ([this] { run(); })
        {
        }

        // run checks running once per block, so join waits for the current processBlock to end.
        ~AudioThread()
        {
            running.store (false);
            thread.join();
        }

        long getBlocks() const noexcept { return blocks.load(); }
        long getBlocksNotFinite() const noexcept { return blocksNotFinite.load(); }

    private:
        void run()
        {
            // Cycled in this order; every size is at most 512, the size given to prepareToPlay and
            // the buffer's starting length.
            const int sizes[] = { 512, 64, 480, 1, 256, 333, 128, 7 };
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (5);

            for (long n = 0; running.load(); ++n)
            {
                // Block n uses sizes[n % 8]: block 9 plays 64 samples.
                const auto size = sizes[n % (long) std::size (sizes)];
                // With avoidReallocating the 512-sample allocation is kept, so changing sizes
                // allocates nothing on this thread; old content need not be kept since every
                // sample is overwritten.
                buffer.setSize (2, size, false, false, true);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < size; ++i)
                        buffer.setSample (channel, i, 0.4f * (random.nextFloat() * 2.0f - 1.0f));

                instance.processBlock (buffer, midi);

                // Setting channel to 2 before break also ends the outer loop, so a block counts
                // once however many bad samples it holds.
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < size; ++i)
                        if (! std::isfinite (buffer.getSample (channel, i)))
                        {
                            blocksNotFinite.fetch_add (1);
                            channel = 2;
                            break;
                        }

                // Counted after the check, so the total includes blocks with non-finite output.
                blocks.fetch_add (1);
            }
        }

        juce::AudioPluginInstance& instance;
        std::atomic<bool> running { true };
        std::atomic<long> blocks { 0 }, blocksNotFinite { 0 };
        std::thread thread;
    };

    /** What the host does on its message thread while the audio runs: automation, factory presets
        and saved projects handed back as state, the project saved again.
    */
    class HostActions
    {
    public:
        // The factory preset states are fetched once, here, not on each load.
        explicit HostActions (juce::AudioPluginInstance& instanceToUse)
            : instance (instanceToUse), presetStates (RenderSettings::getFactoryPresetStates())
        {
        }

        /** Until the deadline: with the editor, opened for six actions at a time and closed again,
            polling the processor on its timers while the host keeps changing it. */
        void runUntil (std::chrono::steady_clock::time_point deadline, bool withEditor)
        {
            // The deadline is checked only between rounds; with the editor a round is six actions
            // and at least 300 ms of messages, so the run can end that much late.
            while (std::chrono::steady_clock::now() < deadline && ! wasInterrupted())
            {
                if (withEditor)
                {
                    HostedEditorWindow window (instance);
                    // The conditional picks which counter to increment: an open editor counts as
                    // opened, otherwise as missing.
                    ++(window.isOpen() ? editorsOpened : editorsMissing);

                    for (int i = 0; i < 6; ++i)
                    {
                        runOne();
                        HostedEditorWindow::letMessagesRun (50);
                    }
                }
                else
                {
                    runOne();
                    HostedEditorWindow::letMessagesRun (20);
                }
            }
        }

        int presetsLoaded = 0, projectsReopened = 0, listenRequests = 0;
        long editorsOpened = 0, editorsMissing = 0;

    private:
        void runOne()
        {
            // step cycles through the four cases: step 5 gives case 1, a preset load.
            switch (step++ % 4)
            {
                case 0:
                    // Sets the first four host parameters to random normalised values, as
                    // automation would.
                    for (int i = 0; i < 4; ++i)
                        instance.getParameters()[i]->setValueNotifyingHost (random.nextFloat());
                    break;

                case 1:
                {
                    const auto& state = presetStates[(size_t) random.nextInt ((int) presetStates.size())];
                    HostedPlugin::setComponentState (instance, state.getData(), state.getSize());
                    ++presetsLoaded;
                    break;
                }

                case 2:
                    // As the editor's headphones button: any band or none, refused when the band is off.
                    if (HostedPlugin::listenToBand (instance, random.nextInt ({ -1, 10 })).isEmpty())
                        ++listenRequests;
                    break;

                default:
                {
                    // A save and reopen of a project: the instance's own state read and handed
                    // straight back.
                    juce::MemoryBlock project;
                    instance.getStateInformation (project);
                    instance.setStateInformation (project.getData(), (int) project.getSize());
                    ++projectsReopened;
                    break;
                }
            }
        }

        juce::AudioPluginInstance& instance;
        std::vector<juce::MemoryBlock> presetStates;
        juce::Random random { 9 };
        int step = 0;
    };
} // namespace

int runStress (const juce::StringArray& args)
{
    StressOptions options;
    CommandStart start;

    if (! (start.readArguments (args, options.declare()) && start.loadBundle (48000.0, 512)
           && start.needDisplay (options.withEditor, "the editor needs a display; run under xvfb-run, or give --no-editor")))
        return start.exitCode;

    auto& instance = *start.plugin.instance;
    // Prepared before the audio thread starts, so no block is processed unprepared.
    instance.prepareToPlay (48000.0, 512);
    HostActions host (instance);

    std::cout << "Stressing " << start.plugin.description.name << " for " << options.seconds << " s: audio on its own thread, "
              << "automation, presets, saved projects and band listen on the message thread"
              << (options.withEditor ? ", the editor opened and closed" : "") << std::endl;

    long blocks = 0;
    SessionFaults faults;
    {
        AudioThread audio (instance);
        host.runUntil (std::chrono::steady_clock::now() + std::chrono::seconds (options.seconds), options.withEditor);
        // Read while the audio thread still runs; blocks played before its destructor joins are
        // not counted.
        blocks = audio.getBlocks();
        faults = { audio.getBlocksNotFinite(), host.editorsMissing };
    }

    instance.releaseResources();

    std::cout << "  " << blocks << " blocks processed, " << host.presetsLoaded << " presets and "
              << host.projectsReopened << " projects handed back, " << host.listenRequests << " bands listened to, the editor opened "
              << host.editorsOpened << " times" << std::endl;

    // On Ctrl-C the faults are not reported and the run neither passes nor fails.
    if (wasInterrupted())
        return exitInterrupted;

    return faults.report() && blocks > 0 ? exitOk : exitCheckFailed;
}
