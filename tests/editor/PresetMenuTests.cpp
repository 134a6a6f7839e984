/*
 * Tests the menu bar's preset handling against a real processor whose user presets live in a
 * temporary folder. It covers the preset menu's contents and item ids, what a chosen id does when
 * the lists have changed since, and the save, rename, overwrite, delete and success dialogs with
 * their answers, timers and placement. The PresetMenu fixture puts a HostEditor holding only a
 * MenuBar on the desktop. Its helpers write preset files, find and answer the open AlertWindow,
 * and read back files and labels. TearDown cancels any dialog still open, then requires that none
 * outlives the editor.
 */
#include "EditorTestHelpers.h"
#include "PresetTestSupport.h"
#include "editor/DialogLayout.h"
#include "editor/MenuBar.h"
#include "editor/PluginEditor.h"
#include "editor/PresetMenuContent.h"
#include "gui/DrawnText.h"
#include "gui/ReadableText.h"
#include "state/StateTestHelpers.h"

#include <gtest/gtest.h>

#include <set>

using namespace PresetTestSupport;

namespace
{
    /** The smallest editor that holds a menu bar, as the host shows it. */
    struct HostEditor : public juce::AudioProcessorEditor
    {
        // 1115 x 697 with a 63-high bar, which is 9 % of 697 (62.73) rounded, as in the full
        // editor's layout.
        explicit HostEditor (TalEqualizerAudioProcessor& p)
            : AudioProcessorEditor (p), bar (p, EditorConfig(), EditorTestHelpers::noSettingsFolder)
        {
            addAndMakeVisible (bar);
            setSize (1115, 697);
        }

        void resized() override { bar.setBounds (0, 0, getWidth(), 63); }

        MenuBar bar;
    };

    // The preset button's expected text for a name: the name followed by a fixed menu-mark suffix.
    juce::String label (const char* name)
    {
        return juce::String::fromUTF8 (name) + juce::String::fromUTF8 ("  \xe2\x96\xbe");
    }

    /** A menu bar in an editor on the desktop, connected to a processor whose user presets live
        in a temporary folder.
    */
    class PresetMenu : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The store is pointed at the temporary folder before the editor is built, so the menu
            // lists only presets the test writes.
            processor.getPresetStore().setBaseFolder (base.get());
            editor = std::make_unique<HostEditor> (processor);
            // Put on the desktop at a fixed place, so the screen bounds of menus and dialogs can
            // be compared with the editor's.
            editor->addToDesktop (0);
            editor->setTopLeftPosition (300, 200);
            editor->setVisible (true);

            // A pop-up menu closes itself once none of the program's windows has the focus.
            editor->setWantsKeyboardFocus (true);
            editor->toFront (true);
        }

        void TearDown() override
        {
            // Cancels up to ten dialogs left open by a failed test, so none carries over.
            for (int i = 0; i < 10; ++i)
                if (auto* dialog = findOpenDialog())
                    answer (*dialog, "Cancel");

            editor.reset();
            // Lets closings posted to the message loop run before checking that no dialog is left.
            dispatchPendingMessages();
            EXPECT_EQ (findOpenDialog(), nullptr) << "a dialog outlived its editor";
        }

        MenuBar& bar() { return editor->bar; }
        juce::String presetLabel() { return bar().getPresetButton().getText(); }

        // Fixed path below the temporary base where the tests expect user preset files.
        juce::File presetFolder() const { return base.get().getChildFile ("WrenfieldAudio/Tal Equalizer/version_1.1.1/Presets"); }

        void writePreset (const juce::String& name, const juce::String& content = {}) const
        {
            presetFolder().createDirectory();
            // Empty content means a loadable state from stateOf; any other text is written as it
            // is and need not be loadable.
            ASSERT_TRUE (presetFolder().getChildFile (name + ".xml").replaceWithText (content.isEmpty() ? stateOf (name) : content));
        }

        /** A loadable state whose output gain tells which preset it came from. */
        static juce::String stateOf (const juce::String& name)
        {
            // A separate processor, so building the state leaves the fixture's processor and its
            // current preset untouched.
            TalEqualizerAudioProcessor other;
            other.setCurrentPreset (name, true, false);
            return other.createStateTree().toXmlString();
        }

        juce::String contentOf (const juce::String& name) const
        {
            return presetFolder().getChildFile (name + ".xml").loadFileAsString();
        }

        juce::StringArray presetFiles() const
        {
            juce::StringArray names;

            // Recursive and including folders, so a stray backup or subfolder shows up in the
            // comparison.
            for (const auto& file : presetFolder().findChildFiles (juce::File::findFilesAndDirectories, true))
                names.add (file.getFileName());

            // Sorted ignoring case: MyPreset.xml comes before mypreset1.xml because '.' sorts
            // before '1'.
            names.sort (true);
            return names;
        }

        /** The open dialog, which must be the one expected. */
        juce::AlertWindow& expectDialog (const juce::String& title)
        {
            auto* dialog = findOpenDialog();

            // Throws rather than returning null, because callers go on to use the dialog by
            // reference; the exception fails the test.
            if (dialog == nullptr)
                throw std::runtime_error (("no dialog open, expected " + title).toStdString());

            EXPECT_EQ (dialog->getName(), title);
            return *dialog;
        }

        void expectNoDialog()
        {
            if (auto* dialog = findOpenDialog())
                ADD_FAILURE() << "unexpected dialog " << dialog->getName() << ": " << messageOf (*dialog);
        }

        /** Answers the success message that an action shows, checking its text. */
        void expectSuccess (const juce::String& message)
        {
            auto& dialog = expectDialog ("Success");
            EXPECT_EQ (messageOf (dialog), message);
            answer (dialog, "OK");
        }

        /** A save says so over the preset button, with no dialog to dismiss. */
        void expectSavedNote (const juce::String& name)
        {
            expectNoDialog();
            EXPECT_TRUE (bar().getSavedNote().isVisible());
            EXPECT_EQ (bar().getSavedNote().getText(), "Saved \"" + name + "\"");
            // The note covers exactly the preset button's bounds.
            EXPECT_EQ (bar().getSavedNote().getBounds(), bar().getPresetButton().getBounds());
        }

        void typeName (juce::AlertWindow& dialog, const juce::String& name)
        {
            // The text field named presetName, present only in the save and rename dialogs.
            auto* field = dialog.getTextEditor ("presetName");
            ASSERT_NE (field, nullptr);
            field->setText (name);
        }

        // Members are destroyed in reverse: the editor, then the processor, then the temporary
        // folder.
        StateTestHelpers::ScopedTemporaryFolder base;
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<HostEditor> editor;
    };

    // A menu item's id, text and flags, with its submenu copied recursively, so tests can index
    // entries after the menu is gone.
    struct MenuEntry
    {
        int id;
        juce::String text;
        bool ticked, header, separator;
        std::vector<MenuEntry> subMenu;
    };

    std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuEntry> entries;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            entries.push_back ({ item.itemID, item.text, item.isTicked, item.isSectionHeader, item.isSeparator,
                                 item.subMenu != nullptr ? entriesOf (*item.subMenu) : std::vector<MenuEntry>() });
        }

        return entries;
    }

    juce::StringArray tickedTexts (const std::vector<MenuEntry>& entries)
    {
        juce::StringArray texts;

        for (const auto& entry : entries)
            if (entry.ticked)
                texts.add (entry.text);

        return texts;
    }
} // namespace

