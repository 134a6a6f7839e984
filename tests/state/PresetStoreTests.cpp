/*
 * Tests the user preset store: how file names are made, and how saving, listing, loading, renaming
 * and deleting work, including their effect on the processor's current-preset record and undo
 * history. The UserPresets fixture points the processor's store at a scoped temporary base folder
 * before each test, so every file lands under presetFolder() inside it. snapshotFiles records
 * paths and contents to show that a failed operation left the disk alone. presetText builds the
 * XML another processor would save, with a low shelf in slot 3 at a chosen frequency, output -3
 * and a saved window size, so a load can be recognised by those values.
 */
#include <gtest/gtest.h>

#include "StateTestHelpers.h"
#include "plugin/Parameters.h"

using namespace StateTestHelpers;

namespace
{
    /** A processor whose preset store lives in a temporary folder. */
    class UserPresets : public ::testing::Test
    {
    protected:
        // Runs before each test body. Every path the tests check is built from base, so the
        // redirect has to happen before any save, load or listing.
        void SetUp() override { processor.getPresetStore().setBaseFolder (base.get()); }

        juce::File presetFolder() const
        {
            // The expected layout is base, then a vendor folder, a product folder, "version_"
            // followed by the version, and finally Presets. This is the same folder that
            // getPresetFolder returns in the sanitising test.
            return base.get().getChildFile ("WrenfieldAudio/Tal Equalizer/version_1.1.1/Presets");
        }

        juce::File presetFile (const juce::String& fileName) const { return presetFolder().getChildFile (fileName); }

        /** Every file under the base folder with its content, to show that nothing changed. */
        juce::StringPairArray snapshotFiles() const
        {
            // Keys are paths relative to base, and folders map to "<folder>". Two snapshots are
            // equal only if the same files and folders exist with the same text.
            juce::StringPairArray files;

            for (const auto& file : base.get().findChildFiles (juce::File::findFilesAndDirectories, true))
                files.set (file.getRelativePathFrom (base.get()), file.isDirectory() ? "<folder>" : file.loadFileAsString());

            return files;
        }

        void writePreset (const juce::String& fileName, const juce::String& content) const
        {
            // The folder is created first because replaceWithText writes only the file. An ASSERT
            // inside this void helper returns from the helper alone, not from the calling test.
            presetFolder().createDirectory();
            ASSERT_TRUE (presetFile (fileName).replaceWithText (content));
        }

        /** A preset file as another instance would save it, with one distinctive band. */
        juce::String presetText (float frequency, const juce::String& savedAs = "Elsewhere") const
        {
            // A separate instance, so the text reflects another processor's state and not the
            // fixture's.
            TalEqualizerAudioProcessor other;
            other.setBand (3, makeBand (BandType::LowShelf, BandMode::Static, frequency, 2.0f, 0.72f), true);
            other.setParameterPlainValue (Parameters::output, -3.0f);
            other.setSavedWindowSize (1300.0f, 810.0f);
            // The stored name defaults to Elsewhere, so tests can show that a load ignores the
            // name recorded inside the file.
            other.setCurrentPreset (savedAs, true, true);
            return other.createStateTree().toXmlString();
        }

        // Declared before processor, so it is built first and destroyed last, outliving the
        // processor whose store points into it.
        ScopedTemporaryFolder base;
        TalEqualizerAudioProcessor processor;
    };
} // namespace

