#pragma once

#include "plugin/PluginProcessor.h"

namespace FuzzSupport
{
    /** Starts JUCE's message manager once per process, as a host would have it. */
    void initialiseJuce();

    /** A folder of its own under the temporary folder, removed when the process ends. */
    juce::File getScratchFolder();

    /** Stops the process with a message if a property of the state does not hold. */
    void check (bool condition, const char* what);

    /** Applying a state, saving it and restoring the saved state into another instance must give
        the same state again.
    */
    void checkStateSurvivesRoundTrip (TalEqualizerAudioProcessor& processor);
} // namespace FuzzSupport
