#include "CommandOptions.h"
#include "Commands.h"
#include "plugin/PluginProcessor.h"

#include <iostream>

int runSavePreset (const juce::StringArray& args)
{
    // Saved by the product's own preset code, as the editor's Save does, into the user's preset
    // folder of this platform; a render can then start from the file with --preset.
    juce::String name, factory;
    CommandOptions options;
    options.missingValueIsUnknown = true;
    options.value ("--factory", [&factory] (const juce::String& value) -> CommandError {
        factory = value;
        return {};
    });
    options.positional ([&name] (const juce::String& arg) -> CommandError {
        if (name.isNotEmpty())
            return "unknown argument " + arg;

        name = arg;
        return {};
    });
    options.check ([&name]() -> CommandError { return name.trim().isEmpty() ? "save-preset needs a preset name" : ""; });

    if (auto error = options.read (args); error.isError())
        return fail (error.exitCode, error.message);

    TalEqualizerAudioProcessor processor;

    if (factory.isNotEmpty())
    {
        if (! processor.getFactoryPresetNames().contains (factory))
            return fail (exitBadArguments, "unknown factory preset \"" + factory + "\"");

        processor.loadFactoryPreset (factory);
    }

    if (! processor.saveUserPreset (name))
        return fail (exitOutputNotWritten, "cannot write the preset into " + processor.getPresetStore().getPresetFolder().getFullPathName());

    std::cout << "Saved: " << processor.getPresetStore().findPresetFile (name).getFullPathName() << std::endl;
    return exitOk;
}
