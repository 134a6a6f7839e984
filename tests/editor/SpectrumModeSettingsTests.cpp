/*
 * Tests how the spectrum mode picked in the gear menu reaches the processor, the menu's tick and
 * the settings file that a later editor reads. The fixture gives each test a temporary settings
 * folder and its own processor; modeOfANewInstance opens a second processor and editor on a given
 * folder and reports the mode that editor applies, which is how a stored choice is observed. The
 * tests cover keyboard picks, the menu's layout, unreadable stored values, a folder that cannot be
 * written, the saved state and undo history, the count of open editors and, on Linux, a new
 * processor reading the choice before any editor opens.
 */
#include "EditorTestHelpers.h"
#include "PresetTestSupport.h"
#include "TestUtilities.h"
#include "editor/GuiSettingsStore.h"
#include "editor/PluginEditor.h"
#include "editor/SpectrumModeChoice.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace EditorTestHelpers;

namespace
{
    /** Editors whose settings file lives in a temporary folder, on processors of their own. */
    class SpectrumModeSettings : public ::testing::Test
    {
    protected:
        void SetUp() override { folder.createDirectory(); }

        // Closes any menu a failed keyboard test left open and runs the message loop before the
        // editor is destroyed, then removes the folder.
        void TearDown() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
            runMessageLoop (20);
            editor.reset();
            folder.deleteRecursively();
        }

        std::unique_ptr<TalEqualizerAudioProcessorEditor> openEditor (TalEqualizerAudioProcessor& p, const juce::File& base)
        {
            return std::make_unique<TalEqualizerAudioProcessorEditor> (p, base);
        }

        /** The mode a new instance's editor gives its processor when it opens. */
        SpectrumMode modeOfANewInstance (const juce::File& base)
        {
            // The fresh processor is set to output first, so any other result is what opening the
            // editor on that folder set.
            TalEqualizerAudioProcessor fresh;
            fresh.setSpectrumMode (SpectrumMode::output);
            auto freshEditor = openEditor (fresh, base);
            EXPECT_EQ (freshEditor->getMenuBar().getSpectrumMode(), fresh.getSpectrumMode()) << "the menu ticks what the processor shows";
            return fresh.getSpectrumMode();
        }

        // The settings file under the fixture's folder; the test that overwrites it with bytes
        // that are not XML uses this path.
        juce::File settingsFile() const { return folder.getChildFile ("WrenfieldAudio/Tal Equalizer/version_1.1.1/Tal Equalizer.settings"); }

        // Looks the mode up in the choice table; gives 0 when no entry has it.
        static int itemId (SpectrumMode mode)
        {
            for (auto& info : getSpectrumModeChoiceTable())
                if (info.mode == mode)
                    return info.menuItemId;

            return 0;
        }

        juce::File folder { TestUtilities::createUniqueTemporaryFolder ("spectrum-settings") };
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerAudioProcessorEditor> editor;
    };
} // namespace

TEST_F (SpectrumModeSettings, EachEntryPickedFromTheGearMenuSwitchesTheProcessorAndOpensTheNextEditorWithIt)
{
    editor = openEditor (processor, folder);
    EXPECT_EQ (processor.getSpectrumMode(), SpectrumMode::output) << "a fresh installation shows the output, as before";
    editor->addToDesktop (0);
    editor->setVisible (true);

    // A pop-up menu closes itself once none of the program's windows has the focus.
    editor->setWantsKeyboardFocus (true);
    editor->toFront (true);

    // Up from the top wraps to the menu's foot, where the spectrum entries are.
    const struct
    {
        int upPresses;
        SpectrumMode expected;
    } cases[] = { { 1, SpectrumMode::inputAndOutput }, { 3, SpectrumMode::off }, { 2, SpectrumMode::output }, { 1, SpectrumMode::inputAndOutput } };

    for (const auto& c : cases)
    {
        const auto context = ::testing::Message() << getSpectrumModeKeyText (c.expected);
        click (editor->getMenuBar().getSettingsButton());
        // Bounded by 2000; a null result fails this case only, through the assertion below.
        auto* menu = waitForMenuWindow (2000);
        ASSERT_NE (menu, nullptr) << context;

        for (int i = 0; i < c.upPresses; ++i)
            PresetTestSupport::pressKey (*menu, juce::KeyPress::upKey);

        PresetTestSupport::pressKey (*menu, juce::KeyPress::returnKey);
        // Return picks the highlighted entry, and the loop run gives the menu's result time to
        // reach the menu bar before the checks.
        runMessageLoop (20);

        EXPECT_EQ (processor.getSpectrumMode(), c.expected) << context;
        EXPECT_EQ (editor->getMenuBar().getSpectrumMode(), c.expected) << context;
        // A new instance on the same folder opens with the pick, so each pick is also written to
        // the settings file.
        EXPECT_EQ (modeOfANewInstance (folder), c.expected) << context;
    }

    editor->removeFromDesktop();
}

