#include "Commands.h"
#include "ExitCodes.h"
#include "RenderSettings.h"
#include "plugin/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int runSnapshot (const juce::StringArray& args)
{
    // The editor is drawn in-process: a hosted VST3 editor lives in a foreign window that
    // cannot be captured. The settings come from the same options as a render.
    juce::String outputPath, factory;
    float scale = 1.0f;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--factory" && i + 1 < args.size())
            factory = args[++i];
        else if (args[i] == "--scale" && i + 1 < args.size())
            scale = juce::jlimit (0.5f, 2.0f, args[++i].getFloatValue());
        else if (! args[i].startsWith ("--") && outputPath.isEmpty())
            outputPath = args[i];
        else
        {
            std::cerr << "error: unknown argument " << args[i] << std::endl;
            return exitBadArguments;
        }
    }

    if (! juce::File::getCurrentWorkingDirectory().getChildFile (outputPath).hasFileExtension ("png"))
    {
        std::cerr << "error: snapshot needs an output file ending in .png" << std::endl;
        return exitBadArguments;
    }

    TalEqualizerAudioProcessor processor;

    if (factory.isNotEmpty())
    {
        if (! processor.getFactoryPresetNames().contains (factory))
        {
            std::cerr << "error: unknown factory preset \"" << factory << "\"" << std::endl;
            return exitBadArguments;
        }

        processor.loadFactoryPreset (factory);
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    if (editor == nullptr)
    {
        std::cerr << "error: the plug-in has no editor" << std::endl;
        return exitCheckFailed;
    }

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (outputPath);
    juce::TemporaryFile temporary (output);
    bool written = false;

    if (auto stream = temporary.getFile().createOutputStream())
    {
        juce::PNGImageFormat png;
        written = png.writeImageToStream (image, *stream);
        stream->flush();
        written = written && stream->getStatus().wasOk();
    }

    editor.reset();

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
    {
        std::cerr << "error: cannot write " << output.getFullPathName() << std::endl;
        return exitOutputNotWritten;
    }

    std::cout << "Editor snapshot (" << image.getWidth() << " x " << image.getHeight() << "): " << output.getFullPathName() << std::endl;
    return exitOk;
}