//==============================================================================
TEST_F (PresetMenu, ListsTheFactoryPresetsWithTheLoadedOneTicked)
{
    processor.loadFactoryPreset ("Vocal Tuck");
    auto entries = entriesOf (PresetMenuContent::create (processor, bar().getMenuLookAndFeel()));

    const auto factoryNames = processor.getFactoryPresetNames();
    ASSERT_EQ (factoryNames.size(), 12);
    // Twelve factory presets under one header make 13 entries.
    ASSERT_EQ (entries.size(), 13u) << "only the header and the factory presets, no separator";
    EXPECT_TRUE (entries[0].header);
    EXPECT_EQ (entries[0].text, "Factory Presets");

    for (int i = 0; i < 12; ++i)
    {
        // Factory ids start at 1000 and follow list order.
        EXPECT_EQ (entries[(size_t) i + 1].id, 1000 + i);
        EXPECT_EQ (entries[(size_t) i + 1].text, factoryNames[i]);
    }

    EXPECT_EQ (tickedTexts (entries), juce::StringArray ("Vocal Tuck"));

    // Still ticked once edited.
    processor.editBand (5, StateTestHelpers::makeBand (BandType::Bell, BandMode::Static, 500.0f, 3.0f, 1.0f));
    EXPECT_EQ (tickedTexts (entriesOf (PresetMenuContent::create (processor, bar().getMenuLookAndFeel()))), juce::StringArray ("Vocal Tuck"));

    // A user preset of the same name is another preset: nothing is ticked.
    writePreset ("Vocal Tuck");
    writePreset ("Air");
    ASSERT_TRUE (processor.loadUserPreset ("Vocal Tuck"));
    entries = entriesOf (PresetMenuContent::create (processor, bar().getMenuLookAndFeel()));
    EXPECT_TRUE (tickedTexts (entries).isEmpty());

    // 13 factory entries, a separator, a header and the two user presets make 17.
    ASSERT_EQ (entries.size(), 17u);
    EXPECT_TRUE (entries[13].separator);
    EXPECT_TRUE (entries[14].header);
    EXPECT_EQ (entries[14].text, "User Presets");

    // User presets are listed by name, Air before Vocal Tuck.
    const char* users[] = { "Air", "Vocal Tuck" };

    for (int i = 0; i < 2; ++i)
    {
        const auto& entry = entries[(size_t) (15 + i)];
        EXPECT_EQ (entry.text, users[i]);
        ASSERT_EQ (entry.subMenu.size(), 3u);

        const struct
        {
            const char* text;
            int id;
        } actions[] = { { "Load", 2000 + i }, { "Rename", 5000 + i }, { "Delete", 8000 + i } };

        for (int a = 0; a < 3; ++a)
        {
            EXPECT_EQ (entry.subMenu[(size_t) a].text, actions[a].text);
            EXPECT_EQ (entry.subMenu[(size_t) a].id, actions[a].id);
            EXPECT_FALSE (entry.subMenu[(size_t) a].ticked);
        }
    }
}

