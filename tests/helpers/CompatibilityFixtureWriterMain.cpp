#include "state/CompatibilityFixtures.h"

#include <iostream>

/*  Writes the compatibility fixtures of this version: each state's host block, the full state as a
    user preset file, and the fingerprints of their renders. Run once per released version, into a
    folder of that version's own; fixtures already committed are never written again, since the
    tests hold today's code against them.

    Usage: CompatibilityFixtureWriter FOLDER
*/
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: CompatibilityFixtureWriter FOLDER" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (argv[1])));

    if (folder.exists() || ! folder.createDirectory())
    {
        std::cerr << "the folder must not exist yet: " << folder.getFullPathName() << std::endl;
        return 1;
    }

    juce::StringArray renders;

    for (const auto& state : CompatibilityFixtures::getStateCases())
    {
        TalEqualizerAudioProcessor processor;
        state.apply (processor);
        const auto block = CompatibilityFixtures::saveState (processor);

        if (! folder.getChildFile (state.fileName).replaceWithData (block.getData(), block.getSize()))
            return 1;

        for (const auto& render : CompatibilityFixtures::getRenderCases())
            renders.add (CompatibilityFixtures::renderKey (state.fileName, render) + " " + CompatibilityFixtures::renderFingerprint (block, render));

        if (state.fileName == CompatibilityFixtures::fullStateFile)
        {
            const auto presetFolder = folder.getChildFile ("preset-base");
            processor.getPresetStore().setBaseFolder (presetFolder);

            if (! processor.saveUserPreset (CompatibilityFixtures::presetName))
                return 1;

            processor.getPresetStore().getPresetFile (CompatibilityFixtures::presetName).copyFileTo (folder.getChildFile (CompatibilityFixtures::presetFileName));
            presetFolder.deleteRecursively();
        }
    }

    if (! folder.getChildFile (CompatibilityFixtures::rendersFile).replaceWithText (renders.joinIntoString ("\n") + "\n"))
        return 1;

    std::cout << "wrote " << folder.getFullPathName() << std::endl;
    return 0;
}