// Each case pairs a raw name with the file stem sanitiseName must give. The cases drop slashes,
// backslashes, colons, question marks, control characters and non-ASCII characters, and keep
// letters, digits, spaces, hyphens and underscores. Names that end up empty, blank or made of dots
// become "Preset". Trimming happens before removal, so "Ends in ?" keeps the space in front of the
// removed question mark, while "../../evil" is reduced to "evil".
TEST (PresetStore, NamesAreSanitisedIntoTheFolderWhateverTheyHold)
{
    const struct
    {
        const char* name;
        const char* fileName;
    } cases[] = {
        { "Vocals 2", "Vocals 2" },
        { "Bass/Sub:1", "BassSub1" },
        { "???", "Preset" },
        { "", "Preset" },
        { "   ", "Preset" },
        { "..", "Preset" },
        { "../../evil", "evil" },
        { "..\\..\\evil", "evil" },
        { "C:\\Windows\\win", "CWindowswin" },
        { "/etc/passwd", "etcpasswd" },
        { "tab\there\nnew\x01line", "tabherenewline" },
        { "  Padded  ", "Padded" },
        { "Ends in ?", "Ends in " },
        { "Mixed_Case-OK 9", "Mixed_Case-OK 9" },
        { "Gr\xc3\xbc\xc3\x9f"
          "e",
          "Gre" },
    };

    ScopedTemporaryFolder base;
    PresetStore store ("Tal Equalizer", "1.1.1", "WrenfieldAudio");
    store.setBaseFolder (base.get());
    const auto folder = store.getPresetFolder();
    // Checks the full folder chain built from the base folder, vendor, product and version.
    EXPECT_EQ (folder, base.get().getChildFile ("WrenfieldAudio").getChildFile ("Tal Equalizer").getChildFile ("version_1.1.1").getChildFile ("Presets"));

    for (const auto& c : cases)
    {
        // Decoded as UTF-8, so a multi-byte case reaches sanitiseName as characters rather than as
        // single bytes.
        const auto name = juce::String::fromUTF8 (c.name);
        EXPECT_EQ (PresetStore::sanitiseName (name), c.fileName) << c.name;

        const auto file = store.getPresetFile (name);
        // Whatever the name held, the file sits directly inside the preset folder with a .xml
        // extension.
        EXPECT_EQ (file.getParentDirectory(), folder) << c.name;
        EXPECT_EQ (file.getFileName(), juce::String (c.fileName) + ".xml") << c.name;
    }
}

// With an empty File as base, the preset folder is empty too. Writing then returns false and
// listing gives nothing.
TEST (PresetStore, WithoutABaseFolderNothingIsWrittenAnywhere)
{
    PresetStore store ("Tal Equalizer", "1.1.1", "WrenfieldAudio");
    store.setBaseFolder ({});

    EXPECT_EQ (store.getPresetFolder(), juce::File());
    EXPECT_FALSE (store.writePresetFile ("Anything", juce::ValueTree ("PARAMETERS")));
    EXPECT_TRUE (store.listPresetNames().isEmpty());
}

//==============================================================================
TEST_F (UserPresets, SavingWritesTheStateAndMakesItTheCurrentUserPreset)
{
    // The preset folder does not exist before the first save, and listing a missing folder gives
    // an empty list.
    EXPECT_TRUE (processor.getUserPresetNames().isEmpty()) << "no folder yet";

    processor.setBand (2, makeBand (BandType::Bell, BandMode::Dynamic, 640.0f, -2.5f, 0.72f), true);
    // The typed name is sanitised for the file but kept as typed in the current-preset record, as
    // the next checks show.
    ASSERT_TRUE (processor.saveUserPreset ("Bass/Sub:1"));

    EXPECT_TRUE (presetFile ("BassSub1.xml").existsAsFile());
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ("BassSub1"));
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Bass/Sub:1");
    EXPECT_TRUE (processor.isCurrentPresetUser());
    EXPECT_FALSE (processor.canUndo()) << "saving is no undo step";

    // The file is the state tree in the default XML text format.
    const auto text = presetFile ("BassSub1.xml").loadFileAsString();
    // The text starts with an XML declaration naming UTF-8, followed by CR LF.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");
    // The file holds the live state except for the three preset-record properties. These are
    // written as name Presets, not user and modified, whatever the current record is, which is
    // what the lambda rebuilds for the comparison.
    EXPECT_EQ (xml->getStringAttribute ("uiCurrentPresetName"), juce::String ("Presets"));
    EXPECT_TRUE (juce::ValueTree::fromXml (*xml).isEquivalentTo ([this] {
        auto tree = processor.createStateTree();
        tree.setProperty ("uiCurrentPresetName", "Presets", nullptr);
        tree.setProperty ("uiCurrentPresetIsUser", false, nullptr);
        tree.setProperty ("uiCurrentPresetModified", true, nullptr);
        return tree;
    }()));

    // A name with no characters left after sanitising is saved as Preset.xml.
    ASSERT_TRUE (processor.saveUserPreset ("???"));
    EXPECT_TRUE (presetFile ("Preset.xml").existsAsFile());

    // Saving again overwrites the file of the same sanitised name.
    processor.setBand (2, kDefaultBand, true);
    // BassSub1 maps onto the existing file, which is replaced. The listing still holds two names,
    // and slot 2 in the file now reads inactive because kDefaultBand was set there.
    ASSERT_TRUE (processor.saveUserPreset ("BassSub1"));
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ({ "BassSub1", "Preset" }));
    EXPECT_EQ (juce::ValueTree::fromXml (presetFile ("BassSub1.xml").loadFileAsString()).getChildWithName ("bands").getChild (2)["active"].toString(), "0");
}

