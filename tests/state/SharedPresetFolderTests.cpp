#include <gtest/gtest.h>

#include "StateTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PresetMenuContent.h"
#include "plugin/PluginProcessor.h"

/*  One preset folder for every instance of the plug-in, in one host and in several programs at
    once (hosts that run each plug-in in a process of its own, two hosts open): what one saves,
    renames or deletes, the others see the next time they look, and never half a preset or the
    file a save is still writing. The other program is tests/helpers/PresetWriterMain.cpp.
*/

using namespace StateTestHelpers;

namespace
{
    /** The user presets as the preset menu shows them when it opens. */
    juce::StringArray userPresetsInMenu (const TalEqualizerAudioProcessor& processor)
    {
        juce::LookAndFeel_V4 lookAndFeel;
        auto menu = PresetMenuContent::create (processor, lookAndFeel);
        juce::StringArray names;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().subMenu != nullptr)
                names.add (it.getItem().text);

        return names;
    }

    class AnotherProgramSaving
    {
    public:
        AnotherProgramSaving (const juce::File& base, double seconds, const juce::StringArray& names)
        {
            juce::StringArray command { TALEQ_PRESET_WRITER, base.getFullPathName(), juce::String (seconds) };
            command.addArray (names);
            EXPECT_TRUE (writer.start (command));

            // Under way once its first preset is there.
            const auto folder = base.getChildFile ("WrenfieldAudio/Tal Equalizer/version_1.1.1/Presets");

            for (int i = 0; i < 1000 && folder.getNumberOfChildFiles (juce::File::findFiles, "*.xml") == 0; ++i)
                juce::Thread::sleep (5);
        }

        ~AnotherProgramSaving() { writer.kill(); }

        bool isSaving() const { return writer.isRunning(); }
        void kill() { writer.kill(); }

        /** Its report ("N saves, 0 failed") once it has finished. */
        juce::String finish()
        {
            const auto output = writer.readAllProcessOutput();
            EXPECT_EQ (writer.getExitCode(), 0u) << output;
            return output;
        }

    private:
        juce::ChildProcess writer;
    };

    /** Every listed preset must be one of these names and load as a whole state. */
    void expectOnlyWholePresets (TalEqualizerAudioProcessor& instance, const juce::StringArray& allowed)
    {
        for (const auto& name : instance.getUserPresetNames())
        {
            EXPECT_TRUE (allowed.contains (name)) << "listed: \"" << name << "\"";

            juce::ValueTree tree;
            EXPECT_TRUE (instance.getPresetStore().readPresetFile (name, tree)) << name << " could not be read";
            EXPECT_EQ (tree.getChildWithName ("bands").getNumChildren(), kNumBandSlots) << name;
        }
    }
} // namespace

TEST (SharedPresetFolder, InstancesSeeEachOthersSavesRenamesAndDeletesTheNextTimeTheMenuOpens)
{
    ScopedTemporaryFolder base;
    TalEqualizerAudioProcessor first, second;
    first.getPresetStore().setBaseFolder (base.get());
    second.getPresetStore().setBaseFolder (base.get());

    ASSERT_TRUE (first.saveUserPreset ("Drums"));
    EXPECT_EQ (userPresetsInMenu (second), juce::StringArray ({ "Drums" }));

    ASSERT_TRUE (second.renameUserPreset ("Drums", "Drum Bus"));
    EXPECT_EQ (userPresetsInMenu (first), juce::StringArray ({ "Drum Bus" }));

    // The first still has "Drums" current; the file under that name is gone, so it is left alone.
    EXPECT_FALSE (first.loadUserPreset ("Drums"));
    EXPECT_FALSE (first.deleteUserPreset ("Drums"));

    ASSERT_TRUE (first.deleteUserPreset ("Drum Bus"));
    EXPECT_TRUE (userPresetsInMenu (second).isEmpty());
    EXPECT_FALSE (second.loadUserPreset ("Drum Bus"));
}

TEST (SharedPresetFolder, WhileAnotherProgramSavesAListingShowsWholePresetsOnly)
{
    ScopedTemporaryFolder base;
    TalEqualizerAudioProcessor instance;
    instance.getPresetStore().setBaseFolder (base.get());
    const juce::StringArray allowed { "BassSub1", "Kick", "Vocal", "Vocal Copy" };

    AnotherProgramSaving other (base.get(), 2.0, { "Kick", "Bass/Sub:1", "Vocal" });
    int rounds = 0, renames = 0;

    while (other.isSaving())
    {
        expectOnlyWholePresets (instance, allowed);

        // Acting on its presets meanwhile: a rename never replaces one, a load is whole.
        if (instance.renameUserPreset ("Vocal", "Vocal Copy"))
            ++renames;

        if (rounds % 3 == 0)
            instance.deleteUserPreset ("Vocal Copy");

        if (instance.getUserPresetNames().contains ("Kick"))
        {
            EXPECT_TRUE (instance.loadUserPreset ("Kick"));
        }

        ++rounds;
    }

    other.finish();
    expectOnlyWholePresets (instance, allowed);
    EXPECT_GT (rounds, 10);
    EXPECT_GT (renames, 0);
}

TEST (SharedPresetFolder, AProgramKilledWhileSavingLeavesOnlyWholePresetsListed)
{
    ScopedTemporaryFolder base;
    TalEqualizerAudioProcessor instance;
    instance.getPresetStore().setBaseFolder (base.get());
    juce::Random random (3);

    for (int round = 0; round < 6; ++round)
    {
        AnotherProgramSaving other (base.get(), 60.0, { "Kick", "Bass/Sub:1" });
        juce::Thread::sleep (random.nextInt (40));
        other.kill();

        expectOnlyWholePresets (instance, { "BassSub1", "Kick" });
    }

    // What a cut-short save leaves is never listed; the next save removes it once it is clearly
    // abandoned, but not the file of a save that may still be under way.
    const auto folder = instance.getPresetStore().getPresetFolder();
    const auto suffix = juce::String (PresetStore::savingSuffix);
    const auto underWay = folder.getChildFile (".Bass.xml-0123" + suffix);
    underWay.replaceWithText ("<PARAMETERS");

    for (auto file : folder.findChildFiles (juce::File::findFiles, false, "*" + suffix))
        if (file != underWay)
            file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2.0));

    folder.getChildFile (".Kick.xml-4567" + suffix).replaceWithText ("<PARAMETERS");
    folder.getChildFile (".Kick.xml-4567" + suffix).setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2.0));
    expectOnlyWholePresets (instance, { "BassSub1", "Kick" });

    ASSERT_TRUE (instance.saveUserPreset ("Kick"));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*" + suffix), juce::Array<juce::File> { underWay });
}
