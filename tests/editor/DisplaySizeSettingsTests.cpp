/*
 * Checks how the menu bar's display-size menu resizes the editor and keeps a default size for new
 * editors in a settings file. Each test gets a fresh temporary folder and a menu bar built on it
 * by makeBar. That bar's callback records in requested every size the editor is asked for instead
 * of resizing anything. Tests drive handleDisplaySizeMenuResult with menu item ids. They then read
 * back the recorded requests, the bar's ticked size, the values in the settings file's XML, and
 * the default that a second bar built on the same folder reads.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/MenuBar.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    /** A menu bar whose settings file lives in a temporary folder, with the editor's callback
        replaced by a record of the sizes it was asked for.
    */
    class DisplaySizeSettings : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The folder is made on disk before the bar is built on it; bars rebuilt later in a
            // test use the same folder, so each sees what earlier bars saved.
            folder.createDirectory();
            bar = makeBar (folder);
        }

        void TearDown() override
        {
            // The bar goes first and pop-up menus next, so the folder is deleted only after
            // everything built on it is gone.
            bar.reset();
            juce::PopupMenu::dismissAllActiveMenus();
            folder.deleteRecursively();
        }

        std::unique_ptr<MenuBar> makeBar (const juce::File& baseFolder)
        {
            auto newBar = std::make_unique<MenuBar> (processor, EditorConfig(), baseFolder);
            // The lambda captures this, so a bar must not outlive the fixture; it appends in call
            // order, letting tests check both the count and the last value.
            newBar->setOnGuiScalePresetChanged ([this] (GuiScalePreset p) { requested.add (p); });
            // 1115 is the 100 % window width in the sizing tests, and 63 is the menu bar height
            // they give for that window's 697 pixels.
            newBar->setSize (1115, 63);
            return newBar;
        }

        /** What a newly opened editor's menu bar would read. */
        GuiScalePreset defaultForNewEditor() { return makeBar (folder)->getDefaultGuiScalePreset(); }

        juce::File settingsFile() const
        {
            // The store writes below the base folder in vendor, product and version subfolders; if
            // that path changes, storedValue returns "<absent>" and the exists() checks pass
            // without testing anything.
            return folder.getChildFile ("WrenfieldAudio/Tal Equalizer/version_1.1.1/Tal Equalizer.settings");
        }

        juce::String storedValue (const juce::String& key) const
        {
            // Parses the file as XML and scans its children for one whose name attribute equals
            // key, returning its val attribute; a missing or unparsable file or a missing key
            // gives "<absent>".
            if (auto xml = juce::parseXML (settingsFile()))
                for (auto* value : xml->getChildIterator())
                    if (value->getStringAttribute ("name") == key)
                        return value->getStringAttribute ("val");

            return "<absent>";
        }

        // Indexes the preset table by the enum's value, so this gives the right id only while the
        // table is ordered like the enum.
        static int itemId (GuiScalePreset p) { return getGuiScalePresetTable()[(size_t) p].menuItemId; }

        // Made when the fixture is constructed, so every test gets its own unique folder.
        juce::File folder { TestUtilities::createUniqueTemporaryFolder ("gui-settings") };
        FakePresetProcessor processor;
        std::unique_ptr<MenuBar> bar;
        juce::Array<GuiScalePreset> requested;
    };
} // namespace

