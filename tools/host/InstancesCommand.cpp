/*
 * Creates the requested number of instances, each with a state, then runs them all on one audio
 * thread for the set number of seconds while editors open on the message thread, and prints what
 * each instance and editor costs. Instances::create records creation times and memory growth.
 * Editors::openWhileAudioPlays times editor openings while the SoundCardThread runs. runInstances
 * reads the audio figures before that thread goes out of scope. Options are checked before the
 * module loads, and every instance is released after the audio has stopped.
 */
#include "CommandStart.h"
#include "Commands.h"
#include "HostedEditorWindow.h"
#include "MovingMaterial.h"
#include "ProcessMeasures.h"
#include "RenderSettings.h"
#include "SessionFaults.h"
#include "SoundCardThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

/*  A session as a mixing engineer has it: many instances of the plug-in in one host, the audio
    running, editors opened and closed now and then. It reports what each instance costs.
*/

namespace
{
    // Every instance is prepared at the audio thread's own rate and block size, so the blocks it
    // is fed match what prepareToPlay was told.
    constexpr double sampleRate = SoundCardThread::sampleRate;
    constexpr int blockSize = SoundCardThread::blockSize;

    struct InstancesOptions
    {
        int count = 64, seconds = 10, editors = 8;
        bool dynamicBands = false;

        CommandOptions declare()
        {
            CommandOptions options;
            options.number ("--count", count);
            options.number ("--seconds", seconds);
            options.number ("--editors", editors);
            options.flag ("--dynamic", [this] { dynamicBands = true; });
            // Setting editors to 0 also turns off the display requirement in runInstances.
            options.flag ("--no-editor", [this] { editors = 0; });
            options.check ([this]() -> CommandError {
                // Requiring at least two instances keeps create's per-instance figures, which
                // divide by count - 1, from dividing by zero.
                if (count < 2 || count > 1024)
                    return "--count takes 2 to 1024";

                if (seconds < 1 || seconds > 3600)
                    return "--seconds takes 1 to 3600";

                // The editors opened at once belong to instances 0 to editors - 1, so there cannot
                // be more of them than instances.
                if (editors < 0 || editors > count)
                    return "--editors takes 0 to the number of instances";

                return {};
            });
            return options;
        }
    };

    // Takes the values by copy, so sorting leaves the caller's vector alone; {4, 1, 3, 2} sorts to
    // {1, 2, 3, 4} and gives 2.5, and an empty vector gives 0.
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

