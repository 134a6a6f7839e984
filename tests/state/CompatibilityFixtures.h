#pragma once

#include "plugin/PluginProcessor.h"

#include <vector>

/** The saved states, preset files and renders that every later version must load, write and play
    exactly as version 1.1.1 did. The files under tests/fixtures/1.1.1 were written once by that
    version (tests/helpers/CompatibilityFixtureWriterMain.cpp) and are never written again; the
    tests read them with the code of today.
*/
namespace CompatibilityFixtures
{
    /** The folder of the fixtures written by one version, in the source tree. */
    juce::File getFolder (const juce::String& version);

    /** A state the fixtures hold: its file name and how to bring a fresh processor into it. */
    struct StateCase
    {
        juce::String fileName;
        std::function<void (TalEqualizerAudioProcessor&)> apply;
    };

    /** A fresh instance, each factory preset, and a hand-made state with every field of every
        slot away from its default (inactive slots included) and the host parameters moved. */
    std::vector<StateCase> getStateCases();

    /** How a state is played for its render fingerprint. */
    struct RenderCase
    {
        double sampleRate;
        int numChannels;
        int blockSize;
    };

    const std::vector<RenderCase>& getRenderCases();

    /** The key under which a render is listed: "<state file> <rate> <channels> <block>". */
    juce::String renderKey (const juce::String& stateFile, const RenderCase& render);

    /** Plays the test signal (noise with a pulsed low tone, so dynamic bands move) through a
        processor that holds the state, and returns a fingerprint of every output sample's bits. */
    juce::String renderFingerprint (const juce::MemoryBlock& state, const RenderCase& render);

    /** The state's host block, as the processor saves it. */
    juce::MemoryBlock saveState (TalEqualizerAudioProcessor& processor);

    /** The file the "full" state is saved under as a user preset, and that preset's name. */
    constexpr const char* presetFileName = "preset-full.xml";
    constexpr const char* presetName = "Compatibility Full";
    constexpr const char* fullStateFile = "state-full.bin";
    constexpr const char* rendersFile = "renders.txt";
} // namespace CompatibilityFixtures
