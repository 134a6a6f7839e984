#include "Commands.h"
#include "DisplaySize.h"
#include "ExitCodes.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"
#include "RenderSettings.h"
#include "XlibSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    struct SnapshotOptions
    {
        juce::File output, bundle { HostedPlugin::getDefaultBundle() };
        RenderSettings settings;
        bool hasSize = false;
        GuiScalePreset size = GuiScalePreset::scale100;
        int listenBand = 0;    // as the user numbers bands, 1 to 10; 0 for none
        int spectrumMode = -1; // the user's setting, as the editor reads it
        int exitCode = exitOk;
    };

    juce::String parse (const juce::StringArray& args, SnapshotOptions& options)
    {
        bool hasPreset = false;
        juce::String outputPath;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            const auto needsValue = arg == "--bundle" || arg == "--factory" || arg == "--preset" || arg == "--param" || arg == "--size"
                                 || arg == "--listen" || arg == "--spectrum";

            if (needsValue && i + 1 >= args.size())
                return arg + " needs a value";

            if (arg == "--bundle")
            {
                options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            }
            else if (arg == "--factory" || arg == "--preset")
            {
                if (hasPreset)
                    return "give at most one of --factory and --preset";

                hasPreset = true;
                const auto value = args[++i];
                auto error = arg == "--factory" ? options.settings.useFactoryPreset (value)
                                                : options.settings.usePresetFile (juce::File::getCurrentWorkingDirectory().getChildFile (value));

                if (error.isNotEmpty())
                {
                    if (arg == "--preset")
                        options.exitCode = exitUnreadableInput;

                    return error;
                }
            }
            else if (arg == "--param")
            {
                if (auto error = options.settings.addParameter (args[++i]); error.isNotEmpty())
                    return error;
            }
            else if (arg == "--size")
            {
                const auto value = args[++i].trim();

                if (! DisplaySize::parse (value, options.size))
                    return "--size takes 50, 75, 100, 125 or 150, not " + value;

                options.hasSize = true;
            }
            else if (arg == "--listen")
            {
                const auto value = args[++i].trim();
                options.listenBand = value.getIntValue();

                if (! value.containsOnly ("0123456789") || options.listenBand < 1 || options.listenBand > 10)
                    return "--listen takes a band number from 1 to 10, not " + value;
            }
            else if (arg == "--spectrum")
            {
                const auto value = args[++i].trim();
                const juce::StringArray modes { "off", "output", "both" };
                options.spectrumMode = modes.indexOf (value);

                if (options.spectrumMode < 0)
                    return "--spectrum takes off, output or both, not " + value;
            }
            else if (! arg.startsWith ("--") && outputPath.isEmpty())
            {
                outputPath = arg;
            }
            else
            {
                return "unknown argument " + arg;
            }
        }

        options.output = juce::File::getCurrentWorkingDirectory().getChildFile (outputPath);

        if (outputPath.isEmpty() || ! options.output.hasFileExtension ("png"))
            return "snapshot needs an output file ending in .png";

        return {};
    }

    /** A second of quiet noise, so the analyser has a spectrum to show. */
    void playNoise (juce::AudioPluginInstance& instance)
    {
        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 512;
        instance.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);

        for (int block = 0; block < (int) sampleRate / blockSize; ++block)
        {
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, 0.12f * (random.nextFloat() * 2.0f - 1.0f));

            instance.processBlock (buffer, midi);
        }
    }

    bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    /** The window's pixels once the editor has painted and stopped changing; a busy machine may
        take a while to get there.
    */
    juce::Image captureOncePainted (const HostedEditorWindow& window)
    {
        juce::Image previous;

        for (int attempt = 0; attempt < 20; ++attempt)
        {
            HostedEditorWindow::letMessagesRun (300);
            auto current = window.capturePixels();

            // Black is the host window's own ground, before the plug-in has drawn over it.
            if (current.isValid() && current.getPixelAt (1, 1) != juce::Colours::black && sameImages (current, previous))
                return current;

            previous = current;
        }

        return previous;
    }
} // namespace

int runSnapshot (const juce::StringArray& args)
{
    SnapshotOptions options;

    if (auto error = parse (args, options); error.isNotEmpty())
    {
        std::cerr << "error: " << error << std::endl;
        return options.exitCode != exitOk ? options.exitCode : exitBadArguments;
    }

    auto loaded = HostedPlugin::load (options.bundle, 48000.0, 512);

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

    if (auto error = options.settings.applyTo (*loaded.instance); error.isNotEmpty())
    {
        std::cerr << "error: " << error << std::endl;
        return exitCheckFailed;
    }

    // After the state, which would end it; the noise then plays through the region alone, and
    // the editor opens on the listened band with its button lit.
    if (options.listenBand > 0)
    {
        if (auto error = HostedPlugin::listenToBand (*loaded.instance, options.listenBand - 1); error.isNotEmpty())
        {
            std::cerr << "error: " << error << std::endl;
            return exitBadArguments;
        }
    }

    playNoise (*loaded.instance);

    juce::Image image;
    juce::Rectangle<int> editorBounds;

    {
        // The editor is the plug-in's own view in a window of ours, as a DAW shows it.
        HostedEditorWindow window (*loaded.instance);

        if (! window.isOpen())
        {
            std::cerr << "error: the plug-in has no editor" << std::endl;
            return exitCheckFailed;
        }

        if (options.hasSize)
        {
            const auto size = DisplaySize::editorSizeFor (options.size);
            window.resizeTo (size.x, size.y);
        }

        // Once the editor has applied the user's setting, and with noise again: a spectrum
        // switched on starts empty.
        if (options.spectrumMode >= 0)
        {
            if (auto error = HostedPlugin::setSpectrumMode (*loaded.instance, options.spectrumMode); error.isNotEmpty())
            {
                std::cerr << "error: " << error << std::endl;
                return exitCheckFailed;
            }

            playNoise (*loaded.instance);
        }

        editorBounds = window.getEditorBounds();
        image = captureOncePainted (window);
    }

    loaded.instance->releaseResources();

    if (! image.isValid())
    {
        std::cerr << "error: the editor's pixels cannot be read (an X display is needed; use xvfb-run)" << std::endl;
        return exitCheckFailed;
    }

    if (! DisplaySize::writePng (image, options.output))
    {
        std::cerr << "error: cannot write " << options.output.getFullPathName() << std::endl;
        return exitOutputNotWritten;
    }

    std::cout << "Editor snapshot (" << editorBounds.getWidth() << " x " << editorBounds.getHeight() << "): "
              << options.output.getFullPathName() << std::endl;
    return exitOk;
}