TEST_F (PresetMenu, ChosenItemsActOnTheListsAsTheyAreWhenChosen)
{
    writePreset ("Air");
    writePreset ("Body");

    // 1003 is the factory preset at index 3.
    bar().handlePresetMenuResult (1003);
    EXPECT_EQ (processor.getCurrentPresetName(), "Vocal Tuck");
    EXPECT_EQ (presetLabel(), label ("Vocal Tuck"));

    // 2001 is Load for user index 1, which is Body, after Air.
    bar().handlePresetMenuResult (2001);
    EXPECT_EQ (processor.getCurrentPresetName(), "Body");
    EXPECT_TRUE (processor.isCurrentPresetUser());
    EXPECT_EQ (presetLabel(), label ("Body"));

    // The menu listed two presets; one has gone since.
    presetFolder().getChildFile ("Air.xml").deleteFile();

    // With only Body left, index 1 no longer exists for load, rename or delete; 1012 is past the
    // twelve factory presets, and the other ids name no preset. None of them changes the preset or
    // opens a dialog.
    for (int stale : { 2001, 5001, 8001, 1012, 0, 999, 11000, 910000 })
    {
        bar().handlePresetMenuResult (stale);
        EXPECT_EQ (processor.getCurrentPresetName(), "Body") << stale;
        expectNoDialog();
    }

    // The index is looked up in the fresh list.
    bar().handlePresetMenuResult (8000);
    auto& question = expectDialog ("Delete Preset?");
    EXPECT_EQ (messageOf (question), "Are you sure you want to delete \"Body\"?");
    EXPECT_EQ (question.getAlertType(), juce::MessageBoxIconType::WarningIcon);
    answer (question, "Cancel");

    bar().handlePresetMenuResult (5000);
    auto& rename = expectDialog ("Rename Preset");
    EXPECT_EQ (messageOf (rename), "Enter a new name:");
    EXPECT_EQ (rename.getTextEditorContents ("presetName"), "Body");
    answer (rename, "Cancel");

    // Both dialogs were cancelled, so Body.xml is still the only file.
    EXPECT_EQ (presetFiles(), juce::StringArray ("Body.xml"));
}

TEST_F (PresetMenu, TheSaveDialogProposesAFreeNameOrTheLoadedUserPreset)
{
    // Opens the save dialog, reads the name it proposes and cancels.
    const auto proposal = [this] {
        bar().showSavePresetDialog();
        auto& dialog = expectDialog ("Save Preset");
        EXPECT_EQ (messageOf (dialog), "Enter a name:");
        const auto text = dialog.getTextEditorContents ("presetName");
        answer (dialog, "Cancel");
        return text;
    };

    // With no presets written, the base name itself is free.
    EXPECT_EQ (proposal(), "MyPreset");

    writePreset ("MyPreset");
    writePreset ("mypreset1");
    // MyPreset and mypreset1 both exist, so MyPreset2 is proposed.
    EXPECT_EQ (proposal(), "MyPreset2");

    processor.loadFactoryPreset ("Vocal Tuck");
    EXPECT_EQ (proposal(), "MyPreset2") << "a factory preset is not proposed";

    ASSERT_TRUE (processor.loadUserPreset ("mypreset1"));
    // A loaded user preset is proposed under its own name, so saving would overwrite it.
    EXPECT_EQ (proposal(), "mypreset1");
    EXPECT_EQ (presetFiles(), juce::StringArray ({ "MyPreset.xml", "mypreset1.xml" })) << "cancelling saves nothing";
}

TEST_F (PresetMenu, SavingANewNameSavesAndSaysSo)
{
    // Return confirms, as the first button.
    bar().showSavePresetDialog();
    auto& dialog = expectDialog ("Save Preset");
    // Spaces around the name are trimmed, so the preset is saved as Vocals 2.
    typeName (dialog, "  Vocals 2 ");
    pressKey (dialog, juce::KeyPress::returnKey);

    expectSavedNote ("Vocals 2");
    EXPECT_EQ (presetFiles(), juce::StringArray ("Vocals 2.xml"));
    EXPECT_EQ (presetLabel(), label ("Vocals 2"));
    EXPECT_TRUE (processor.isCurrentPresetUser());
}

