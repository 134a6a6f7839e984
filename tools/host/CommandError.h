#pragma once

#include "ExitCodes.h"

#include <juce_core/juce_core.h>

/** Why a command stops before its work is done: the message printed after "error: " and the exit
    code returned. An empty message means nothing is wrong, so a step can answer with `{}`.
*/
struct CommandError
{
    CommandError() = default;

    CommandError (const juce::String& messageToPrint, int code = exitBadArguments)
        : message (messageToPrint), exitCode (code)
    {
    }

    CommandError (const char* messageToPrint)
        : CommandError (juce::String (messageToPrint))
    {
    }

    bool isError() const noexcept { return message.isNotEmpty(); }

    juce::String message;
    int exitCode = exitBadArguments;
};

/** Prints "error: MESSAGE" on standard error and returns the exit code, for `return fail (...)`. */
int fail (int exitCode, const juce::String& message);