TEST_F (SpectrumModeSettings, TheMenuListsTheModesUnderTheDisplaySizesAndTicksTheCurrentOne)
{
    editor = openEditor (processor, folder);
    // Feeds the item id straight to the result handler, with no menu window shown.
    editor->getMenuBar().handleDisplaySizeMenuResult (itemId (SpectrumMode::inputAndOutput));

    juce::StringArray texts, ticked;
    auto menu = editor->getMenuBar().createDisplaySizeMenu();

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        texts.add (item.isSectionHeader ? "[" + item.text + "]" : (item.isSeparator ? "-" : item.text));

        if (item.isTicked)
            ticked.add (item.text);
    }

    // Section headers are shown in brackets and separators as "-": the spectrum entries come last,
    // under Display Size and Response.
    EXPECT_EQ (texts.joinIntoString ("|"), "[Display Size]|50%|75%|100%|125%|150%|-|Make Default|-|[Response]|Classic|Analog-matched|-|[Spectrum]|Off|Output|Input and Output");
    EXPECT_TRUE (ticked.contains ("Input and Output"));
    // StringArray::contains compares whole strings, so this checks that the entry named Output
    // alone is unticked.
    EXPECT_FALSE (ticked.contains ("Output"));
}

TEST_F (SpectrumModeSettings, WhatTheFileHoldsIsReadTrimmedAndAnythingElseMeansOutput)
{
    const struct
    {
        const char* stored;
        SpectrumMode expected;
    } cases[] = {
        { "off", SpectrumMode::off },
        { " inputAndOutput\n", SpectrumMode::inputAndOutput },
        { "OUTPUT", SpectrumMode::output },
        { "both", SpectrumMode::output },
        { "2", SpectrumMode::output },
        { "", SpectrumMode::output },
    };

    editor = openEditor (processor, folder);

    for (auto& c : cases)
    {
        // Writes through the open editor's own store, the file the new instance reads; a failed
        // save stops the test, since the case would then prove nothing.
        auto* settings = editor->getMenuBar().getSettingsStore().getUserSettings();
        ASSERT_NE (settings, nullptr);
        settings->setValue ("spectrumMode", c.stored);
        ASSERT_TRUE (settings->saveIfNeeded());

        EXPECT_EQ (modeOfANewInstance (folder), c.expected) << "stored \"" << c.stored << "\"";
    }

    // A file that is not a settings file at all.
    editor.reset();
    // Replaces the file with bytes that no XML parser accepts; a new instance still opens, on
    // output.
    ASSERT_TRUE (settingsFile().replaceWithText ("\x01\x02 not xml <<<"));
    EXPECT_EQ (modeOfANewInstance (folder), SpectrumMode::output);
}

