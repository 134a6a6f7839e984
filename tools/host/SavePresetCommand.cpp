#include "CommandOptions.h"
#include "Commands.h"
#include "RenderSettings.h"
#include "plugin/PluginProcessor.h"

#include <iostream>

int runSavePreset (const juce::StringArray& args)
{
    // Saved by the product's own preset code, as the editor's Save does, into the user's preset
    // folder of this platform; a render can then start from the file with --preset. The settings
    // are those a render takes, so a preset for any band layout can be made without the editor.
    juce::String name;
    RenderSettings settings;
    CommandOptions options;
    options.missingValueIsUnknown = true;
    settings.addOptions (options);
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

    if (! settings.state.isEmpty())
        processor.setStateInformation (settings.state.getData(), (int) settings.state.getSize());

    // As a host moves them: each value lands in the processor's state like an automation point.
    for (const auto& p : settings.parameters)
        if (auto* parameter = processor.findParameter (p.id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (p.plainValue));

    if (! processor.saveUserPreset (name))
        return fail (exitOutputNotWritten, "cannot write the preset into " + processor.getPresetStore().getPresetFolder().getFullPathName());

    std::cout << "Saved: " << processor.getPresetStore().findPresetFile (name).getFullPathName() << std::endl;
    return exitOk;
}