TEST_F (UserPresets, AFailedSaveChangesNeitherFilesNorTheCurrentPreset)
{
    // A non-user record marked modified, which shows as "Current *".
    processor.setCurrentPreset ("Current", false, true);

    // A folder where the preset file would go, holding something of the user's.
    presetFile ("Blocked.xml").getChildFile ("keep.txt").create();
    // create() also makes the missing parent, so Blocked.xml becomes a directory with the user's
    // file inside it, and the save cannot write there.
    presetFile ("Blocked.xml").getChildFile ("keep.txt").replaceWithText ("mine");
    const auto before = snapshotFiles();

    EXPECT_FALSE (processor.saveUserPreset ("Blocked"));
    EXPECT_EQ (snapshotFiles(), before);
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Current *");
    EXPECT_FALSE (processor.isCurrentPresetUser());

    // A file where the preset folder would go.
    ScopedTemporaryFolder otherBase;
    // create() makes an empty file at the path of the version folder, so the Presets folder
    // beneath it cannot be created and the save fails.
    otherBase.get().getChildFile ("WrenfieldAudio/Tal Equalizer/version_1.1.1").create();
    processor.getPresetStore().setBaseFolder (otherBase.get());
    EXPECT_FALSE (processor.saveUserPreset ("Anything"));
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Current *");
}

TEST_F (UserPresets, ListingShowsOnlyXmlFilesSortedIgnoringCase)
{
    // Only a .xml extension counts, in any letter case. The .txt file and the one ending in .bak
    // are left out, and so are a directory named folder.xml and a file in a subfolder, as the next
    // lines set up. Sorting ignores case, so A comes before b.
    for (auto* fileName : { "b.xml", "A.xml", "c.XML", "notes.txt", "d.xml.bak" })
        writePreset (fileName, "<PARAMETERS/>");

    presetFile ("folder.xml").createDirectory();
    presetFile ("sub").getChildFile ("e.xml").create();

    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ({ "A", "b", "c" }));
}

TEST_F (UserPresets, LoadingAppliesTheFileAsOneUndoStepUnderTheFilesName)
{
    writePreset ("Warm.xml", presetText (210.0f));
    // Slot 7 is activated and a window size saved beforehand. The load must clear slot 7 and
    // replace the window size with the file's 1300 by 810.
    processor.setBand (7, makeDefaultActiveBand(), true);
    processor.setSavedWindowSize (900.0f, 560.0f);
    const auto before = processor.createStateTree();

    ASSERT_TRUE (processor.loadUserPreset ("Warm"));

    EXPECT_EQ (processor.getBand (3).settings.frequency, 210.0f);
    EXPECT_EQ (processor.getBand (3).settings.q, 0.72f);
    EXPECT_FALSE (processor.isBandActive (7));
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), -3.0f);
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Warm") << "the file's own record is ignored";
    EXPECT_TRUE (processor.isCurrentPresetUser());
    EXPECT_TRUE (processor.isSavedWindowSizeSet());
    EXPECT_EQ (processor.getSavedWindowWidth(), 1300.0f);
    // The whole file is applied as one step under this description, and undoing it restores the
    // earlier tree exactly.
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions(), juce::StringArray ("Load User Preset"));

    processor.undo();
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before));

    // A byte order mark in front of the text is fine.
    juce::MemoryBlock marked ("\xef\xbb\xbf", 3);
    marked.append (presetText (330.0f).toRawUTF8(), presetText (330.0f).getNumBytesAsUTF8());
    ASSERT_TRUE (presetFile ("Marked.xml").replaceWithData (marked.getData(), marked.getSize()));
    ASSERT_TRUE (processor.loadUserPreset ("Marked"));
    EXPECT_EQ (processor.getBand (3).settings.frequency, 330.0f);
}

