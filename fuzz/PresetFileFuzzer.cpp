#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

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

    const auto file = processor.getPresetStore().getPresetFile ("Fuzz");
    file.getParentDirectory().createDirectory();
    FuzzSupport::check (file.replaceWithData (data, size), "the preset file is written");

    const auto before = processor.createStateTree();

    if (! processor.loadUserPreset ("Fuzz"))
    {
        FuzzSupport::check (processor.createStateTree().isEquivalentTo (before), "a failed load changes nothing");
        return 0;
    }

    const auto loaded = processor.createStateTree();
    FuzzSupport::check (processor.getCurrentPresetName() == "Fuzz", "a loaded preset becomes current");

    if (processor.canUndo())
    {
        processor.undo();
        FuzzSupport::check (processor.createStateTree().isEquivalentTo (before), "undo returns to the state before the load");
        processor.redo();
        FuzzSupport::check (processor.createStateTree().isEquivalentTo (loaded), "redo returns to the loaded state");
    }

    FuzzSupport::checkStateSurvivesRoundTrip (processor);
    return 0;
}