    // Divides by 1024 squared, so 1572864 bytes print as 1.50 MB.
    std::string megabytes (std::int64_t bytes)
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision (2) << (double) bytes / (1024.0 * 1024.0) << " MB";
        return text.str();
    }

    /** The instances, each prepared with its state, and what creating them cost. */
    struct Instances
    {
        /** The first also loads the module (its code and the framework's shared data, once), as a
            host's scan does; the others are created from the description the host keeps.
        */
        bool create (CommandStart& start, const InstancesOptions& options)
        {
            // What each instance gets: a factory preset in turn, or the ten moving dynamic bands.
            const auto states = options.dynamicBands ? std::vector<juce::MemoryBlock> { MovingMaterial::makeTenDynamicBandsState() }
                                                     : RenderSettings::getFactoryPresetStates();
            // Read before the module loads, so the first instance's memory figure includes the
            // module itself.
            const auto residentBefore = ProcessMeasures::residentBytes();
            auto started = std::chrono::steady_clock::now();

            if (! start.loadBundle (sampleRate, blockSize))
                return false;

            // The first instance's time includes loading the bundle, so it is kept apart from
            // creationMs, whose median covers only instances created from the stored description.
            firstCreationMs = millisecondsSince (started);
            // Ownership moves out of start.plugin, while start.plugin.description stays behind to
            // create the rest.
            all.push_back (std::move (start.plugin.instance));
            juce::VST3PluginFormat format;

            for (int i = 0; i < options.count; ++i)
            {
                if (i > 0)
                {
                    juce::String error;
                    started = std::chrono::steady_clock::now();
                    auto instance = format.createInstanceFromDescription (start.plugin.description, sampleRate, blockSize, error);
                    creationMs.push_back (millisecondsSince (started));

                    if (instance == nullptr)
                    {
                        start.exitCode = fail (exitBundleNotLoaded, "instance " + juce::String (i + 1) + ": " + error);
                        return false;
                    }

                    all.push_back (std::move (instance));
                }

                // States are handed out in turn: with three presets, instances 0, 3 and 6 get the
                // first one. With --dynamic there is a single state, so every instance gets it.
                const auto& state = states[(size_t) i % states.size()];
                HostedPlugin::setComponentState (*all.back(), state.getData(), state.getSize());
                all.back()->prepareToPlay (sampleRate, blockSize);

                // Read once the first instance is prepared, so the baseline for the per-instance
                // figures includes the module and one ready instance.
                if (i == 0)
                {
                    residentWithOne = ProcessMeasures::residentBytes();
                    residentForFirst = residentWithOne - residentBefore;
                    heapWithOne = ProcessMeasures::heapBytesInUse();
                }
            }

            // Averages the growth over the other count - 1 instances: 64 instances that add 630 MB
            // after the first give 10 MB each. printReport leaves out a negative heap figure.
            residentPerInstance = (ProcessMeasures::residentBytes() - residentWithOne) / (options.count - 1);
            heapPerInstance = (ProcessMeasures::heapBytesInUse() - heapWithOne) / (options.count - 1);
            return true;
        }

        // Raw pointers for the audio thread, while all keeps ownership; in runInstances the
        // thread's scope ends before the instances are released.
        std::vector<juce::AudioPluginInstance*> pointers() const
        {
            std::vector<juce::AudioPluginInstance*> result;

            for (auto& instance : all)
                result.push_back (instance.get());

            return result;
        }

        std::vector<std::unique_ptr<juce::AudioPluginInstance>> all;
        std::vector<double> creationMs;
        double firstCreationMs = 0.0;
        std::int64_t residentForFirst = 0, residentWithOne = 0, heapWithOne = 0, residentPerInstance = 0, heapPerInstance = 0;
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

        // Processor time is read around a 100 ms message run that starts after creation, so wallMs
        // and firstPaintCpuMs cover separate steps; print adds them to get each opening's total.
        const auto cpuBefore = ProcessMeasures::threadCpuSeconds();
        HostedEditorWindow::letMessagesRun (100);
        opening.firstPaintCpuMs = 1000.0 * (ProcessMeasures::threadCpuSeconds() - cpuBefore);
        return opening;
    }

    /** What the editors cost while the audio plays. */
    struct Editors
    {
        void openWhileAudioPlays (const Instances& instances, int numOpenAtOnce, const SoundCardThread& audio)
        {
            // The first editor also loads what all editors share (fonts, images): it is opened
            // and closed before the others are measured.
            {
                // The warm-up window is destroyed when this block ends, so that editor is already
                // closed before the 200 ms pause and the memory baseline.
                std::unique_ptr<HostedEditorWindow> warmUp;
                first = openEditor (*instances.all[0], warmUp);
            }

            HostedEditorWindow::letMessagesRun (200);
            const auto residentBefore = ProcessMeasures::residentBytes();
            const auto heapBefore = ProcessMeasures::heapBytesInUse();

            {
                // These windows stay open until the block ends, so the memory read inside it is
                // the growth from numOpenAtOnce editors, averaged. The caller passes a number
                // above zero.
                std::vector<std::unique_ptr<HostedEditorWindow>> open ((size_t) numOpenAtOnce);

                for (int i = 0; i < numOpenAtOnce; ++i)
                    missing += openEditor (*instances.all[(size_t) i], open[(size_t) i]).opened ? 0 : 1;

                residentPerEditor = (ProcessMeasures::residentBytes() - residentBefore) / numOpenAtOnce;
                heapPerEditor = (ProcessMeasures::heapBytesInUse() - heapBefore) / numOpenAtOnce;
            }

            // Then the editors of other instances, one at a time, open and close while the audio
            // lasts: timed alone, so no other editor's painting is counted with theirs.
            for (size_t next = (size_t) numOpenAtOnce; (audio.isRunning() || (int) openings.size() < numOpenAtOnce) && ! wasInterrupted(); ++next)
            {
                // Continues past the batch and wraps round: with 64 instances and 8 open at once,
                // openings use instances 8 to 63, then start again at 0. Unless interrupted, it
                // makes at least numOpenAtOnce openings, even if the audio has already finished.
                std::unique_ptr<HostedEditorWindow> window;
                openings.push_back (openEditor (*instances.all[next % instances.all.size()], window));
                // Each window is destroyed at the end of its pass, so the 300 ms pause starts with
                // no editor open.
                HostedEditorWindow::letMessagesRun (300);
            }

            // The warm-up editor and every timed opening are added here; the batch opened at once
            // was counted as it opened.
            missing += first.opened ? 0 : 1;

            for (const auto& opening : openings)
                missing += opening.opened ? 0 : 1;
        }

        void print() const
        {
            std::vector<double> wallMs, firstPaintMs, totalMs;

            for (const auto& opening : openings)
            {
                wallMs.push_back (opening.wallMs);
                firstPaintMs.push_back (opening.firstPaintCpuMs);
                totalMs.push_back (opening.wallMs + opening.firstPaintCpuMs);
            }

            // Printed only when timed openings exist, because max_element on an empty vector
            // returns an end iterator that must not be read.
            if (! openings.empty())
                std::cout << "  opening an editor:                " << median (totalMs) << " ms median, "
                          << *std::max_element (totalMs.begin(), totalMs.end()) << " ms longest (" << openings.size() << " openings): "
                          << median (wallMs) << " ms to create and attach it, then " << median (firstPaintMs)
                          << " ms of processor time for the first paint; the first editor, loading fonts: "
                          << first.wallMs + first.firstPaintCpuMs << " ms" << std::endl;
        }

        EditorOpening first;
        std::vector<EditorOpening> openings;
        long missing = 0;
        std::int64_t residentPerEditor = 0, heapPerEditor = 0;
    };

    struct AudioFigures
    {
        double cpuSeconds = 0.0, longestBlockMs = 0.0;
        long blocksTooLong = 0;
    };

    void printReport (const InstancesOptions& options, const Instances& instances, const Editors& editors, const AudioFigures& audio)
    {
        std::cout << std::fixed << std::setprecision (1)
                  << "  memory per instance, no editor:   " << megabytes (instances.residentPerInstance) << " resident"
                  << (instances.heapPerInstance >= 0 ? ", " + megabytes (instances.heapPerInstance) + " of heap" : std::string()) << std::endl
                  << "  module and first instance:        " << megabytes (instances.residentForFirst) << " resident" << std::endl;

        // Editor memory is printed only when editors were requested; otherwise both figures stay
        // 0.
        if (options.editors > 0)
            std::cout << "  memory per open editor:           " << megabytes (editors.residentPerEditor) << " resident"
                      << (editors.heapPerEditor >= 0 ? ", " + megabytes (editors.heapPerEditor) + " of heap" : std::string()) << std::endl;

        const auto& creationMs = instances.creationMs;
        // creationMs holds count - 1 entries, at least one because count is at least 2, so
        // max_element always has a value to read.
        std::cout << "  creating an instance:             " << median (creationMs) << " ms median, "
                  << *std::max_element (creationMs.begin(), creationMs.end()) << " ms longest (the first, loading the module: "
                  << instances.firstCreationMs << " ms)" << std::endl;

        editors.print();

        // The audio share is processor seconds divided by audio seconds: 2.5 s of processor time
        // for 10 s of audio prints 0.250 of one core.
        std::cout << std::setprecision (3)
                  << "  audio of all " << options.count << " instances:        " << audio.cpuSeconds / options.seconds << " of one core ("
                  << audio.cpuSeconds << " s of processor time for " << options.seconds << " s of audio); longest block "
                  << std::setprecision (1) << audio.longestBlockMs << " ms for " << 1000.0 * blockSize / sampleRate << " ms of audio, "
                  << audio.blocksTooLong << " blocks took longer than they last" << std::endl;
    }
} // namespace

