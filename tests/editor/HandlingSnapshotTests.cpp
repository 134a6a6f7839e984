#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "gui/GraphTestSupport.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

/* Pictures, for people to look at, of a bypassed band's dimmed node, the Output and Mix knobs in
   the header, and the selected dynamic band's listen button (lit) and on/off switch in their
   strip at the right of the band panel. */
TEST (HandlingSnapshots, BypassedNodeOutputAndMixAndTheBandSwitchesAtEachSize)
{
    const auto settingsFolder = TestUtilities::createUniqueTemporaryFolder ("handling-snapshot-settings");
    settingsFolder.createDirectory();

    TalEqualizerAudioProcessor processor;
    auto bypassed = makeActiveBand (BandType::Bell, 300.0f, 9.0f, 1.5f);
    bypassed.bypassed = true;
    processor.setBand (0, bypassed, false);
    processor.setBand (1, makeDynamic (makeActiveBand (BandType::Bell, 2500.0f, 3.0f, 2.0f), -30.0f, -6.0f, 15.0f, 140.0f), false);
    processor.setBand (2, makeActiveBand (BandType::HighShelf, 9000.0f, -4.0f, 0.7f), false);

    for (const auto& [id, value] : { std::pair<const char*, float> { Parameters::output, -3.5f }, { Parameters::mix, 80.0f } })
    {
        auto* parameter = processor.getParameters().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    GraphTestSupport::runNoise (processor, 48000.0, 0.5);
    ASSERT_TRUE (processor.setListenBand (1));

    for (const auto size : { GuiScalePreset::scale50, GuiScalePreset::scale100, GuiScalePreset::scale150 })
    {
        TalEqualizerAudioProcessorEditor editor (processor, settingsFolder);
        editor.applyGuiScalePreset (size);
        auto& panel = editor.getMainPanel();
        panel.refreshFromProcessor();
        panel.setDynamicReveal (1.0f);

        const auto where = getGuiScaleKeyText (size) + " %";
        ASSERT_EQ (panel.getSelectedBand(), 1) << where;

        writeSnapshot (editor.createComponentSnapshot (editor.getLocalBounds()), "handling-" + getGuiScaleKeyText (size) + ".png");

        // The bypassed band, selected: its switch unlit.
        panel.selectBand (0);
        panel.setDynamicReveal (0.0f);
        EXPECT_FALSE (dynamic_cast<juce::Button&> (*panel.getBandEditor().findChildWithID ("bandBypass")).getToggleState()) << where;
        writeSnapshot (editor.createComponentSnapshot (editor.getLocalBounds()), "handling-bypassed-" + getGuiScaleKeyText (size) + ".png");
        panel.selectBand (1);
    }

    settingsFolder.deleteRecursively();
}
