#pragma once

/** The host tool's exit codes, as documented in its usage text and the README. */
enum ExitCode
{
    exitOk = 0,
    exitCheckFailed = 1,      // `check` found a fault, or processing failed
    exitBadArguments = 2,     // unknown command or option, unknown preset or parameter, bad value
    exitUnreadableInput = 3,  // the input audio or preset file is missing or unreadable
    exitBundleNotLoaded = 4,  // the VST3 bundle is missing or does not load
    exitOutputNotWritten = 5, // the output file could not be written
    exitInterrupted = 130     // stopped by Ctrl-C; no output file left behind
};
