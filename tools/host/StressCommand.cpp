#include "Commands.h"
#include "ExitCodes.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "RenderSettings.h"
#include "XlibSession.h"
#include "state/FactoryPresets.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

namespace
{
    struct StressOptions
    {
        juce::File bundle { HostedPlugin::getDefaultBundle() };
        int seconds = 10;
        bool withEditor = true;
    };

    juce::String parse (const juce::StringArray& args, StressOptions& options)
    {
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if ((arg == "--bundle" || arg == "--seconds") && i + 1 >= args.size())
                return arg + " needs a value";

            if (arg == "--bundle")
                options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg == "--seconds")
                options.seconds = args[++i].getIntValue();
            else if (arg == "--no-editor")
                options.withEditor = false;
            else
                return "unknown argument " + arg;
        }

        if (options.seconds < 1 || options.seconds > 86400)
            return "--seconds takes 1 to 86400";

        return {};
    }

    /** The audio thread of the host: blocks of changing sizes, never above the prepared size. */
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioPluginInstance& instanceToUse)
            : instance (instanceToUse), thread ([this] { run(); })
        {
        }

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
            const int sizes[] = { 512, 64, 480, 1, 256, 333, 128, 7 };
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            juce::Random random (5);

            for (long n = 0; running.load(); ++n)
            {
                const auto size = sizes[n % (long) std::size (sizes)];
                buffer.setSize (2, size, false, false, true);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < size; ++i)
                        buffer.setSample (channel, i, 0.4f * (random.nextFloat() * 2.0f - 1.0f));

                instance.processBlock (buffer, midi);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < size; ++i)
                        if (! std::isfinite (buffer.getSample (channel, i)))
                        {
                            blocksNotFinite.fetch_add (1);
                            channel = 2;
                            break;
                        }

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
        explicit HostActions (juce::AudioPluginInstance& instanceToUse)
            : instance (instanceToUse)
        {
            for (const auto& preset : FactoryPresets::getPresets())
            {
                RenderSettings settings;

                if (settings.useFactoryPreset (preset.name).isEmpty())
                    presetStates.push_back (settings.state);
            }
        }

        void runOne()
        {
            switch (step++ % 4)
            {
                case 0:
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
                    juce::MemoryBlock project;
                    instance.getStateInformation (project);
                    instance.setStateInformation (project.getData(), (int) project.getSize());
                    ++projectsReopened;
                    break;
                }
            }
        }

        int presetsLoaded = 0, projectsReopened = 0, listenRequests = 0;

    private:
        juce::AudioPluginInstance& instance;
        std::vector<juce::MemoryBlock> presetStates;
        juce::Random random { 9 };
        int step = 0;
    };
} // namespace

int runStress (const juce::StringArray& args)
{
    StressOptions options;

    if (auto error = parse (args, options); error.isNotEmpty())
    {
        std::cerr << "error: " << error << std::endl;
        return exitBadArguments;
    }

    auto loaded = HostedPlugin::load (options.bundle, 48000.0, 512);

    if (! loaded)
    {
        std::cerr << "error: " << loaded.error << std::endl;
        return exitBundleNotLoaded;
    }

    if (options.withEditor && ! isDisplayAvailable())
    {
        std::cerr << "error: the editor needs a display; run under xvfb-run, or give --no-editor" << std::endl;
        return exitCheckFailed;
    }

    auto& instance = *loaded.instance;
    instance.prepareToPlay (48000.0, 512);
    HostActions host (instance);
    int editorsOpened = 0, editorsMissing = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (options.seconds);

    std::cout << "Stressing " << loaded.description.name << " for " << options.seconds << " s: audio on its own thread, "
              << "automation, presets, saved projects and band listen on the message thread"
              << (options.withEditor ? ", the editor opened and closed" : "") << std::endl;

    long blocks = 0, blocksNotFinite = 0;
    {
        AudioThread audio (instance);

        while (std::chrono::steady_clock::now() < deadline && ! wasInterrupted())
        {
            if (options.withEditor)
            {
                // The editor polls the processor on its timers while the host keeps changing it.
                HostedEditorWindow window (instance);
                ++(window.isOpen() ? editorsOpened : editorsMissing);

                for (int i = 0; i < 6; ++i)
                {
                    host.runOne();
                    HostedEditorWindow::letMessagesRun (50);
                }
            }
            else
            {
                host.runOne();
                HostedEditorWindow::letMessagesRun (20);
            }
        }

        blocks = audio.getBlocks();
        blocksNotFinite = audio.getBlocksNotFinite();
    }

    instance.releaseResources();

    std::cout << "  " << blocks << " blocks processed, " << host.presetsLoaded << " presets and "
              << host.projectsReopened << " projects handed back, " << host.listenRequests << " bands listened to, the editor opened "
              << editorsOpened << " times" << std::endl;

    if (wasInterrupted())
        return exitInterrupted;

    if (blocksNotFinite > 0)
        std::cout << "  FAIL  " << blocksNotFinite << " blocks held samples that are not finite" << std::endl;

    if (editorsMissing > 0)
        std::cout << "  FAIL  the plug-in gave no editor " << editorsMissing << " times" << std::endl;

    return blocks > 0 && blocksNotFinite == 0 && editorsMissing == 0 ? exitOk : exitCheckFailed;
}
