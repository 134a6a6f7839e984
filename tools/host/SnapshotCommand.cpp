#include "CommandStart.h"
#include "Commands.h"
#include "DisplaySize.h"
#include "EditorView.h"
#include "HostedEditorWindow.h"
#include "RenderSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
    struct SnapshotOptions
    {
        juce::String outputPath;
        juce::File output;
        RenderSettings settings;
        EditorView view;
        int listenBand = 0; // as the user numbers bands, 1 to 10; 0 for none

        CommandOptions declare()
        {
            CommandOptions options;
            settings.addOptions (options);
            view.addSpectrumOption (options);
            options.value ("--size", [this] (const juce::String& text) -> CommandError {
                const auto value = text.trim();
                GuiScalePreset preset;

                if (! DisplaySize::parse (value, preset))
                    return "--size takes 50, 75, 100, 125 or 150, not " + value;

                view.size = preset;
                return {};
            });
            options.value ("--listen", [this] (const juce::String& text) -> CommandError {
                const auto value = text.trim();
                listenBand = value.getIntValue();

                if (! value.containsOnly ("0123456789") || listenBand < 1 || listenBand > 10)
                    return "--listen takes a band number from 1 to 10, not " + value;

                return {};
            });
            options.positional ([this] (const juce::String& path) -> CommandError {
                if (outputPath.isNotEmpty())
                    return "unknown argument " + path;

                outputPath = path;
                return {};
            });
            options.check ([this]() -> CommandError {
                output = juce::File::getCurrentWorkingDirectory().getChildFile (outputPath);

                if (outputPath.isEmpty() || ! output.hasFileExtension ("png"))
                    return "snapshot needs an output file ending in .png";

                return {};
            });
            return options;
        }
    };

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
    CommandStart start;

    if (! (start.readArguments (args, options.declare()) && start.loadBundle (48000.0, 512) && start.needDisplay()))
        return start.exitCode;

    auto& instance = *start.plugin.instance;

    if (auto error = options.settings.applyTo (instance); error.isNotEmpty())
        return fail (exitCheckFailed, error);

    // After the state, which would end it; the noise then plays through the region alone, and
    // the editor opens on the listened band with its button lit.
    if (options.listenBand > 0)
        if (auto error = HostedPlugin::listenToBand (instance, options.listenBand - 1); error.isNotEmpty())
            return fail (exitBadArguments, error);

    playNoise (instance);

    juce::Image image;
    juce::Rectangle<int> editorBounds;

    {
        // The editor is the plug-in's own view in a window of ours, as a DAW shows it.
        HostedEditorWindow window (instance);

        if (! window.isOpen())
            return fail (exitCheckFailed, "the plug-in has no editor");

        if (auto error = options.view.applyTo (window, instance); error.isError())
            return fail (error.exitCode, error.message);

        // A spectrum switched on starts empty: noise again.
        if (options.view.spectrumMode >= 0)
            playNoise (instance);

        editorBounds = window.getEditorBounds();
        image = captureOncePainted (window);
    }

    instance.releaseResources();

    if (! image.isValid())
        return fail (exitCheckFailed, "the editor's pixels cannot be read (an X display is needed; use xvfb-run)");

    if (! DisplaySize::writePng (image, options.output))
        return fail (exitOutputNotWritten, "cannot write " + options.output.getFullPathName());

    std::cout << "Editor snapshot (" << editorBounds.getWidth() << " x " << editorBounds.getHeight() << "): "
              << options.output.getFullPathName() << std::endl;
    return exitOk;
}
