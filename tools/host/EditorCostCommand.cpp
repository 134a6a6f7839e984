#include "Commands.h"
#include "DisplaySize.h"
#include "ExitCodes.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "MovingMaterial.h"
#include "ProcessMeasures.h"
#include "XlibSession.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

/*  What an open editor costs while the audio plays, as a user meets it: the bundle's editor in a
    window at a display size, the audio running on a thread of its own at a sound card's pace, and
    the process's processor time split into that audio thread and everything else.
*/

namespace juce
{
    // The framework's own wait for the next message, declared as its other native code declares it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    struct EditorCostOptions
    {
        juce::File bundle { HostedPlugin::getDefaultBundle() }, pictures;
        int seconds = 10;
        std::vector<GuiScalePreset> sizes { GuiScalePreset::scale50, GuiScalePreset::scale100, GuiScalePreset::scale150 };
        bool dynamicBands = false;
        int spectrumMode = -1; // the user's setting, as the editor reads it
    };

    juce::String parse (const juce::StringArray& args, EditorCostOptions& options)
    {
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            if ((arg == "--bundle" || arg == "--seconds" || arg == "--sizes" || arg == "--pictures" || arg == "--spectrum") && i + 1 >= args.size())
                return arg + " needs a value";

            if (arg == "--bundle")
            {
                options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            }
            else if (arg == "--pictures")
            {
                options.pictures = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            }
            else if (arg == "--seconds")
            {
                options.seconds = args[++i].getIntValue();
            }
            else if (arg == "--sizes")
            {
                options.sizes.clear();

                for (const auto& text : juce::StringArray::fromTokens (args[++i], ",", {}))
                {
                    GuiScalePreset preset;

                    if (! DisplaySize::parse (text, preset))
                        return "--sizes takes display sizes from 50, 75, 100, 125 and 150, not " + text.trim();

                    options.sizes.push_back (preset);
                }
            }
            else if (arg == "--spectrum")
            {
                const auto value = args[++i].trim();
                options.spectrumMode = juce::StringArray { "off", "output", "both" }.indexOf (value);

                if (options.spectrumMode < 0)
                    return "--spectrum takes off, output or both, not " + value;
            }
            else if (arg == "--dynamic")
            {
                options.dynamicBands = true;
            }
            else
            {
                return "unknown argument " + arg;
            }
        }

        if (options.seconds < 1 || options.seconds > 3600)
            return "--seconds takes 1 to 3600";

        if (options.sizes.empty())
            return "--sizes needs at least one display size";

        return {};
    }

    /** A sound card's thread: one block every 512 samples at absolute deadlines, so a late block
        is followed by a shorter wait rather than drifting. It publishes its own processor time
        after every block, so the message thread can read it at any moment.
    */
    class RealTimeAudio
    {
    public:
        explicit RealTimeAudio (juce::AudioPluginInstance& instanceToPlay)
            : instance (instanceToPlay), thread ([this] { run(); })
        {
        }

        ~RealTimeAudio()
        {
            stopping.store (true);
            thread.join();
        }

        double cpuSecondsSoFar() const noexcept { return cpuSeconds.load(); }
        long getBlocksNotFinite() const noexcept { return blocksNotFinite.load(); }

    private:
        void run()
        {
            const auto input = MovingMaterial::makeSwellingNoise ((int) sampleRate * 4, sampleRate);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto period = std::chrono::duration<double> (blockSize / sampleRate);
            const auto start = std::chrono::steady_clock::now();

            for (long block = 0; ! stopping.load() && ! wasInterrupted(); ++block)
            {
                const auto position = (int) ((block * blockSize) % (input.getNumSamples() - blockSize));

                for (int channel = 0; channel < 2; ++channel)
                    buffer.copyFrom (channel, 0, input, channel, position, blockSize);

                instance.processBlock (buffer, midi);

                if (! std::isfinite (buffer.getMagnitude (0, blockSize)))
                    blocksNotFinite.fetch_add (1);

                cpuSeconds.store (ProcessMeasures::threadCpuSeconds());
                std::this_thread::sleep_until (start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (period * (double) (block + 1)));
            }
        }

        juce::AudioPluginInstance& instance;
        std::atomic<bool> stopping { false };
        std::atomic<double> cpuSeconds { 0.0 };
        std::atomic<long> blocksNotFinite { 0 };
        std::thread thread;
    };

    struct Cost
    {
        double audioShare = 0.0, restShare = 0.0;
    };

    /** Runs the message loop as a DAW's does: asleep until a message, a timer or a window event
        arrives. The framework's runDispatchLoopUntil looks for messages every millisecond, which
        would cost the tool more than the editor costs.
    */
    void runMessageLoopFor (double seconds)
    {
        // Wakes the loop now and then, so it sees that the time is up even if the editor is quiet.
        struct Waker : juce::Timer
        {
            void timerCallback() override {}
        } waker;

        waker.startTimer (100);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (seconds));

        while (std::chrono::steady_clock::now() < end && ! wasInterrupted())
            juce::dispatchNextMessageOnSystemQueue (false);
    }

    /** Lets the message thread run the editor for a while and reads the processor time it took. */
    Cost measure (int seconds, const RealTimeAudio* audio)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const auto processStart = ProcessMeasures::processCpuSeconds();
        const auto audioStart = audio != nullptr ? audio->cpuSecondsSoFar() : 0.0;

        runMessageLoopFor (seconds);

        const auto process = ProcessMeasures::processCpuSeconds() - processStart;
        const auto audioSeconds = audio != nullptr ? audio->cpuSecondsSoFar() - audioStart : 0.0;
        const auto wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
        return { audioSeconds / wall, (process - audioSeconds) / wall };
    }

    std::string percent (double share)
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision (1) << std::setw (6) << 100.0 * share << " %";
        return text.str();
    }
} // namespace

