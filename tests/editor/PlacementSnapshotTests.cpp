#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "gui/GraphTestSupport.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    BandSettings placedBand (BandType type, float frequency, float gain, BandPlacement placement, PassSlope slope = PassSlope::db12)
    {
        auto band = makeActiveBand (type, frequency, gain, 0.9f);
        band.placement = placement;
        band.slope = slope;
        return band;
    }
} // namespace

/* Pictures, for people to look at, of the placement and slope boxes beside the type and of the
   nodes on their placements' curves: a steep Mid high-pass selected, a dynamic Side bell selected
   (the slope box disabled, the dynamic column open), and the same with one channel (the
   placement box disabled, one curve). */
TEST (PlacementSnapshots, MixedPlacementsAndSteepSlopesInThePanelAndTheGraphAtEachSize)
{
    const auto settingsFolder = TestUtilities::createUniqueTemporaryFolder ("placement-snapshot-settings");
    settingsFolder.createDirectory();

    TalEqualizerAudioProcessor processor;
    processor.setBand (0, placedBand (BandType::HighPass, 35.0f, 0.0f, BandPlacement::Stereo, PassSlope::db48), false);
    processor.setBand (1, placedBand (BandType::HighPass, 120.0f, 0.0f, BandPlacement::Side, PassSlope::db24), false);
    processor.setBand (2, placedBand (BandType::Bell, 300.0f, 4.0f, BandPlacement::Mid), false);
    processor.setBand (3, makeDynamic (placedBand (BandType::Bell, 3000.0f, 2.0f, BandPlacement::Side), -30.0f, -6.0f, 15.0f, 140.0f), false);
    processor.setBand (4, placedBand (BandType::Bell, 2000.0f, -5.0f, BandPlacement::Left), false);
    processor.setBand (5, placedBand (BandType::LowPass, 15000.0f, 0.0f, BandPlacement::Right, PassSlope::db36), false);
    processor.setBand (6, placedBand (BandType::HighShelf, 9000.0f, 3.0f, BandPlacement::Stereo), false);
    GraphTestSupport::runNoise (processor, 48000.0, 0.3);

    const auto shoot = [&] (TalEqualizerAudioProcessorEditor& editor, const juce::String& name) {
        writeSnapshot (editor.createComponentSnapshot (editor.getLocalBounds()), name + ".png");
    };

    for (const auto size : { GuiScalePreset::scale50, GuiScalePreset::scale100, GuiScalePreset::scale150 })
    {
        TalEqualizerAudioProcessorEditor editor (processor, settingsFolder);
        editor.applyGuiScalePreset (size);
        auto& panel = editor.getMainPanel();
        const auto where = getGuiScaleKeyText (size);

        panel.selectBand (1);
        panel.refreshFromProcessor();
        ASSERT_EQ (panel.panelLayoutMode(), PanelLayoutMode::passFilter) << where;
        shoot (editor, "placement-high-pass-" + where);

        panel.selectBand (3);
        panel.setDynamicReveal (1.0f);
        shoot (editor, "placement-dynamic-" + where);
    }

    // One channel in and out: the placement box disabled, the graph one curve.
    auto mono = processor.getBusesLayout(); // the side-chain input stays as it is
    mono.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    mono.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (processor.setBusesLayout (mono));
    {
        TalEqualizerAudioProcessorEditor editor (processor, settingsFolder);
        editor.applyGuiScalePreset (GuiScalePreset::scale100);
        editor.getMainPanel().selectBand (2);
        editor.getMainPanel().refreshFromProcessor();
        shoot (editor, "placement-mono-100");
    }

    settingsFolder.deleteRecursively();
}
