/*
 * Shared helpers for the fuzzers: one JUCE start per process, one scratch folder per process, and
 * checks that abort with a message so libFuzzer records the input as a crash.
 * checkStateSurvivesRoundTrip saves a processor's state, restores it into a new instance and
 * compares the state trees.
 */
#include "FuzzSupport.h"

#include "TestUtilities.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

namespace
{
    struct ScratchFolder
    {
        // Created on the first call of getScratchFolder; the static's destructor removes the
        // folder and its contents at exit.
        ScratchFolder()
            : folder (TestUtilities::createUniqueTemporaryFolder ("taleq-fuzz"))
        {
        }

        ~ScratchFolder() { folder.deleteRecursively(); }

        juce::File folder;
    };
} // namespace

void FuzzSupport::initialiseJuce()
{
    // The pointer is initialised once, and later calls reuse it.
    static const auto* initialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (initialiser);
}

juce::File FuzzSupport::getScratchFolder()
{
    static ScratchFolder scratch;
    return scratch.folder;
}

void FuzzSupport::check (bool condition, const char* what)
{
    if (condition)
        return;

    std::fprintf (stderr, "Property failed: %s\n", what);
    // Aborting rather than returning makes libFuzzer treat the input as a crash and keep it.
    std::abort();
}

void FuzzSupport::checkEquivalent (const juce::ValueTree& actual, const juce::ValueTree& expected, const char* what)
{
    if (actual.isEquivalentTo (expected))
        return;

    std::fprintf (stderr, "Actual:\n%s\nExpected:\n%s\n", actual.toXmlString().toRawUTF8(), expected.toXmlString().toRawUTF8());
    check (false, what);
}

void FuzzSupport::checkStateSurvivesRoundTrip (TalEqualizerAudioProcessor& processor)
{
    const auto applied = processor.createStateTree();

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    check (block.getSize() > 9, "the state is saved");

    // A state without a saved size leaves the numbers of the instance it goes to: start from the same.
    TalEqualizerAudioProcessor restored;
    restored.setSavedWindowSize (processor.getSavedWindowWidth(), processor.getSavedWindowHeight());
    restored.setStateInformation (block.getData(), (int) block.getSize());
    checkEquivalent (restored.createStateTree(), applied, "a saved state restores to the same state");
    // A fresh instance given a state must have nothing to undo or redo.
    check (! restored.canUndo() && ! restored.canRedo(), "a restore leaves no undo history");
}
