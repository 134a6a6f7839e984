/*
 * Writes picture files of the gear menu, band 0's graph menu and an overwrite dialog at each
 * display size. For each size, openOnScreenAt destroys any earlier editor, builds a fresh one on
 * the shared settings folder, applies the size and puts the editor on the desktop.
 * snapshotOpenMenu then waits for the shown menu, saves its picture and closes it, so the next
 * menu opens alone. The only checks are that each menu appears and each file is written.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/DialogLookAndFeel.h"
#include "editor/PluginEditor.h"
#include "editor/PresetDialog.h"
#include "gui/BandNodes.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

/* Pictures, for people to look at, of what a new user meets at every display size: the gear
   menu, the graph's right-click menu and the overwrite question. The editor's own pictures at
   every size come from the readable-text tests. */
namespace
{
    class FirstMinuteSnapshots : public ::testing::Test
    {
    protected:
        void SetUp() override { settingsFolder.createDirectory(); }

        void TearDown() override
        {
            // Menus are closed and the loop run first, so they are gone before the editor they
            // opened from.
            juce::PopupMenu::dismissAllActiveMenus();
            runMessageLoop (20);

            // The editor is null when a test failed before opening one.
            if (editor != nullptr)
                editor->removeFromDesktop();

            editor.reset();
            settingsFolder.deleteRecursively();
        }

        void openOnScreenAt (GuiScalePreset size)
        {
            // The old editor leaves the desktop and is destroyed before the new one is built, so
            // only one editor window exists at a time.
            if (editor != nullptr)
                editor->removeFromDesktop();

            editor.reset();
            editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, settingsFolder);
            editor->applyGuiScalePreset (size);
            editor->addToDesktop (0);
            editor->setVisible (true);
            runMessageLoop (20);
        }

        void snapshotOpenMenu (const juce::String& name)
        {
            auto* menu = waitForMenuWindow (2000);
            ASSERT_NE (menu, nullptr) << name;
            EXPECT_TRUE (writeSnapshot (menu->createComponentSnapshot (menu->getLocalBounds()), name).existsAsFile());
            // Closing the menu and running the loop means the next wait cannot find this menu
            // again.
            juce::PopupMenu::dismissAllActiveMenus();
            runMessageLoop (50);
        }

        juce::File settingsFolder { TestUtilities::createUniqueTemporaryFolder ("snapshot-settings") };
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerAudioProcessorEditor> editor;
    };
} // namespace

TEST_F (FirstMinuteSnapshots, MenusAndTheOverwriteQuestionAtEveryDisplaySize)
{
    for (auto size : { GuiScalePreset::scale50, GuiScalePreset::scale75, GuiScalePreset::scale100, GuiScalePreset::scale125, GuiScalePreset::scale150 })
    {
        const auto key = getGuiScaleKeyText (size);
        openOnScreenAt (size);

        editor->getMenuBar().showDisplaySizeMenu();
        snapshotOpenMenu ("first-minute-" + key + "-gear-menu.png");

        auto& graph = editor->getMainPanel().getGraph();
        // Opens band 0's menu at its node's centre on the graph, as a right-click there would.
        editor->getMainPanel().showBandMenu (BandNodes::centre (processor.getBand (0).settings, graph.getMapping()), 0);
        snapshotOpenMenu ("first-minute-" + key + "-right-click-menu.png");

        // The look-and-feel is declared outside the inner block so that it outlives the dialog
        // that uses it.
        DialogLookAndFeel look;
        {
            PresetDialog dialog (PresetDialog::Kind::overwrite, PresetDialog::getTitle (PresetDialog::Kind::overwrite),
                                 "A preset named \"Kick Tightener\" already exists.\nDo you want to overwrite it?", {}, look, editor->getMenuBar());
            // The dialog is fitted to the editor at its current size before its picture is taken.
            editor->getMenuBar().fitDialogToEditor (dialog);
            EXPECT_TRUE (writeSnapshot (dialog.createComponentSnapshot (dialog.getLocalBounds()), "first-minute-" + key + "-overwrite-dialog.png").existsAsFile());
        }
    }
}
