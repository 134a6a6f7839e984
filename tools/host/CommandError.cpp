/*
 * Prints a command's error on standard error and hands back its exit code.
 */
#include "CommandError.h"

#include <iostream>

int fail (int exitCode, const juce::String& message)
{
    std::cerr << "error: " << message << std::endl;
    return exitCode;
}