TEST_F (PresetMenu, SavingOverAnExistingPresetAsksFirst)
{
    writePreset ("Bass", "old");
    // Lead is saved and made the current user preset, so the save dialog proposes it.
    ASSERT_TRUE (processor.saveUserPreset ("Lead"));
    processor.setCurrentPreset ("Lead", true, false);

    const struct
    {
        const char* typed;
        const char* file;
    } cases[] = {
        { nullptr, "Lead" }, // the loaded user preset, as the dialog proposes it
        { "Bass?", "Bass" }, // saved as Bass.xml
    };

    for (const auto& c : cases)
    {
        const auto typed = c.typed == nullptr ? juce::String ("Lead") : juce::String (c.typed);

        // Cancelled: nothing is written.
        writePreset (c.file, "untouched");
        bar().showSavePresetDialog();
        auto& save = expectDialog ("Save Preset");

        if (c.typed != nullptr)
            typeName (save, c.typed);

        // Saving under an existing name asks before writing anything.
        answer (save, "Save");
        auto& question = expectDialog ("Overwrite Preset?");
        EXPECT_EQ (messageOf (question), "A preset named \"" + typed + "\" already exists.\nDo you want to overwrite it?");
        // Escape answers the question as cancel and closes it.
        pressKey (question, juce::KeyPress::escapeKey);
        expectNoDialog();
        EXPECT_EQ (contentOf (c.file), "untouched") << typed;

        // Confirmed: the file is replaced.
        bar().savePresetWithConfirmation (typed);
        answer (expectDialog ("Overwrite Preset?"), "Overwrite");
        expectSavedNote (typed);
        // The placeholder text is replaced by a real saved state; "Bass?" is written as Bass.xml.
        EXPECT_TRUE (contentOf (c.file).contains ("PARAMETERS")) << typed;
        EXPECT_EQ (processor.getCurrentPresetName(), typed);
    }

    EXPECT_EQ (presetFiles(), juce::StringArray ({ "Bass.xml", "Lead.xml" }));
}

TEST_F (PresetMenu, BlankNamesAndFailedSavesChangeNothingAndShowNothing)
{
    processor.loadFactoryPreset ("Vocal Tuck");
    bar().updatePresetButtonText();

    // Names that trim to nothing close the dialog with no question, file or note.
    for (auto* blank : { "", "   ", "\t\n" })
    {
        bar().showSavePresetDialog();
        auto& dialog = expectDialog ("Save Preset");
        typeName (dialog, blank);
        answer (dialog, "Save");
        expectNoDialog();
    }

    // No save happened, so not even the folder was created.
    EXPECT_FALSE (presetFolder().exists());

    // A file where the preset folder would be: nothing can be saved.
    presetFolder().getParentDirectory().createDirectory();
    ASSERT_TRUE (presetFolder().replaceWithText ("not a folder"));

    // The write fails silently: no dialog appears, and the current preset and its label stay as
    // they were.
    bar().savePresetWithConfirmation ("Anything");
    expectNoDialog();
    EXPECT_EQ (presetFolder().loadFileAsString(), "not a folder");
    EXPECT_EQ (processor.getCurrentPresetName(), "Vocal Tuck");
    EXPECT_EQ (presetLabel(), label ("Vocal Tuck"));
}

TEST_F (PresetMenu, RenamingOntoAnotherPresetReplacesItWithoutLeavingABackup)
{
    writePreset ("A", "content of A");
    writePreset ("B", "content of B");

    bar().showRenamePresetDialog ("A");
    auto& dialog = expectDialog ("Rename Preset");
    typeName (dialog, "B");
    answer (dialog, "Rename");

    auto& question = expectDialog ("Overwrite Preset?");
    EXPECT_EQ (messageOf (question), "A preset named \"B\" already exists.\nDo you want to overwrite it?");
    // Cancelling the question leaves both files as they were.
    answer (question, "Cancel");
    EXPECT_EQ (presetFiles(), juce::StringArray ({ "A.xml", "B.xml" }));

    bar().renamePresetWithConfirmation ("A", "B");
    answer (expectDialog ("Overwrite Preset?"), "Overwrite");
    expectSuccess ("Preset \"A\" was renamed to \"B\".");
    // B now holds A's content, and no backup file remains beside it.
    EXPECT_EQ (presetFiles(), juce::StringArray ("B.xml"));
    EXPECT_EQ (contentOf ("B"), "content of A");
}

TEST_F (PresetMenu, RenamingKeepsTheCurrentPresetRecordTrue)
{
    // Onto the loaded preset: it is replaced, so nothing user-made is loaded any more.
    writePreset ("A");
    writePreset ("B");
    ASSERT_TRUE (processor.loadUserPreset ("B"));
    // Renaming A onto the loaded B replaces B, so the processor falls back to the Presets label
    // and no user preset is current.
    bar().renamePresetWithConfirmation ("A", "B");
    answer (expectDialog ("Overwrite Preset?"), "Overwrite");
    expectSuccess ("Preset \"A\" was renamed to \"B\".");
    EXPECT_EQ (processor.getCurrentPresetName(), "Presets");
    EXPECT_FALSE (processor.isCurrentPresetUser());
    EXPECT_EQ (presetLabel(), label ("Presets"));

    // From the loaded preset: it keeps being the loaded one under its new name.
    writePreset ("C");
    ASSERT_TRUE (processor.loadUserPreset ("B"));
    // Renaming the loaded B onto the existing C keeps it loaded under the name C.
    bar().renamePresetWithConfirmation ("B", "C");
    answer (expectDialog ("Overwrite Preset?"), "Overwrite");
    expectSuccess ("Preset \"B\" was renamed to \"C\".");
    EXPECT_EQ (processor.getCurrentPresetName(), "C");
    EXPECT_TRUE (processor.isCurrentPresetUser());
    EXPECT_EQ (presetLabel(), label ("C"));

    // To a free name, without a question.
    bar().renamePresetWithConfirmation ("C", "D");
    expectSuccess ("Preset \"C\" was renamed to \"D\".");
    EXPECT_EQ (presetLabel(), label ("D"));
    EXPECT_EQ (presetFiles(), juce::StringArray ("D.xml"));
}

