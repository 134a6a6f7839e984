/*
 * Each step turns a CommandError into a bool through `proceed`, which prints the error and keeps
 * its exit code in `exitCode`. That kept code is what the command returns after a failed step.
 */
#include "CommandStart.h"

#include "XlibSession.h"

// `options` is a copy, so adding `--bundle` leaves the caller's declarations untouched.
bool CommandStart::readArguments (const juce::StringArray& args, CommandOptions options)
{
    options.file ("--bundle", bundle);
    return proceed (options.read (args));
}

bool CommandStart::loadBundle (double sampleRate, int blockSize)
{
    plugin = loadInstance (sampleRate, blockSize);
    return plugin.instance != nullptr;
}

HostedPlugin::Loaded CommandStart::loadInstance (double sampleRate, int blockSize)
{
    auto loaded = HostedPlugin::load (bundle, sampleRate, blockSize);

    if (! loaded)
        proceed ({ loaded.error, exitBundleNotLoaded });

    return loaded;
}

bool CommandStart::needDisplay (bool editorsWillOpen, const juce::String& message)
{
    // Short-circuits to true when no editor will open, so the display is only looked for when it
    // is needed.
    return ! editorsWillOpen || isDisplayAvailable() || proceed ({ message, exitCheckFailed });
}

bool CommandStart::proceed (const CommandError& error)
{
    if (! error.isError())
        return true;

    exitCode = fail (error.exitCode, error.message);
    return false;
}
