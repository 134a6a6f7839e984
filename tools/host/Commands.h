#pragma once

#include <juce_core/juce_core.h>

/** The host tool's commands; each returns an ExitCode. */
int runRender (const juce::StringArray& args);
int runCheck (const juce::StringArray& args);
int runSnapshot (const juce::StringArray& args);
int runSavePreset (const juce::StringArray& args);
int runStress (const juce::StringArray& args);
int runInstances (const juce::StringArray& args);

/** Set by Ctrl-C; long loops stop and clean up when they see it. */
bool wasInterrupted() noexcept;
