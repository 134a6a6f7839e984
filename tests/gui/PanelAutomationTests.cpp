#include "PanelFixture.h"

/*  The panel keeps no copy of the bands: what a host's automation moves shows at the next refresh,
    in the knobs, the nodes and the curve.
*/
using PanelAutomation = PanelFixture;

TEST_F (PanelAutomation, AHostsMovesShowInTheKnobsAndTheGraphAtTheNextRefresh)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, 0);

    for (const auto& [id, value] : { std::pair<const char*, float> { "band1Frequency", 2500.0f }, { "band1Gain", -7.5f }, { "band1Q", 3.0f } })
    {
        auto* parameter = processor.findParameter (id);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    panel->refreshFromProcessor();

    EXPECT_NEAR (knob (frequencyKnob).getValue(), 2500.0, 0.01);
    EXPECT_NEAR (knob (gainKnob).getValue(), -7.5, 0.01);
    EXPECT_NEAR (knob (qKnob).getValue(), 3.0, 0.001);

    const auto scene = panel->getGraph().readScene();
    EXPECT_NEAR (scene.bands[0].settings.frequency, 2500.0f, 0.01f);
    EXPECT_NEAR (scene.bands[0].settings.gain, -7.5f, 0.01f);

    // The host switching the band off takes it off the graph and out of the panel.
    auto* active = processor.findParameter ("band1Active");
    active->setValueNotifyingHost (0.0f);
    panel->refreshFromProcessor();
    EXPECT_EQ (panel->getSelectedBand(), -1);
}
