#include "Commands.h"
#include "ExitCodes.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "MovingMaterial.h"
#include "ProcessMeasures.h"
#include "RenderSettings.h"
#include "XlibSession.h"
#include "state/FactoryPresets.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

/*  A session as a mixing engineer has it: many instances of the plug-in in one host, the audio
    running, editors opened and closed now and then. It reports what each instance costs.
*/

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    struct InstancesOptions
    {
        juce::File bundle { HostedPlugin::getDefaultBundle() };
        int count = 64, seconds = 10, editors = 8;
        bool dynamicBands = false;
    };

    juce::String parse (const juce::StringArray& args, InstancesOptions& options)
    {
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if ((arg == "--bundle" || arg == "--count" || arg == "--seconds" || arg == "--editors") && i + 1 >= args.size())
                return arg + " needs a value";

            if (arg == "--bundle")
                options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg == "--count")
                options.count = args[++i].getIntValue();
            else if (arg == "--seconds")
                options.seconds = args[++i].getIntValue();
            else if (arg == "--editors")
                options.editors = args[++i].getIntValue();
            else if (arg == "--dynamic")
                options.dynamicBands = true;
            else if (arg == "--no-editor")
                options.editors = 0;
            else
                return "unknown argument " + arg;
        }

        if (options.count < 2 || options.count > 1024)
            return "--count takes 2 to 1024";

        if (options.seconds < 1 || options.seconds > 3600)
            return "--seconds takes 1 to 3600";

        if (options.editors < 0 || options.editors > options.count)
            return "--editors takes 0 to the number of instances";

        return {};
    }

    double median (std::vector<double> values)
    {
        if (values.empty())
            return 0.0;

        std::sort (values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
    }

    double millisecondsSince (std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    }

    /** The host's audio thread: every block through every instance in turn, at the pace of a
        sound card, so the processor time it takes is what the session costs.
    */
    class SessionAudio
    {
    public:
        SessionAudio (std::vector<std::unique_ptr<juce::AudioPluginInstance>>& instancesToRun, int seconds)
            : instances (instancesToRun), numBlocks ((int) std::ceil (seconds * sampleRate / blockSize)), thread ([this] { run(); })
        {
        }

        ~SessionAudio() { thread.join(); }

        bool isRunning() const noexcept { return ! finished.load(); }

        double cpuSeconds = 0.0, longestBlockMs = 0.0;
        long blocksNotFinite = 0, blocksTooLong = 0;

    private:
        void run()
        {
            const auto input = MovingMaterial::makeSwellingNoise ((int) sampleRate * 4, sampleRate);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto period = std::chrono::duration<double> (blockSize / sampleRate);
            const auto start = std::chrono::steady_clock::now();
            const auto cpuAtStart = ProcessMeasures::threadCpuSeconds();

            for (int block = 0; block < numBlocks && ! wasInterrupted(); ++block)
            {
                const auto blockStart = std::chrono::steady_clock::now();
                const auto position = (block * blockSize) % (input.getNumSamples() - blockSize);

                for (auto& instance : instances)
                {
                    for (int channel = 0; channel < 2; ++channel)
                        buffer.copyFrom (channel, 0, input, channel, position, blockSize);

                    instance->processBlock (buffer, midi);

                    if (! std::isfinite (buffer.getMagnitude (0, blockSize)))
                        ++blocksNotFinite;
                }

                // A block that takes longer than it lasts would be a dropout at a sound card.
                const auto blockMs = millisecondsSince (blockStart);
                longestBlockMs = std::max (longestBlockMs, blockMs);
                blocksTooLong += blockMs > 1000.0 * period.count() ? 1 : 0;

                std::this_thread::sleep_until (start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (period * (block + 1)));
            }

            cpuSeconds = ProcessMeasures::threadCpuSeconds() - cpuAtStart;
            finished.store (true);
        }

        std::vector<std::unique_ptr<juce::AudioPluginInstance>>& instances;
        const int numBlocks;
        std::atomic<bool> finished { false };
        std::thread thread;
    };

    struct EditorOpening
    {
        double wallMs = 0.0, firstPaintCpuMs = 0.0;
        bool opened = false;
    };

    /** Asks for the editor and attaches it to a window, then lets it paint for a tenth of a
        second: the message thread's processor time in that tenth is mostly the first paint's (and
        at most three refreshes of the panel's timer).
    */
    EditorOpening openEditor (juce::AudioPluginInstance& instance, std::unique_ptr<HostedEditorWindow>& window)
    {
        EditorOpening opening;
        const auto start = std::chrono::steady_clock::now();
        window = std::make_unique<HostedEditorWindow> (instance, 0);
        opening.wallMs = millisecondsSince (start);
        opening.opened = window->isOpen();

        const auto cpuBefore = ProcessMeasures::threadCpuSeconds();
        HostedEditorWindow::letMessagesRun (100);
        opening.firstPaintCpuMs = 1000.0 * (ProcessMeasures::threadCpuSeconds() - cpuBefore);
        return opening;
    }

    std::string megabytes (std::int64_t bytes)
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision (2) << (double) bytes / (1024.0 * 1024.0) << " MB";
        return text.str();
    }
} // namespace