TEST_F (PresetMenu, RenamingToTheSameNameOrNoNameDoesNothing)
{
    writePreset ("A", "content of A");

    // A case change, padding and a trailing '?' all count as the same name A, and blanks count as
    // no name: no question and no change.
    for (auto* newName : { "a", " A ", "A?", "", "   " })
    {
        bar().renamePresetWithConfirmation ("A", newName);
        expectNoDialog();
        EXPECT_EQ (presetFiles(), juce::StringArray ("A.xml")) << newName;
    }
}

TEST_F (PresetMenu, AFailedReplacementPutsTheReplacedPresetBack)
{
    writePreset ("B", "content of B");

    // "A" does not exist, so moving it onto B fails after B was parked.
    bar().replacePresetByRename ("A", "B");
    expectNoDialog();
    EXPECT_EQ (presetFiles(), juce::StringArray ("B.xml"));
    EXPECT_EQ (contentOf ("B"), "content of B");

    // An earlier backup of the same name is kept too.
    writePreset ("A", "content of A");
    writePreset ("B__backup", "an older backup");
    // After a successful replace the earlier B__backup is still there, unchanged.
    bar().replacePresetByRename ("A", "B");
    expectSuccess ("Preset \"A\" was renamed to \"B\".");
    EXPECT_EQ (presetFiles(), juce::StringArray ({ "B.xml", "B__backup.xml" }));
    EXPECT_EQ (contentOf ("B__backup"), "an older backup");
}

TEST_F (PresetMenu, DeletingAsksAndKeepsTheFileWhenCancelled)
{
    writePreset ("Keep");
    ASSERT_TRUE (processor.loadUserPreset ("Keep"));

    bar().showDeletePresetDialog ("Keep");
    answer (expectDialog ("Delete Preset?"), "Cancel");
    EXPECT_EQ (presetFiles(), juce::StringArray ("Keep.xml"));

    bar().showDeletePresetDialog ("Keep");
    answer (expectDialog ("Delete Preset?"), "Delete");
    expectSuccess ("Preset \"Keep\" has been deleted.");
    EXPECT_TRUE (presetFiles().isEmpty());
    // Deleting the loaded preset sets the label back to Presets.
    EXPECT_EQ (presetLabel(), label ("Presets"));

    // Gone meanwhile: nothing to report.
    writePreset ("Gone");
    bar().showDeletePresetDialog ("Gone");
    // The file goes between the question and the answer, so the delete finds nothing and reports
    // nothing.
    presetFolder().getChildFile ("Gone.xml").deleteFile();
    answer (expectDialog ("Delete Preset?"), "Delete");
    expectNoDialog();
}

