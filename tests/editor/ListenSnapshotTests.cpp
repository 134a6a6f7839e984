/*
 * Builds a processor with a bell, a high-pass and a high shelf, asks it to play one band alone,
 * then opens an editor at each listed GUI scale and checks three things before saving a picture:
 * the panel selects that band, the graph scene records it as the listen band, and the band
 * editor's listen button is lit. Each case gets its own processor, so the listen band set for one
 * case does not carry into the next. All editors share one temporary settings folder, which is
 * deleted at the end.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "gui/GraphTestSupport.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

/* Pictures, for people to look at, of the editor while one band is heard alone, with noise
   played through the region so the spectrum shows what is heard. */
TEST (ListenSnapshots, TheEditorShowsTheHeardBandSelectedLitAndItsRegionInTheGraph)
{
    // One case: a name for messages and file names, the band index to hear alone, and the scales
    // to shoot. The bell is pictured only at 100 %.
    const struct
    {
        const char* name;
        int band;
        std::initializer_list<GuiScalePreset> sizes;
    } cases[] = {
        { "bell", 0, { GuiScalePreset::scale100 } },
        { "high-pass", 1, { GuiScalePreset::scale50, GuiScalePreset::scale100, GuiScalePreset::scale150 } },
    };

    const auto settingsFolder = TestUtilities::createUniqueTemporaryFolder ("listen-snapshot-settings");
    settingsFolder.createDirectory();

    for (const auto& c : cases)
    {
        TalEqualizerAudioProcessor processor;
        processor.setBand (0, { true, 1200.0f, 6.0f, 2.0f, BandType::Bell }, false);
        processor.setBand (1, { true, 160.0f, 0.0f, 0.9f, BandType::HighPass }, false);
        processor.setBand (2, { true, 7000.0f, -3.0f, 0.7f, BandType::HighShelf }, false);
        // The first noise run comes before the listen request and the second after it, so the
        // analysed spectrum is built from the band heard alone.
        GraphTestSupport::runNoise (processor, 48000.0, 0.2);
        ASSERT_TRUE (processor.setListenBand (c.band)) << c.name;
        GraphTestSupport::runNoise (processor, 48000.0, 1.0);

        for (const auto size : c.sizes)
        {
            TalEqualizerAudioProcessorEditor editor (processor, settingsFolder);
            editor.applyGuiScalePreset (size);
            auto& panel = editor.getMainPanel();
            panel.refreshFromProcessor();

            const auto where = juce::String (c.name) + " at " + getGuiScaleKeyText (size) + " %";
            EXPECT_EQ (panel.getSelectedBand(), c.band) << where;
            EXPECT_EQ (panel.getGraph().readScene().listenBand, c.band) << where;

            auto* button = dynamic_cast<juce::Button*> (panel.getBandEditor().findChildWithID ("listenBand"));
            ASSERT_NE (button, nullptr);
            EXPECT_TRUE (button->getToggleState()) << where;

            writeSnapshot (editor.createComponentSnapshot (editor.getLocalBounds()),
                           "listen-" + juce::String (c.name) + "-" + getGuiScaleKeyText (size) + ".png");
        }

        // Checked after every editor of the case has been destroyed. As the message says, editors
        // built directly here leave the listen band set.
        EXPECT_EQ (processor.getListenBand(), c.band) << c.name << ": an editor made here, not by createEditor, leaves it";
    }

    settingsFolder.deleteRecursively();
}