TEST_F (UserPresets, FilesThatCannotBeLoadedChangeNothing)
{
    // Each file fails in its own way: truncated XML, empty text, plain words, an entity defined
    // through another undefined entity, a directory, a single non-ASCII byte, and, through the
    // name Missing, no file at all.
    writePreset ("Broken.xml", "<PARAMETERS><bands>");
    writePreset ("Empty.xml", {});
    writePreset ("Prose.xml", "just some words");
    writePreset ("Entities.xml", R"(<!DOCTYPE a [<!ENTITY e "&xe;">]><PARAMETERS uiCurrentPresetName="&e;"/>)");
    presetFile ("Folder.xml").createDirectory();
    // 40 is the byte length of the literal without its terminating zero.
    presetFile ("Latin1.xml").replaceWithData ("<PARAMETERS uiCurrentPresetName=\"Caf\xe9\"/>", 40);

    processor.setCurrentPreset ("Current", true, false);
    const auto before = processor.createStateTree();

    for (auto* name : { "Broken", "Empty", "Prose", "Entities", "Folder", "Latin1", "Missing" })
    {
        // Each failed load must leave the whole tree, including the preset record, unchanged and
        // add no undo entry.
        EXPECT_FALSE (processor.loadUserPreset (name)) << name;
        EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before)) << name;
        EXPECT_FALSE (processor.canUndo()) << name;
    }
}

TEST_F (UserPresets, RenamingMovesTheFileButNeverOverwrites)
{
    writePreset ("One.xml", presetText (100.0f));
    writePreset ("Two.xml", presetText (200.0f));
    // One is the current user preset, so the rename checks can see whether the record follows the
    // file.
    processor.setCurrentPreset ("One", true, false);

    const auto oneText = presetFile ("One.xml").loadFileAsString();
    const auto before = snapshotFiles();
    // Fails when the target file exists, when the new name sanitises to an existing file, when the
    // new name is blank, or when the source is missing. None of these touch the disk or the
    // record.
    EXPECT_FALSE (processor.renameUserPreset ("One", "Two"));
    EXPECT_FALSE (processor.renameUserPreset ("One", "Two?")) << "the same file after sanitising";
    EXPECT_FALSE (processor.renameUserPreset ("One", "   "));
    EXPECT_FALSE (processor.renameUserPreset ("Missing", "Three"));
    EXPECT_EQ (snapshotFiles(), before);
    EXPECT_EQ (processor.getCurrentPresetName(), "One");

    // Renaming another preset leaves the current name alone.
    ASSERT_TRUE (processor.renameUserPreset ("Two", "Second"));
    EXPECT_EQ (processor.getCurrentPresetName(), "One");

    // Renaming the current one makes the new name, as typed, current.
    ASSERT_TRUE (processor.renameUserPreset ("One", "First/Take"));
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ({ "FirstTake", "Second" }));
    EXPECT_EQ (processor.getCurrentPresetName(), "First/Take");
    EXPECT_TRUE (processor.isCurrentPresetUser());
    EXPECT_EQ (presetFile ("FirstTake.xml").loadFileAsString(), oneText);
    EXPECT_FALSE (processor.canUndo());
}

TEST_F (UserPresets, DeletingRemovesTheFileAndClearsTheCurrentPresetOnlyIfItWasThatOne)
{
    writePreset ("Keep.xml", presetText (100.0f));
    writePreset ("Drop.xml", presetText (200.0f));
    ASSERT_TRUE (processor.loadUserPreset ("Drop"));
    // The edit marks the loaded preset modified, which shows as "Drop *".
    processor.editBand (0, makeDefaultActiveBand());
    // A deep copy, so later changes to the live tree cannot alter the snapshot.
    const auto bands = processor.createStateTree().getChildWithName ("bands").createCopy();

    ASSERT_TRUE (processor.deleteUserPreset ("Keep"));
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Drop *");

    // Deleting the current preset's file clears the record to Presets and non-user but leaves the
    // bands as they were.
    ASSERT_TRUE (processor.deleteUserPreset ("Drop"));
    EXPECT_TRUE (processor.getUserPresetNames().isEmpty());
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Presets");
    EXPECT_FALSE (processor.isCurrentPresetUser());
    EXPECT_TRUE (processor.createStateTree().getChildWithName ("bands").isEquivalentTo (bands)) << "the sound stays";

    // Deleting a file that is already gone fails, and a directory named like a preset file is
    // refused and left in place.
    EXPECT_FALSE (processor.deleteUserPreset ("Drop"));
    presetFile ("Folder.xml").createDirectory();
    EXPECT_FALSE (processor.deleteUserPreset ("Folder"));
    EXPECT_TRUE (presetFile ("Folder.xml").isDirectory());
}