TEST_F (DisplaySizeSettings, TypicalSequenceFromAFreshInstallation)
{
    // Fresh: no file, 100 %, "Make Default" unticked.
    EXPECT_EQ (bar->getDefaultGuiScalePreset(), GuiScalePreset::scale100);
    EXPECT_EQ (bar->getGuiScalePreset(), GuiScalePreset::scale100);
    EXPECT_FALSE (bar->getSettingsStore().isAutoSaveEnabled());
    EXPECT_FALSE (settingsFile().exists());

    // 125 % unticked: this window only.
    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale125));
    EXPECT_EQ (requested, juce::Array<GuiScalePreset> { GuiScalePreset::scale125 });
    EXPECT_EQ (bar->getGuiScalePreset(), GuiScalePreset::scale125);
    // With the switch off nothing is written, and a new bar on the same folder still reads the
    // built-in 100 %.
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_EQ (defaultForNewEditor(), GuiScalePreset::scale100);

    // Tick "Make Default": the current size becomes the default at once.
    bar->handleDisplaySizeMenuResult (MenuBar::makeDefaultItemId);
    // Ticking writes both keys together: the switch as "1" and the current size as its key text,
    // here 125.
    EXPECT_EQ (storedValue ("guiScaleAutoSaveEnabled"), "1");
    EXPECT_EQ (storedValue ("defaultGuiScalePreset"), "125");
    EXPECT_EQ (defaultForNewEditor(), GuiScalePreset::scale125);
    EXPECT_EQ (requested.size(), 1) << "toggling the switch does not resize";

    // 75 %: window and default.
    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale75));
    EXPECT_EQ (requested.getLast(), GuiScalePreset::scale75);
    // With the switch on, every size choice also rewrites the stored default.
    EXPECT_EQ (storedValue ("defaultGuiScalePreset"), "75");

    // Untick: the default stays and still applies to new windows.
    bar->handleDisplaySizeMenuResult (MenuBar::makeDefaultItemId);
    // Unticking writes the switch as "0" rather than removing it, and leaves the stored size as it
    // was.
    EXPECT_EQ (storedValue ("guiScaleAutoSaveEnabled"), "0");
    EXPECT_EQ (storedValue ("defaultGuiScalePreset"), "75");
    EXPECT_EQ (defaultForNewEditor(), GuiScalePreset::scale75);

    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale150));
    // With the switch off again, choosing 150 % resizes the window, but the stored default stays
    // at 75.
    EXPECT_EQ (storedValue ("defaultGuiScalePreset"), "75");

    // A new menu bar takes the stored default as its ticked size.
    EXPECT_EQ (makeBar (folder)->getGuiScalePreset(), GuiScalePreset::scale75);
}

TEST_F (DisplaySizeSettings, PickingTheTickedSizeAgainStillAsksTheEditor)
{
    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale100));
    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale100));
    // The bar calls back even when the choice matches its current size, so two picks of 100 % give
    // two requests.
    EXPECT_EQ (requested.size(), 2);
}

TEST_F (DisplaySizeSettings, DismissingOrUnknownResultsChangeNothing)
{
    // 0 is what a dismissed JUCE pop-up menu returns; the other ids, a negative one among them,
    // must all be ignored by the bar.
    for (auto id : { 0, 920000, 920006, 920008, 1000, -1 })
        bar->handleDisplaySizeMenuResult (id);

    EXPECT_TRUE (requested.isEmpty());
    EXPECT_EQ (bar->getGuiScalePreset(), GuiScalePreset::scale100);
    // No result was handled, so the settings file was never created.
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (DisplaySizeSettings, StoredKeyTextsAreReadTrimmedAndAnythingElseMeans100)
{
    const struct
    {
        const char* stored;
        GuiScalePreset expected;
    } cases[] = {
        { "125", GuiScalePreset::scale125 },
        { " 125 ", GuiScalePreset::scale125 },
        { "\t50\n", GuiScalePreset::scale50 },
        { "150", GuiScalePreset::scale150 },
        { "125%", GuiScalePreset::scale100 },
        { "large", GuiScalePreset::scale100 },
        { "200", GuiScalePreset::scale100 },
        { "", GuiScalePreset::scale100 },
    };

    // Each case writes the key through the bar's own store, then builds a new bar to read it back.
    // Surrounding whitespace is trimmed, while a suffix, a word or an unknown size falls back to
    // 100 %.
    for (auto& c : cases)
    {
        auto* settings = bar->getSettingsStore().getUserSettings();
        ASSERT_NE (settings, nullptr);
        settings->setValue ("defaultGuiScalePreset", c.stored);
        // The save must succeed, or the next read would see the previous case's value and this
        // case would test nothing.
        ASSERT_TRUE (settings->saveIfNeeded());

        EXPECT_EQ (defaultForNewEditor(), c.expected) << "stored \"" << c.stored << "\"";
    }
}

TEST_F (DisplaySizeSettings, AnUnwritableFolderLeavesTheMenuWorkingAndNothingSaved)
{
    // A plain file where the maker's folder should go: nothing can be created below it.
    const auto blocker = folder.getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    // Assigning here destroys the bar from SetUp and builds a new one whose base is the blocker
    // file.
    bar = makeBar (blocker);

    EXPECT_EQ (bar->getDefaultGuiScalePreset(), GuiScalePreset::scale100);
    // Both setters report failure by returning false, and the test goes on afterwards.
    EXPECT_FALSE (bar->getSettingsStore().setAutoSaveEnabled (true));
    EXPECT_FALSE (bar->getSettingsStore().setDefaultPresetKey ("150"));

    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale150));
    EXPECT_EQ (requested.getLast(), GuiScalePreset::scale150);
    // The menu still resizes the window and moves the tick, though nothing can be saved.
    EXPECT_EQ (bar->getGuiScalePreset(), GuiScalePreset::scale150);

    EXPECT_TRUE (blocker.existsAsFile());
    // Only the blocker remains in the folder: no settings file or subfolder appeared next to it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (makeBar (blocker)->getDefaultGuiScalePreset(), GuiScalePreset::scale100);
}