int runEditorCost (const juce::StringArray& args)
{
    EditorCostOptions options;

    if (auto error = parse (args, options); error.isNotEmpty())
    {
        std::cerr << "error: " << error << std::endl;
        return exitBadArguments;
    }

    auto loaded = HostedPlugin::load (options.bundle, sampleRate, blockSize);

    if (! loaded)
    {
        std::cerr << "error: " << loaded.error << std::endl;
        return exitBundleNotLoaded;
    }

    if (! isDisplayAvailable())
    {
        std::cerr << "error: the editor needs a display; run under xvfb-run on a machine without one" << std::endl;
        return exitCheckFailed;
    }

    if (options.pictures != juce::File() && ! options.pictures.createDirectory())
    {
        std::cerr << "error: cannot create " << options.pictures.getFullPathName() << std::endl;
        return exitOutputNotWritten;
    }

    auto& instance = *loaded.instance;

    if (options.dynamicBands)
    {
        const auto state = MovingMaterial::makeTenDynamicBandsState();
        HostedPlugin::setComponentState (instance, state.getData(), state.getSize());
    }

    instance.prepareToPlay (sampleRate, blockSize);

    std::cout << "The open editor of " << loaded.description.name << " " << loaded.description.version << " ("
              << (options.dynamicBands ? "ten moving dynamic bands" : "its default band") << "), " << options.seconds
              << " s a row; audio: swelling noise at 48 kHz in blocks of 512 on a thread of its own.\n"
              << "Processor time as a share of one core:\n"
              << "  size    editor       audio   audio thread   everything else" << std::endl;

    long editorsMissing = 0, blocksNotFinite = 0;
    bool picturesWritten = true, figuresFinite = true;

    const auto report = [&] (const juce::String& size, const juce::String& editor, bool withAudio, Cost cost) {
        figuresFinite = figuresFinite && std::isfinite (cost.audioShare) && std::isfinite (cost.restShare);
        std::cout << "  " << size.paddedLeft (' ', 5) << "   " << editor.paddedRight (' ', 11) << "  " << (withAudio ? "on " : "off") << "   "
                  << percent (cost.audioShare) << "       " << percent (cost.restShare) << std::endl;
    };

    // The host's own share, the floor under every row below: this tool's message loop and the
    // framework's hosting side (its parameter dispatch runs at 60 Hz), with no editor open.
    report ("-", "closed", false, measure (options.seconds, nullptr));

    {
        RealTimeAudio audio (instance);
        report ("-", "closed", true, measure (options.seconds, &audio));
        blocksNotFinite += audio.getBlocksNotFinite();
    }

    for (const auto preset : options.sizes)
    {
        HostedEditorWindow window (instance);

        if (! window.isOpen())
        {
            ++editorsMissing;
            continue;
        }

        const auto size = DisplaySize::editorSizeFor (preset);
        window.resizeTo (size.x, size.y);

        // After the editor has applied the user's setting.
        if (options.spectrumMode >= 0)
        {
            if (auto error = HostedPlugin::setSpectrumMode (instance, options.spectrumMode); error.isNotEmpty())
            {
                std::cerr << "error: " << error << std::endl;
                return exitCheckFailed;
            }
        }
        const auto bounds = window.getEditorBounds();
        const auto sizeText = getGuiScaleKeyText (preset) + " %";
        const auto editorText = juce::String (bounds.getWidth()) + " x " + juce::String (bounds.getHeight());

        // Without audio nothing in the editor moves: the cost of an idle window.
        HostedEditorWindow::letMessagesRun (1000);
        report (sizeText, editorText, false, measure (options.seconds, nullptr));

        {
            RealTimeAudio audio (instance);

            // A second for the analyser to fill and the first frames to arrive.
            HostedEditorWindow::letMessagesRun (1000);
            report (sizeText, editorText, true, measure (options.seconds, &audio));

            if (options.pictures != juce::File())
            {
                const auto file = options.pictures.getChildFile ("editor-cost-" + getGuiScaleKeyText (preset) + ".png");
                picturesWritten = DisplaySize::writePng (window.capturePixels(), file) && picturesWritten;
            }

            blocksNotFinite += audio.getBlocksNotFinite();
        }

        if (wasInterrupted())
            break;
    }

    instance.releaseResources();

    if (wasInterrupted())
        return exitInterrupted;

    if (options.pictures != juce::File())
        std::cout << "Pictures with the audio playing: " << options.pictures.getFullPathName() << std::endl;

    if (blocksNotFinite > 0)
        std::cout << "  FAIL  " << blocksNotFinite << " blocks held samples that are not finite" << std::endl;

    if (editorsMissing > 0)
        std::cout << "  FAIL  the plug-in gave no editor " << editorsMissing << " times" << std::endl;

    if (! figuresFinite)
        std::cout << "  FAIL  a figure is not a number" << std::endl;

    if (! picturesWritten)
    {
        std::cerr << "error: cannot write the pictures into " << options.pictures.getFullPathName() << std::endl;
        return exitOutputNotWritten;
    }

    return blocksNotFinite == 0 && editorsMissing == 0 && figuresFinite ? exitOk : exitCheckFailed;
}
