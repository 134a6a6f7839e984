#include "FuzzSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

namespace
{
    struct ScratchFolder
    {
        ScratchFolder()
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("taleq-fuzz", {}, false))
        {
            folder.createDirectory();
        }

        ~ScratchFolder() { folder.deleteRecursively(); }

        juce::File folder;
    };
} // namespace

void FuzzSupport::initialiseJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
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
    std::abort();
}

void FuzzSupport::checkStateSurvivesRoundTrip (TalEqualizerAudioProcessor& processor)
{
    const auto applied = processor.createStateTree();

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    check (block.getSize() > 9, "the state is saved");

    TalEqualizerAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());
    check (restored.createStateTree().isEquivalentTo (applied), "a saved state restores to the same state");
    check (! restored.canUndo() && ! restored.canRedo(), "a restore leaves no undo history");
}