TEST_F (DisplaySizeSettings, AnUnconfiguredStoreReadsDefaultsAndWritesNothing)
{
    // A default-constructed store has no settings file behind it: it reads auto-save off and key
    // "100", and both setters return false.
    GuiSettingsStore store;
    EXPECT_FALSE (store.isReady());
    EXPECT_EQ (store.getUserSettings(), nullptr);
    EXPECT_FALSE (store.isAutoSaveEnabled());
    EXPECT_EQ (store.getDefaultPresetKey(), "100");
    EXPECT_FALSE (store.setAutoSaveEnabled (true));
    EXPECT_FALSE (store.setDefaultPresetKey ("75"));
}

TEST_F (DisplaySizeSettings, TheMenuTicksTheCurrentSizeAndTheSwitch)
{
    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale75));
    // 75 % is chosen first and then the switch is ticked, so the menu shows both ticks.
    bar->handleDisplaySizeMenuResult (MenuBar::makeDefaultItemId);

    auto menu = bar->createDisplaySizeMenu();
    juce::StringArray texts, ticked;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        // Flattens the menu to text, with headers in brackets, separators as a dash and items by
        // their text, so the whole layout can be compared as one joined string.
        texts.add (item.isSectionHeader ? "[" + item.text + "]" : (item.isSeparator ? "-" : item.text));

        if (item.isTicked)
            ticked.add (item.text);

        // Every item that is neither a separator nor a header must be enabled.
        EXPECT_TRUE (item.isEnabled || item.isSeparator || item.isSectionHeader);
    }

    EXPECT_EQ (texts.joinIntoString ("|"), "[Display Size]|50%|75%|100%|125%|150%|-|Make Default|-|[Response]|Classic|Analog-matched|-|[Spectrum]|Off|Output|Input and Output");
    // Classic is ticked because the fake processor's response design starts as classic.
    EXPECT_EQ (ticked.joinIntoString ("|"), "75%|Make Default|Classic|Output");
}

TEST_F (DisplaySizeSettings, TheGearOpensTheMenuAndTickingMakeDefaultReopensIt)
{
    // Connecting the editor's callback is enough to show the gear.
    EXPECT_TRUE (bar->getSettingsButton().isVisible());

    // The bar becomes a desktop window of its own, so that a click opens a real pop-up window the
    // test can find.
    bar->addToDesktop (0);
    bar->setVisible (true);

    // Menus close when none of the program's windows has the focus.
    bar->setWantsKeyboardFocus (true);
    bar->toFront (true);

    click (bar->getSettingsButton());
    ASSERT_NE (waitForMenuWindow (1000), nullptr) << "the gear opened no menu";
    juce::PopupMenu::dismissAllActiveMenus();
    runMessageLoop (50);
    // No menu may remain open, so any window found later can only be one that ticking the switch
    // reopened.
    ASSERT_EQ (findOpenMenuWindow(), nullptr);

    bar->handleDisplaySizeMenuResult (itemId (GuiScalePreset::scale125));
    // Ticking the switch through its result handler is expected to show the menu again without a
    // click.
    bar->handleDisplaySizeMenuResult (MenuBar::makeDefaultItemId);
    auto* menuWindow = waitForMenuWindow (1000);
    ASSERT_NE (menuWindow, nullptr) << "the menu did not reopen";
    EXPECT_GE (menuWindow->getWidth(), 176); // round (63 * 2.8)

    const auto image = menuWindow->createComponentSnapshot (menuWindow->getLocalBounds());
    // The picture is kept for people to look at; the test checks only that the file was written.
    EXPECT_TRUE (writeSnapshot (image, "display-size-menu.png").existsAsFile());

    // The menu's own dark ground inside its rims.
    EXPECT_LT (image.getPixelAt (image.getWidth() / 2, image.getHeight() - 6).getBrightness(), 0.1f);

    juce::PopupMenu::dismissAllActiveMenus();
    runMessageLoop (50);
    // The menu is closed and given time to go before the bar leaves the desktop.
    bar->removeFromDesktop();
}