TEST_F (PresetMenu, ADialogAnsweredAfterTheEditorClosedDoesNothing)
{
    writePreset ("Keep");

    // Its dialogs close unanswered, with the framework's look.
    bar().showDeletePresetDialog ("Keep");
    juce::Component::SafePointer<juce::AlertWindow> dialog (&expectDialog ("Delete Preset?"));
    // Destroying the editor leaves the dialog alive until the message loop runs, with its look
    // switched to the framework default.
    editor.reset();
    ASSERT_NE (dialog, nullptr) << "closed later, as every dialog is";
    EXPECT_EQ (&dialog->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    dispatchPendingMessages();
    // Once messages are dispatched the dialog is gone and the file it asked about is kept.
    EXPECT_EQ (dialog, nullptr);
    EXPECT_EQ (presetFiles(), juce::StringArray ("Keep.xml"));
}

//==============================================================================
TEST_F (PresetMenu, ASuccessMessageClosesOnReturn)
{
    bar().showSuccessMessage ("Success", "Preset \"X\" has been saved.");
    juce::Component::SafePointer<juce::AlertWindow> message (&expectDialog ("Success"));
    EXPECT_EQ (messageOf (*message), "Preset \"X\" has been saved.");

    // Return closes the message at once: the SafePointer is null without running the message loop.
    pressKey (*message, juce::KeyPress::returnKey);
    EXPECT_EQ (message, nullptr);
}

TEST_F (PresetMenu, ASuccessMessageClosesItselfAfterThreeSeconds)
{
    // One closed early: its timer must leave the deleted window alone.
    bar().showSuccessMessage ("Success", "Preset \"W\" has been saved.");
    pressKey (expectDialog ("Success"), juce::KeyPress::returnKey);
    expectNoDialog();

    bar().showSuccessMessage ("Success", "Preset \"X\" has been saved.");
    juce::Component::SafePointer<juce::AlertWindow> message (&expectDialog ("Success"));

    // Open after 2800, closed by 3200, which brackets three seconds.
    dispatchMessagesFor (2800);
    EXPECT_NE (message, nullptr) << "still open just before its time";
    dispatchMessagesFor (400);
    EXPECT_EQ (message, nullptr);
}

TEST_F (PresetMenu, TheSavedNoteClosesItselfAndALaterSaveKeepsItsOwnTime)
{
    // Saving under a free name shows the note and no dialog.
    bar().savePresetWithConfirmation ("One");
    expectSavedNote ("One");
    dispatchMessagesFor (1000);
    bar().savePresetWithConfirmation ("Two");
    expectSavedNote ("Two");

    dispatchMessagesFor (1000);
    // These checks put the note's life between one and two seconds, so at this point the first
    // save's timer has already run; the note is still visible, so that timer left the second note
    // alone.
    EXPECT_TRUE (bar().getSavedNote().isVisible()) << "the first save's timer hid the second note";
    dispatchMessagesFor (1000);
    EXPECT_FALSE (bar().getSavedNote().isVisible());
    expectNoDialog();
}

//==============================================================================
TEST_F (PresetMenu, AUserPresetLoadsWithOneClickOnItsNameAndKeepsRenameAndDelete)
{
    writePreset ("Air Lift");
    writePreset ("Bass Sub");
    processor.loadFactoryPreset ("Vocal Tuck");

    const auto entries = entriesOf (PresetMenuContent::create (processor, bar().getMenuLookAndFeel()));
    // 13 factory entries, a separator, a header and two user presets.
    ASSERT_EQ (entries.size(), 13u + 2u + 2u);
    const auto& bass = entries.back();
    EXPECT_EQ (bass.text, "Bass Sub");
    ASSERT_EQ (bass.subMenu.size(), 3u);
    EXPECT_EQ (bass.subMenu[1].text, "Rename");
    EXPECT_EQ (bass.subMenu[2].text, "Delete");

    // The name itself is an item: Return on it, as a click, loads the preset at once.
    bar().showPresetMenu();
    dispatchPendingMessages();
    auto* menu = EditorTestHelpers::findOpenMenuWindow();
    ASSERT_NE (menu, nullptr);
    // Up from the top wraps to the last entry, Bass Sub; Return on the name loads it without
    // opening its submenu.
    pressKey (*menu, juce::KeyPress::upKey);
    pressKey (*menu, juce::KeyPress::returnKey);
    EXPECT_EQ (EditorTestHelpers::findOpenMenuWindow(), nullptr);
    EXPECT_EQ (processor.getCurrentPresetName(), "Bass Sub");
    EXPECT_TRUE (processor.isCurrentPresetUser());
}

TEST_F (PresetMenu, LongNamesAreElidedInTheirMiddleSoTheirEndsStayApart)
{
    auto& look = bar().getMenuLookAndFeel();
    const juce::String names[] { "Drum Bus Parallel Crush With Extra Air For The Chorus Take 1",
                                 "Drum Bus Parallel Crush With Extra Air For The Chorus Take 2" };

    int width = 0, height = 0;
    // 27 is the item height; a name this long gets the look's maximum width rather than a wider
    // menu.
    look.getIdealPopupMenuItemSize (names[0], false, 27, width, height);
    EXPECT_EQ (width, look.maxItemWidth()) << "the menu does not grow with the name";

    juce::Array<int> drawn[2];

    for (int i = 0; i < 2; ++i)
        for (const auto& glyph : DrawnText::record (width, height, [&] (juce::Graphics& g) {
                 look.drawPopupMenuItem (g, { 0, 0, width, height }, false, true, false, false, true, names[i], {}, nullptr, nullptr);
             }))
            drawn[i].add (glyph.number);

    const auto font = ReadableText::font (look.getPopupFontHeight());
    const auto ending = DrawnText::glyphNumbersOf ("Take 1", font);
    ASSERT_GT (drawn[0].size(), ending.size());
    EXPECT_LT (drawn[0].size(), DrawnText::glyphNumbersOf (names[0], font).size()) << "elided";
    // The drawn glyphs end with those of Take 1, so the part that differs survives and the two
    // names draw differently.
    EXPECT_EQ (juce::Array<int> (drawn[0].end() - ending.size(), ending.size()), ending) << "the end stays";
    EXPECT_NE (drawn[0], drawn[1]);
}

//==============================================================================
TEST_F (PresetMenu, TheMenuOpensBelowThePresetButtonAndLoadsWhatIsChosen)
{
    writePreset ("Air Lift");
    writePreset ("Bass Sub");
    writePreset ("Kick Tight");
    processor.loadFactoryPreset ("Vocal Tuck");

    bar().showPresetMenu();
    dispatchPendingMessages();
    auto* menu = EditorTestHelpers::findOpenMenuWindow();
    ASSERT_NE (menu, nullptr);
    writeSnapshot (*menu, "PresetMenu_Menu");

    const auto button = bar().getPresetButton().getScreenBounds();
    // The menu's top is at or below the button's bottom, within 2 pixels.
    EXPECT_GE (menu->getScreenY(), button.getBottom() - 2) << "pops downwards";
    // 252 is four times the 63-pixel bar height.
    EXPECT_GE (menu->getWidth(), 252) << "four bar heights";
    EXPECT_EQ (bar().getMenuLookAndFeel().getItemHeight(), 27);

    // Down to the first factory preset (the header is skipped), then Return.
    pressKey (*menu, juce::KeyPress::downKey);
    pressKey (*menu, juce::KeyPress::returnKey);
    EXPECT_EQ (EditorTestHelpers::findOpenMenuWindow(), nullptr);
    EXPECT_EQ (processor.getCurrentPresetName(), "Blank Canvas");
    EXPECT_EQ (presetLabel(), label ("Blank Canvas"));

    // Up from the top wraps to the last user preset; Right opens its actions.
    bar().showPresetMenu();
    dispatchPendingMessages();
    menu = EditorTestHelpers::findOpenMenuWindow();
    ASSERT_NE (menu, nullptr);
    pressKey (*menu, juce::KeyPress::upKey);
    pressKey (*menu, juce::KeyPress::rightKey);
    auto* actions = EditorTestHelpers::findOpenMenuWindow();
    ASSERT_NE (actions, nullptr);
    ASSERT_NE (actions, menu) << "the submenu opened";
    writeSnapshot (*actions, "PresetMenu_UserPresetActions");
    // Return on the submenu's first item, Load, loads Kick Tight.
    pressKey (*actions, juce::KeyPress::returnKey);
    EXPECT_EQ (processor.getCurrentPresetName(), "Kick Tight");
    EXPECT_TRUE (processor.isCurrentPresetUser());
}

TEST_F (PresetMenu, BeyondThreeThousandUserPresetsEveryEntryStillActsOnItsOwnPreset)
{
    presetFolder().createDirectory();

    // Files P0000 to P3004, zero-padded so that name order is number order.
    for (int i = 0; i < 3005; ++i)
        ASSERT_TRUE (presetFolder().getChildFile ("P" + juce::String (i).paddedLeft ('0', 4) + ".xml").replaceWithText ("<PARAMETERS/>"));

    // Overwrites two of the existing files with loadable states.
    writePreset ("P3003");
    writePreset ("P2999");

    const auto entries = entriesOf (PresetMenuContent::create (processor, bar().getMenuLookAndFeel()));
    // 13 factory entries, a separator, a header and the 3005 user presets.
    ASSERT_EQ (entries.size(), 13u + 2u + 3005u);

    std::set<int> ids;

    for (const auto& entry : entries)
        for (const auto& action : entry.subMenu)
            EXPECT_TRUE (ids.insert (action.id).second) << action.id;

    // Three actions for each of 3005 presets, with no two ids alike.
    EXPECT_EQ (ids.size(), 3u * 3005u);

    // User presets start at entry 15, so entry 15 + n is Pn.
    const auto& lastInRange = entries[15 + 2999];
    const auto& beyond = entries[15 + 3003];
    ASSERT_EQ (beyond.text, "P3003");
    // P2999's Load is 2000 + 2999 = 4999; P3003 lies past that, and its ids must still load and
    // delete P3003 itself.
    EXPECT_EQ (lastInRange.subMenu[0].id, 4999);

    bar().handlePresetMenuResult (beyond.subMenu[0].id);
    EXPECT_EQ (processor.getCurrentPresetName(), "P3003");
    bar().handlePresetMenuResult (lastInRange.subMenu[0].id);
    EXPECT_EQ (processor.getCurrentPresetName(), "P2999");

    bar().handlePresetMenuResult (beyond.subMenu[2].id);
    auto& question = expectDialog ("Delete Preset?");
    EXPECT_EQ (messageOf (question), "Are you sure you want to delete \"P3003\"?");
    answer (question, "Cancel");
}

//==============================================================================
TEST_F (PresetMenu, EveryDialogIsFittedToTheEditorAndCentredOnIt)
{
    writePreset ("A");
    writePreset ("B");

    const struct
    {
        const char* snapshot;
        const char* title;
        std::function<void (MenuBar&)> open;
    } dialogs[] = {
        { "PresetMenu_SaveDialog", "Save Preset", [] (MenuBar& b) { b.showSavePresetDialog(); } },
        { "PresetMenu_RenameDialog", "Rename Preset", [] (MenuBar& b) { b.showRenamePresetDialog ("A"); } },
        { "PresetMenu_DeleteDialog", "Delete Preset?", [] (MenuBar& b) { b.showDeletePresetDialog ("A"); } },
        { "PresetMenu_OverwriteDialog", "Overwrite Preset?", [] (MenuBar& b) { b.savePresetWithConfirmation ("B"); } },
        { "PresetMenu_SuccessMessage", "Success", [] (MenuBar& b) { b.showSuccessMessage ("Success", "Preset \"A\" was renamed to \"B\"."); } },
    };

    const auto editorArea = editor->getScreenBounds();

    for (const auto& d : dialogs)
    {
        d.open (bar());
        auto& dialog = expectDialog (d.title);
        writeSnapshot (dialog, d.snapshot);

        const auto area = dialog.getScreenBounds();
        // Every dialog is at least 175 high.
        EXPECT_GE (area.getHeight(), 175) << d.title;
        EXPECT_LE (area.getWidth(), editorArea.getWidth()) << d.title;
        EXPECT_NEAR (area.getCentreX(), editorArea.getCentreX(), 1) << d.title;
        EXPECT_NEAR (area.getCentreY(), editorArea.getCentreY(), 1) << d.title;
        EXPECT_NE (dynamic_cast<DialogLookAndFeel*> (&dialog.getLookAndFeel()), nullptr) << d.title;

        auto* field = dialog.getTextEditor ("presetName");
        // Only the dialogs whose title ends in Preset, save and rename, have a name field.
        EXPECT_EQ (field != nullptr, juce::String (d.title).endsWith ("Preset")) << d.title;

        if (field != nullptr)
        {
            EXPECT_TRUE (area.contains (field->getScreenBounds())) << d.title;
        }

        for (auto* button : findButtons (dialog))
            EXPECT_TRUE (area.contains (button->getScreenBounds())) << d.title << " " << button->getButtonText();

        // Answering with the last button leaves both files as they are, which is checked after the
        // loop.
        answer (dialog, findButtons (dialog).getLast()->getButtonText());
        expectNoDialog();
    }

    EXPECT_EQ (presetFiles(), juce::StringArray ({ "A.xml", "B.xml" }));
}

TEST_F (PresetMenu, ADialogIsNeverLargerThanTheEditorAsItAppears)
{
    const struct
    {
        float scale;
        int ownWidth, ownHeight;
        int width, height;
    } cases[] = {
        { 1.0f, 500, 100, 500, 175 },
        { 1.0f, 500, 300, 500, 300 },
        { 0.5f, 600, 400, 558, 349 },
        { 0.25f, 500, 100, 279, 175 },
        { 0.2f, 500, 100, 223, 140 },
    };

    for (const auto& c : cases)
    {
        // Scaling the editor shrinks its on-screen bounds, which is what the dialog is fitted to.
        editor->setTransform (juce::AffineTransform::scale (c.scale));
        juce::AlertWindow window ("Title", "Message", juce::MessageBoxIconType::NoIcon);
        window.setSize (c.ownWidth, c.ownHeight);
        bar().fitDialogToEditor (window);

        EXPECT_EQ (window.getWidth(), c.width) << c.scale;
        EXPECT_EQ (window.getHeight(), c.height) << c.scale;
        EXPECT_NEAR (window.getScreenBounds().getCentreX(), editor->getScreenBounds().getCentreX(), 1) << c.scale;
    }
}

TEST (PresetMenuOptions, FollowTheBarHeight)
{
    const struct
    {
        float barHeight;
        int minimumWidth, itemHeight;
    } cases[] = {
        { 63.0f, 252, 21 },
        { 40.0f, 180, 13 },
        { 94.5f, 378, 31 },
    };

    juce::Component button;

    for (const auto& c : cases)
    {
        const auto options = PresetMenuContent::makeOptions (button, c.barHeight);
        EXPECT_EQ (options.getTargetComponent(), &button);
        EXPECT_EQ (options.getMinimumWidth(), c.minimumWidth) << c.barHeight;
        EXPECT_EQ (options.getStandardItemHeight(), c.itemHeight) << c.barHeight;
    }
}

//==============================================================================
TEST (PresetDialogsInTheEditor, TheSaveButtonOpensADialogFittedToTheScaledEditor)
{
    StateTestHelpers::ScopedTemporaryFolder base;
    TalEqualizerAudioProcessor processor;
    processor.getPresetStore().setBaseFolder (base.get());

    TalEqualizerAudioProcessorEditor editor (processor, base.get());
    editor.addToDesktop (0);
    editor.setVisible (true);
    // At half scale the editor covers half its own size on screen.
    editor.setTransform (juce::AffineTransform::scale (0.5f));
    editor.setTopLeftPosition (200, 100);

    // Clicking Save opens the name dialog fitted to and centred on the editor's on-screen area.
    EditorTestHelpers::click (editor.getMenuBar().getSaveButton());
    auto* dialog = findOpenDialog();
    ASSERT_NE (dialog, nullptr);
    writeSnapshot (*dialog, "PresetMenu_SaveDialogOverHalfSizeEditor");

    const auto editorArea = editor.getScreenBounds();
    const auto area = dialog->getScreenBounds();
    EXPECT_LE (area.getWidth(), editorArea.getWidth());
    EXPECT_LE (area.getHeight(), editorArea.getHeight());
    EXPECT_NEAR (area.getCentreX(), editorArea.getCentreX(), 1);
    EXPECT_NEAR (area.getCentreY(), editorArea.getCentreY(), 1);

    // Return saves under the proposed MyPreset; a new name gets only the saved note, with no
    // dialog.
    pressKey (*dialog, juce::KeyPress::returnKey);
    EXPECT_EQ (findOpenDialog(), nullptr) << "a save is confirmed without a dialog";
    EXPECT_TRUE (editor.getMenuBar().getSavedNote().isShowing());
    EXPECT_EQ (editor.getMenuBar().getPresetButton().getText(), label ("MyPreset"));
    EXPECT_EQ (processor.getUserPresetNames(), juce::StringArray ("MyPreset"));
}
