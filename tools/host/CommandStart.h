#pragma once

#include "CommandOptions.h"
#include "HostedPlugin.h"

/** The front door of the commands that host the bundle: their arguments read, with `--bundle`
    (by default the user's installed bundle); the bundle loaded; a display at hand for those that
    open editors. Each step prints its error and keeps the exit code for the command to return, so
    a command chains the steps it needs:

        if (! (start.readArguments (args, options) && start.loadBundle (48000.0, 512) && start.needDisplay()))
            return start.exitCode;
*/
class CommandStart
{
public:
    /** Reads the arguments with the command's options and `--bundle`. */
    bool readArguments (const juce::StringArray& args, CommandOptions options);

    /** Loads the bundle into `plugin`. */
    bool loadBundle (double sampleRate, int blockSize);

    /** Another instance of the bundle; on failure the error is printed and the exit code kept. */
    HostedPlugin::Loaded loadInstance (double sampleRate, int blockSize);

    /** Fails, with this message, when editors will open and there is no display to open them on. */
    bool needDisplay (bool editorsWillOpen = true,
                      const juce::String& message = "the editor needs a display; run under xvfb-run on a machine without one");

    juce::File bundle { HostedPlugin::getDefaultBundle() };
    HostedPlugin::Loaded plugin;
    int exitCode = exitOk;

private:
    /** True when there is no error; else prints it and keeps its exit code. */
    bool proceed (const CommandError&);
};
