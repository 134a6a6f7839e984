/*
 * Builds a seed corpus for the two fuzzers from a handful of real processor states. Each state is
 * written as a host state block `<name>.bin` under host and as a user preset `<name>.xml` under
 * preset. The states are a fresh instance, three factory presets and one edited instance. Each
 * preset is first saved into the scratch folder and then copied out. The exit code is 1 if a
 * folder could not be made, a preset save or copy failed, or a block came out empty.
 */
#include "FuzzSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Writes a few real states: host blocks into <folder>/host and preset files into <folder>/preset.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: FuzzSeedCorpus <folder>\n";
        // Exit code 2 marks wrong usage, apart from the 1 used for failed writes.
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;

    // A relative argument resolves against the working directory, while an absolute one is taken
    // as it is.
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto hostFolder = folder.getChildFile ("host");
    const auto presetFolder = folder.getChildFile ("preset");

    if (! hostFolder.createDirectory() || ! presetFolder.createDirectory())
        return 1;

    const auto writeSeed = [&] (TalEqualizerAudioProcessor& processor, const juce::String& name) {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        hostFolder.getChildFile (name + ".bin").replaceWithData (block.getData(), block.getSize());

        // Saving into the scratch folder keeps the user's own preset folder untouched; only the
        // copy reaches the corpus.
        processor.getPresetStore().setBaseFolder (FuzzSupport::getScratchFolder());
        const auto saved = processor.saveUserPreset (name) && processor.getPresetStore().getPresetFile (name).copyFileTo (presetFolder.getChildFile (name + ".xml"));
        return saved && block.getSize() > 0;
    };

    bool ok = true;

    {
        TalEqualizerAudioProcessor fresh;
        // writeSeed runs before `ok` is read, so one failed seed does not skip the remaining ones.
        ok = writeSeed (fresh, "fresh") && ok;
    }

    for (auto* name : { "Weight + Air", "Acoustic Gloss", "Surgical Control" })
    {
        TalEqualizerAudioProcessor processor;
        processor.loadFactoryPreset (name);
        ok = writeSeed (processor, PresetStore::sanitiseName (name)) && ok;
    }

    {
        // A band deleted and another edited, plus a mix value and a window size, give a seed that
        // covers changed data, not only factory presets.
        TalEqualizerAudioProcessor edited;
        edited.loadFactoryPreset ("Kick Tightener");
        edited.deleteBand (1);
        edited.editBand (7, { true, 5.0f, 30.0f, 0.72f, BandType::Notch, BandMode::Dynamic, -70.0f, 3.0f, 900.0f, 1.0f });
        edited.setParameterPlainValue ("mix", 37.5f);
        edited.setSavedWindowSize (1200.0f, 750.0f);
        ok = writeSeed (edited, "edited") && ok;
    }

    return ok ? 0 : 1;
}