TEST_F (SpectrumModeSettings, WithoutAWritableSettingsFolderThePickStillSwitchesThisEditor)
{
    // A plain file where the maker's folder should go, and no settings folder at all.
    const auto blocker = folder.getChildFile ("blocker");
    // A plain file named blocker stands where the settings folders would have to be created.
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));

    for (const auto& base : { blocker, noSettingsFolder })
    {
        const auto context = ::testing::Message() << "settings under \"" << base.getFullPathName() << "\"";
        // Assigning the fixture's editor destroys the one opened for the previous base.
        editor = openEditor (processor, base);

        for (auto mode : { SpectrumMode::off, SpectrumMode::inputAndOutput })
        {
            editor->getMenuBar().handleDisplaySizeMenuResult (itemId (mode));
            EXPECT_EQ (processor.getSpectrumMode(), mode) << context;
            EXPECT_EQ (editor->getMenuBar().getSpectrumMode(), mode) << context;
        }

        // Nothing could be written, so a new instance on the same base falls back to output.
        EXPECT_EQ (modeOfANewInstance (base), SpectrumMode::output) << context << ": nothing was stored";
    }

    EXPECT_TRUE (blocker.existsAsFile());
    // Inside the folder there is still only the blocker: no attempt to write left folders behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (SpectrumModeSettings, SwitchingChangesNeitherTheSavedStateNorTheUndoHistory)
{
    BandSettings band = kDefaultBand;
    band.active = true;
    band.gain = 4.0f;
    processor.setBand (0, band, false);
    editor = openEditor (processor, folder);

    // The state, undo availability and preset name are taken after the editor opens, so only the
    // switches below are compared.
    juce::MemoryBlock before;
    processor.getStateInformation (before);
    const auto couldUndo = processor.canUndo();
    const auto presetShown = processor.getCurrentPresetDisplayName();

    for (auto mode : { SpectrumMode::off, SpectrumMode::inputAndOutput, SpectrumMode::output })
    {
        editor->getMenuBar().handleDisplaySizeMenuResult (itemId (mode));

        juce::MemoryBlock after;
        processor.getStateInformation (after);
        // The bytes match after every switch, so the mode is kept outside the saved state.
        EXPECT_EQ (after, before) << getSpectrumModeKeyText (mode);
        EXPECT_EQ (processor.canUndo(), couldUndo) << getSpectrumModeKeyText (mode);
        EXPECT_EQ (processor.getCurrentPresetDisplayName(), presetShown) << getSpectrumModeKeyText (mode);
    }
}

// The processor counts open editors: it stays watched while any editor on it remains, and only the
// last one closed ends it.
TEST_F (SpectrumModeSettings, AnOpenEditorIsSomeoneLookingAtTheSpectrum)
{
    EXPECT_FALSE (processor.isSpectrumWatched());

    editor = openEditor (processor, folder);
    EXPECT_TRUE (processor.isSpectrumWatched());

    // A second window on the same instance, then the first one closed: still watched.
    auto second = openEditor (processor, folder);
    editor.reset();
    EXPECT_TRUE (processor.isSpectrumWatched());

    second.reset();
    EXPECT_FALSE (processor.isSpectrumWatched());
}

#if JUCE_LINUX
// HOME is pointed at the fixture's folder so that the store under .config and the processor's own
// lookup meet there; the processor is built with no editor, so the mode it reports comes from the
// stored setting.
TEST_F (SpectrumModeSettings, TheStoredChoiceReachesANewInstanceBeforeAnyEditorOpens)
{
    // The user's settings live under ~/.config here: a home of the test's own.
    const juce::String previous (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "");
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);

    for (auto mode : { SpectrumMode::off, SpectrumMode::inputAndOutput, SpectrumMode::output })
    {
        // A new store for each mode, configured with a default EditorConfig, writes the choice; a
        // failed write stops the test.
        GuiSettingsStore store;
        store.setBaseFolder (folder.getChildFile (".config"));
        store.configure (EditorConfig());
        ASSERT_TRUE (store.setSpectrumMode (mode));

        TalEqualizerAudioProcessor fresh;
        EXPECT_EQ (fresh.getSpectrumMode(), mode) << getSpectrumModeKeyText (mode);
    }

    ::setenv ("HOME", previous.toRawUTF8(), 1);
}
#endif
