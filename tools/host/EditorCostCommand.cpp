#include "CommandStart.h"
#include "Commands.h"
#include "DisplaySize.h"
#include "EditorView.h"
#include "HostedEditorWindow.h"
#include "MovingMaterial.h"
#include "ProcessMeasures.h"
#include "SessionFaults.h"
#include "SoundCardThread.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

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
    struct EditorCostOptions
    {
        juce::File pictures;
        int seconds = 10;
        std::vector<GuiScalePreset> sizes { GuiScalePreset::scale50, GuiScalePreset::scale100, GuiScalePreset::scale150 };
        bool dynamicBands = false;
        EditorView view; // its size set for each row

        CommandOptions declare()
        {
            CommandOptions options;
            options.file ("--pictures", pictures);
            options.number ("--seconds", seconds);
            options.value ("--sizes", [this] (const juce::String& list) -> CommandError {
                sizes.clear();

                for (const auto& text : juce::StringArray::fromTokens (list, ",", {}))
                {
                    GuiScalePreset preset;

                    if (! DisplaySize::parse (text, preset))
                        return "--sizes takes display sizes from 50, 75, 100, 125 and 150, not " + text.trim();

                    sizes.push_back (preset);
                }

                return {};
            });
            options.flag ("--dynamic", [this] { dynamicBands = true; });
            options.check ([this]() -> CommandError {
                if (seconds < 1 || seconds > 3600)
                    return "--seconds takes 1 to 3600";

                return sizes.empty() ? "--sizes needs at least one display size" : "";
            });
            view.addSpectrumOption (options);
            return options;
        }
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
    Cost measure (int seconds, const SoundCardThread* audio)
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

    /** The measurements, printed as a table as they are made: one row each, shares of one core. */
    class EditorCostSession
    {
    public:
        EditorCostSession (const HostedPlugin::Loaded& loaded, const EditorCostOptions& optionsToUse)
            : instance (*loaded.instance), options (optionsToUse)
        {
            std::cout << "The open editor of " << loaded.description.name << " " << loaded.description.version << " ("
                      << (options.dynamicBands ? "ten moving dynamic bands" : "its default band") << "), " << options.seconds
                      << " s a row; audio: swelling noise at 48 kHz in blocks of 512 on a thread of its own.\n"
                      << "Processor time as a share of one core:\n"
                      << "  size    editor       audio   audio thread   everything else" << std::endl;
        }

        /** The host's own share, the floor under every other row: this tool's message loop and the
            framework's hosting side (its parameter dispatch runs at 60 Hz), with no editor open.
        */
        void measureWithoutEditor()
        {
            addRow ("-", "closed", false, measure (options.seconds, nullptr));

            SoundCardThread audio ({ &instance });
            addRow ("-", "closed", true, measure (options.seconds, &audio));
            faults.blocksNotFinite += audio.getBlocksNotFinite();
        }

        /** The editor open at a display size: idle, then with the audio playing. */
        CommandError measureEditorAt (GuiScalePreset preset)
        {
            HostedEditorWindow window (instance);

            if (! window.isOpen())
            {
                ++faults.editorsMissing;
                return {};
            }

            auto view = options.view;
            view.size = preset;

            if (auto error = view.applyTo (window, instance); error.isError())
                return error;

            const auto bounds = window.getEditorBounds();
            const auto sizeText = getGuiScaleKeyText (preset) + " %";
            const auto editorText = juce::String (bounds.getWidth()) + " x " + juce::String (bounds.getHeight());

            // Without audio nothing in the editor moves: the cost of an idle window.
            HostedEditorWindow::letMessagesRun (1000);
            addRow (sizeText, editorText, false, measure (options.seconds, nullptr));

            SoundCardThread audio ({ &instance });

            // A second for the analyser to fill and the first frames to arrive.
            HostedEditorWindow::letMessagesRun (1000);
            addRow (sizeText, editorText, true, measure (options.seconds, &audio));

            if (options.pictures != juce::File())
            {
                const auto file = options.pictures.getChildFile ("editor-cost-" + getGuiScaleKeyText (preset) + ".png");
                picturesWritten = DisplaySize::writePng (window.capturePixels(), file) && picturesWritten;
            }

            faults.blocksNotFinite += audio.getBlocksNotFinite();
            return {};
        }

        /** Prints what failed; the exit code. */
        int finish() const
        {
            if (options.pictures != juce::File())
                std::cout << "Pictures with the audio playing: " << options.pictures.getFullPathName() << std::endl;

            const auto faultless = faults.report();

            if (! figuresFinite)
                std::cout << "  FAIL  a figure is not a number" << std::endl;

            if (! picturesWritten)
                return fail (exitOutputNotWritten, "cannot write the pictures into " + options.pictures.getFullPathName());

            return faultless && figuresFinite ? exitOk : exitCheckFailed;
        }

    private:
        void addRow (const juce::String& size, const juce::String& editor, bool withAudio, Cost cost)
        {
            figuresFinite = figuresFinite && std::isfinite (cost.audioShare) && std::isfinite (cost.restShare);
            std::cout << "  " << size.paddedLeft (' ', 5) << "   " << editor.paddedRight (' ', 11) << "  " << (withAudio ? "on " : "off") << "   "
                      << percent (cost.audioShare) << "       " << percent (cost.restShare) << std::endl;
        }

        juce::AudioPluginInstance& instance;
        const EditorCostOptions& options;
        SessionFaults faults;
        bool figuresFinite = true, picturesWritten = true;
    };
} // namespace

int runEditorCost (const juce::StringArray& args)
{
    EditorCostOptions options;
    CommandStart start;

    if (! (start.readArguments (args, options.declare())
           && start.loadBundle (SoundCardThread::sampleRate, SoundCardThread::blockSize) && start.needDisplay()))
        return start.exitCode;

    if (options.pictures != juce::File() && ! options.pictures.createDirectory())
        return fail (exitOutputNotWritten, "cannot create " + options.pictures.getFullPathName());

    auto& instance = *start.plugin.instance;

    if (options.dynamicBands)
    {
        const auto state = MovingMaterial::makeTenDynamicBandsState();
        HostedPlugin::setComponentState (instance, state.getData(), state.getSize());
    }

    instance.prepareToPlay (SoundCardThread::sampleRate, SoundCardThread::blockSize);
    EditorCostSession session (start.plugin, options);
    session.measureWithoutEditor();

    for (const auto preset : options.sizes)
    {
        if (auto error = session.measureEditorAt (preset); error.isError())
            return fail (error.exitCode, error.message);

        if (wasInterrupted())
            break;
    }

    instance.releaseResources();
    return wasInterrupted() ? exitInterrupted : session.finish();
}