int runInstances (const juce::StringArray& args)
{
    InstancesOptions options;
    CommandStart start;
    Instances instances;

    // A display is required only when editors will open. Creation runs last, so bad options or a
    // missing display fail before the module loads; each step leaves its exit code in
    // start.exitCode.
    if (! (start.readArguments (args, options.declare())
           && start.needDisplay (options.editors > 0, "the editors need a display; run under xvfb-run, or give --no-editor")
           && instances.create (start, options)))
        return start.exitCode;

    std::cout << options.count << " instances of " << start.plugin.description.name << " " << start.plugin.description.version << " in one process, "
              << (options.dynamicBands ? "each with ten moving dynamic bands" : "with the factory presets in turn")
              << "; " << options.seconds << " s of audio at 48 kHz in blocks of 512" << std::endl;

    Editors editors;
    AudioFigures figures;
    SessionFaults faults;

    {
        // The audio plays ceil(seconds × sampleRate / blockSize) blocks, so a final partial block
        // is still played in full: 937.5 rounds up to 938.
        SoundCardThread audio (instances.pointers(), (long) std::ceil (options.seconds * sampleRate / blockSize));

        if (options.editors > 0)
            editors.openWhileAudioPlays (instances, options.editors, audio);

        // Without editors, this runs messages in 50 ms steps until the thread has played all its
        // blocks or Ctrl-C stops it.
        while (audio.isRunning() && ! wasInterrupted())
            HostedEditorWindow::letMessagesRun (50);

        // Read while the thread still exists, before it leaves scope at the closing brace.
        figures = { audio.cpuSecondsSoFar(), audio.getLongestBlockMs(), audio.getBlocksTooLong() };
        faults = { audio.getBlocksNotFinite(), editors.missing };
    }

    // Runs only after the audio thread's scope has closed.
    for (auto& instance : instances.all)
        instance->releaseResources();

    // On Ctrl-C nothing is printed, not even the figures already gathered.
    if (wasInterrupted())
        return exitInterrupted;

    printReport (options, instances, editors, figures);
    // Exits with exitCheckFailed when the report finds a non-finite block or an editor that did
    // not open.
    return faults.report() ? exitOk : exitCheckFailed;
}