// Foo! and Foo are separate files even though Foo! sanitises to Foo. A name that exactly matches a
// listed stem selects that file, and only a name with no exact match is sanitised, which sends
// Foo? to Foo.xml.
TEST_F (UserPresets, AListedNameWithRemovedCharactersActsOnItsOwnFile)
{
    writePreset ("Foo!.xml", presetText (111.0f));
    writePreset ("Foo.xml", presetText (222.0f));
    // Foo sorts before Foo! because it is a prefix of it.
    ASSERT_EQ (processor.getUserPresetNames(), juce::StringArray ({ "Foo", "Foo!" }));

    ASSERT_TRUE (processor.loadUserPreset ("Foo!"));
    EXPECT_EQ (processor.getBand (3).settings.frequency, 111.0f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Foo!");

    ASSERT_TRUE (processor.loadUserPreset ("Foo"));
    EXPECT_EQ (processor.getBand (3).settings.frequency, 222.0f);

    const auto fooText = presetFile ("Foo.xml").loadFileAsString();
    ASSERT_TRUE (processor.deleteUserPreset ("Foo!"));
    EXPECT_FALSE (presetFile ("Foo!.xml").exists());
    EXPECT_EQ (presetFile ("Foo.xml").loadFileAsString(), fooText) << "the other preset is untouched";

    writePreset ("Bar?.xml", presetText (333.0f));
    // Bar?.xml is found by its exact stem and renamed to Bar.xml.
    ASSERT_TRUE (processor.renameUserPreset ("Bar?", "Bar"));
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ({ "Bar", "Foo" }));

    // Without an exact match the sanitised name decides.
    ASSERT_TRUE (processor.loadUserPreset ("Foo?"));
    EXPECT_EQ (processor.getBand (3).settings.frequency, 222.0f);
}

// A user record is tied to the file its name sanitises to, so the typed "Bass/Sub:1" follows
// BassSub1.xml through delete and rename. A factory record is never tied to a user file, even one
// with the same name.
TEST_F (UserPresets, TheCurrentPresetIsRecognisedByItsFileNotByTheNameAsTyped)
{
    // Saved as typed, listed by its file name: deleting the listed name removes the current preset.
    ASSERT_TRUE (processor.saveUserPreset ("Bass/Sub:1"));
    ASSERT_TRUE (processor.deleteUserPreset ("BassSub1"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Presets");
    EXPECT_FALSE (processor.isCurrentPresetUser());

    // Renaming through the listed name carries the record along.
    ASSERT_TRUE (processor.saveUserPreset ("Bass/Sub:1"));
    ASSERT_TRUE (processor.renameUserPreset ("BassSub1", "Low End"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Low End");
    EXPECT_TRUE (processor.isCurrentPresetUser());

    // A listed name with removed characters is its own file, not the current one.
    writePreset ("Low End!.xml", presetText (100.0f));
    // Low End! does not sanitise to the record's own file, so deleting it leaves the record alone.
    ASSERT_TRUE (processor.deleteUserPreset ("Low End!"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Low End");
    ASSERT_TRUE (processor.renameUserPreset ("Low End", "Top End"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Top End");

    // A factory preset that shares its name with a user file is another preset.
    writePreset ("Vocal Tuck.xml", presetText (100.0f));
    // A factory load makes the record non-user, so renaming and deleting the user file of the same
    // name leave it untouched.
    processor.loadFactoryPreset ("Vocal Tuck");
    ASSERT_TRUE (processor.renameUserPreset ("Vocal Tuck", "Tucked"));
    ASSERT_TRUE (processor.deleteUserPreset ("Tucked"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Vocal Tuck");
    EXPECT_FALSE (processor.isCurrentPresetUser());
}