int runInstances (const juce::StringArray& args)
{
    InstancesOptions options;

    if (auto error = parse (args, options); error.isNotEmpty())
    {
        std::cerr << "error: " << error << std::endl;
        return exitBadArguments;
    }

    if (options.editors > 0 && ! isDisplayAvailable())
    {
        std::cerr << "error: the editors need a display; run under xvfb-run, or give --no-editor" << std::endl;
        return exitCheckFailed;
    }

    // What each instance gets: a factory preset in turn, or the ten moving dynamic bands.
    std::vector<juce::MemoryBlock> states;

    if (options.dynamicBands)
    {
        states.push_back (MovingMaterial::makeTenDynamicBandsState());
    }
    else
    {
        for (const auto& preset : FactoryPresets::getPresets())
        {
            RenderSettings settings;

            if (settings.useFactoryPreset (preset.name).isEmpty())
                states.push_back (settings.state);
        }
    }

    const auto residentBefore = ProcessMeasures::residentBytes();
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    std::vector<double> creationMs;
    std::int64_t residentWithOne = 0, heapWithOne = 0;

    // The first also loads the module (its code and the framework's shared data, once), as a
    // host's scan does; the others are created from the description the host keeps.
    auto start = std::chrono::steady_clock::now();
    auto first = HostedPlugin::load (options.bundle, sampleRate, blockSize);
    const auto firstCreationMs = millisecondsSince (start);

    if (! first)
    {
        std::cerr << "error: " << first.error << std::endl;
        return exitBundleNotLoaded;
    }

    instances.push_back (std::move (first.instance));
    juce::VST3PluginFormat format;

    for (int i = 0; i < options.count; ++i)
    {
        if (i > 0)
        {
            juce::String error;
            start = std::chrono::steady_clock::now();
            auto instance = format.createInstanceFromDescription (first.description, sampleRate, blockSize, error);
            creationMs.push_back (millisecondsSince (start));

            if (instance == nullptr)
            {
                std::cerr << "error: instance " << i + 1 << ": " << error << std::endl;
                return exitBundleNotLoaded;
            }

            instances.push_back (std::move (instance));
        }

        auto& instance = *instances.back();
        const auto& state = states[(size_t) i % states.size()];
        HostedPlugin::setComponentState (instance, state.getData(), state.getSize());
        instance.prepareToPlay (sampleRate, blockSize);

        if (i == 0)
        {
            residentWithOne = ProcessMeasures::residentBytes();
            heapWithOne = ProcessMeasures::heapBytesInUse();
        }
    }

    const auto residentWithAll = ProcessMeasures::residentBytes();
    const auto heapWithAll = ProcessMeasures::heapBytesInUse();
    const auto perInstance = (residentWithAll - residentWithOne) / (options.count - 1);
    const auto heapPerInstance = (heapWithAll - heapWithOne) / (options.count - 1);

    std::cout << options.count << " instances of " << first.description.name << " " << first.description.version << " in one process, "
              << (options.dynamicBands ? "each with ten moving dynamic bands" : "with the factory presets in turn")
              << "; " << options.seconds << " s of audio at 48 kHz in blocks of 512" << std::endl;

    EditorOpening firstOpening;
    std::vector<EditorOpening> openings;
    long editorsMissing = 0;
    std::int64_t perEditor = 0, heapPerEditor = 0;
    double cpuSeconds = 0.0, longestBlockMs = 0.0;
    long blocksNotFinite = 0, blocksTooLong = 0;

    {
        SessionAudio audio (instances, options.seconds);

        if (options.editors > 0)
        {
            // The first editor also loads what all editors share (fonts, images): it is opened
            // and closed before the others are measured.
            {
                std::unique_ptr<HostedEditorWindow> warmUp;
                firstOpening = openEditor (*instances[0], warmUp);
            }

            HostedEditorWindow::letMessagesRun (200);
            const auto residentBeforeEditors = ProcessMeasures::residentBytes();
            const auto heapBeforeEditors = ProcessMeasures::heapBytesInUse();

            {
                std::vector<std::unique_ptr<HostedEditorWindow>> open ((size_t) options.editors);

                for (int i = 0; i < options.editors; ++i)
                    editorsMissing += openEditor (*instances[(size_t) i], open[(size_t) i]).opened ? 0 : 1;

                perEditor = (ProcessMeasures::residentBytes() - residentBeforeEditors) / options.editors;
                heapPerEditor = (ProcessMeasures::heapBytesInUse() - heapBeforeEditors) / options.editors;
            }

            // Then the editors of other instances, one at a time, open and close while the audio
            // lasts: timed alone, so no other editor's painting is counted with theirs.
            for (size_t next = (size_t) options.editors; (audio.isRunning() || (int) openings.size() < options.editors) && ! wasInterrupted(); ++next)
            {
                std::unique_ptr<HostedEditorWindow> window;
                openings.push_back (openEditor (*instances[next % instances.size()], window));
                HostedEditorWindow::letMessagesRun (300);
            }
        }

        while (audio.isRunning() && ! wasInterrupted())
            HostedEditorWindow::letMessagesRun (50);

        cpuSeconds = audio.cpuSeconds;
        longestBlockMs = audio.longestBlockMs;
        blocksNotFinite = audio.blocksNotFinite;
        blocksTooLong = audio.blocksTooLong;
    }

    for (auto& instance : instances)
        instance->releaseResources();

    if (wasInterrupted())
        return exitInterrupted;

    std::vector<double> wallMs, firstPaintMs, totalMs;
    editorsMissing += options.editors > 0 && ! firstOpening.opened ? 1 : 0;

    for (const auto& opening : openings)
    {
        wallMs.push_back (opening.wallMs);
        firstPaintMs.push_back (opening.firstPaintCpuMs);
        totalMs.push_back (opening.wallMs + opening.firstPaintCpuMs);
        editorsMissing += opening.opened ? 0 : 1;
    }

    std::cout << std::fixed << std::setprecision (1)
              << "  memory per instance, no editor:   " << megabytes (perInstance) << " resident"
              << (heapPerInstance >= 0 ? ", " + megabytes (heapPerInstance) + " of heap" : std::string()) << std::endl
              << "  module and first instance:        " << megabytes (residentWithOne - residentBefore) << " resident" << std::endl;

    if (options.editors > 0)
        std::cout << "  memory per open editor:           " << megabytes (perEditor) << " resident"
                  << (heapPerEditor >= 0 ? ", " + megabytes (heapPerEditor) + " of heap" : std::string()) << std::endl;

    std::cout << "  creating an instance:             " << median (creationMs) << " ms median, "
              << *std::max_element (creationMs.begin(), creationMs.end()) << " ms longest (the first, loading the module: " << firstCreationMs << " ms)" << std::endl;

    if (! openings.empty())
        std::cout << "  opening an editor:                " << median (totalMs) << " ms median, "
                  << *std::max_element (totalMs.begin(), totalMs.end()) << " ms longest (" << openings.size() << " openings): "
                  << median (wallMs) << " ms to create and attach it, then " << median (firstPaintMs)
                  << " ms of processor time for the first paint; the first editor, loading fonts: "
                  << firstOpening.wallMs + firstOpening.firstPaintCpuMs << " ms" << std::endl;

    std::cout << std::setprecision (3)
              << "  audio of all " << options.count << " instances:        " << cpuSeconds / options.seconds << " of one core ("
              << cpuSeconds << " s of processor time for " << options.seconds << " s of audio); longest block "
              << std::setprecision (1) << longestBlockMs << " ms for " << 1000.0 * blockSize / sampleRate << " ms of audio, "
              << blocksTooLong << " blocks took longer than they last" << std::endl;

    if (blocksNotFinite > 0)
        std::cout << "  FAIL  " << blocksNotFinite << " blocks held samples that are not finite" << std::endl;

    if (editorsMissing > 0)
        std::cout << "  FAIL  the plug-in gave no editor " << editorsMissing << " times" << std::endl;

    return blocksNotFinite == 0 && editorsMissing == 0 ? exitOk : exitCheckFailed;
}
