#pragma once

#include "plugin/PluginProcessor.h"

#include <cstddef>
#include <cstdint>

// The entry points libFuzzer calls.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace FuzzSupport
{
    /** Starts JUCE's message manager once per process, as a host would have it. It is never shut
        down: the fuzzer ends the process from inside its own loop, after JUCE's statics are gone.
    */
    void initialiseJuce();

    /** A folder of its own under the temporary folder, removed when the process ends. */
    juce::File getScratchFolder();

    /** Stops the process with a message if a property of the state does not hold. */
    void check (bool condition, const char* what);

    /** Stops the process, printing both trees, unless they are equivalent. */
    void checkEquivalent (const juce::ValueTree& actual, const juce::ValueTree& expected, const char* what);

    /** Applying a state, saving it and restoring the saved state into another instance must give
        the same state again.
    */
    void checkStateSurvivesRoundTrip (TalEqualizerAudioProcessor& processor);
} // namespace FuzzSupport
