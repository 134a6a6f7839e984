#include "FuzzSupport.h"

// Arbitrary text as a user preset file: loading it either fails and changes nothing, or applies
// a sound state that undo and redo can move across.
namespace
{
    juce::File presetBase;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzSupport::initialiseJuce();
    presetBase = FuzzSupport::getScratchFolder().getChildFile ("presets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    TalEqualizerAudioProcessor processor;
    processor.getPresetStore().setBaseFolder (presetBase);

    // With a size saved, undo restores the whole state exactly; without one, a load may leave
    // numbers behind that the editor ignores.
    processor.setSavedWindowSize (1000.0f, 700.0f);

    const auto file = processor.getPresetStore().getPresetFile ("Fuzz");
    file.getParentDirectory().createDirectory();
    FuzzSupport::check (file.replaceWithData (data, size), "the preset file is written");

    const auto before = processor.createStateTree();

    if (! processor.loadUserPreset ("Fuzz"))
    {
        FuzzSupport::checkEquivalent (processor.createStateTree(), before, "a failed load changes nothing");
        return 0;
    }

    const auto loaded = processor.createStateTree();
    FuzzSupport::check (processor.getCurrentPresetName() == "Fuzz", "a loaded preset becomes current");

    if (processor.canUndo())
    {
        processor.undo();
        FuzzSupport::checkEquivalent (processor.createStateTree(), before, "undo returns to the state before the load");
        processor.redo();
        FuzzSupport::checkEquivalent (processor.createStateTree(), loaded, "redo returns to the loaded state");
    }

    FuzzSupport::checkStateSurvivesRoundTrip (processor);
    return 0;
}
