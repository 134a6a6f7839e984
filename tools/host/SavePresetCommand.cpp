#include "Commands.h"
#include "ExitCodes.h"
#include "plugin/PluginProcessor.h"

#include <iostream>

int runSavePreset (const juce::StringArray& args)
{
    // Saved by the product's own preset code, as the editor's Save does, into the user's preset
    // folder of this platform; a render can then start from the file with --preset.
    juce::String name, factory;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--factory" && i + 1 < args.size())
            factory = args[++i];
        else if (! args[i].startsWith ("--") && name.isEmpty())
            name = args[i];
        else
        {
            std::cerr << "error: unknown argument " << args[i] << std::endl;
            return exitBadArguments;
        }
    }

    if (name.trim().isEmpty())
    {
        std::cerr << "error: save-preset needs a preset name" << std::endl;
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

    if (! processor.saveUserPreset (name))
    {
        std::cerr << "error: cannot write the preset into " << processor.getPresetStore().getPresetFolder().getFullPathName() << std::endl;
        return exitOutputNotWritten;
    }

    std::cout << "Saved: " << processor.getPresetStore().findPresetFile (name).getFullPathName() << std::endl;
    return exitOk;
}
