/*
 * Checks the per-band bypass through the panel's switch, the graph's drawing and the band menu.
 * The switch test bypasses a selected dynamic shelf and checks the undo description. It also
 * checks that the band stays selected and editable, that undo and redo restore it, and that a
 * second click turns it back on. The drawing test reads pixels of the graph: brightnessAt reads
 * one pixel, and nodeBrightness scans a square inside a node's disc for its brightest pixel. The
 * menu test toggles bypass through handleBandMenuResult and reads the tick from the menu built for
 * that band.
 */
#include "PanelFixture.h"
#include "gui/BandMenu.h"
#include "gui/BandNodes.h"

namespace
{
    float brightnessAt (juce::Component& component, juce::Point<float> position)
    {
        return pixelAt (component, position.roundToInt()).getPerceivedBrightness();
    }

    /** The brightest pixel of a node's disc: its fill, beside the number drawn on it. */
    float nodeBrightness (juce::Component& component, juce::Point<float> centre, float radius)
    {
        // Scans a square of half-side 0.7 times the radius in one-pixel steps, wholly inside the
        // disc, and keeps the brightest reading, so the number drawn on the node cannot hide its
        // fill.
        auto brightest = 0.0f;

        for (auto dy = -0.7f * radius; dy <= 0.7f * radius; dy += 1.0f)
            for (auto dx = -0.7f * radius; dx <= 0.7f * radius; dx += 1.0f)
                brightest = juce::jmax (brightest, brightnessAt (component, centre.translated (dx, dy)));

        return brightest;
    }
} // namespace

TEST_F (PanelFixture, TheBandSwitchBypassesTheSelectedBandKeepingItsSettingsAsOneUndoStep)
{
    const auto band = makeBand (BandType::HighShelf, BandMode::Dynamic, 4200.0f, 5.0f);
    // The shelf sits in slot 1 and is selected, beside a plain bell in slot 0.
    setBands ({ makeBand (BandType::Bell, BandMode::Static), band }, 1);

    auto& bandSwitch = button ("bandBypass");
    ASSERT_TRUE (bandSwitch.isVisible() && ! bandSwitch.getBounds().isEmpty());
    EXPECT_TRUE (bandSwitch.getToggleState()) << "lit while the band is on";

    Mouse::click (bandSwitch);

    auto off = band;
    off.bypassed = true;
    // Only the bypassed flag may change: every other setting must compare equal to the original.
    EXPECT_EQ (processor.getBand (1).settings, off);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Switch Band Off");
    EXPECT_EQ (panel->getSelectedBand(), 1) << "the band stays selected and editable";
    panel->refreshFromProcessor();
    EXPECT_FALSE (bandSwitch.getToggleState());
    // The panel keeps its dynamic-band layout while the band is off.
    EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::dynamicBand);

    // Edits of a bypassed band keep it bypassed.
    knob (gainKnob).setValue (-2.0, juce::sendNotificationSync);
    // The synchronous notification applies the gain edit at once, and the edit keeps the flag set.
    EXPECT_TRUE (processor.getBand (1).settings.bypassed);
    EXPECT_FLOAT_EQ (processor.getBand (1).settings.gain, -2.0f);

    // Two undos: one for the gain edit and one for the bypass.
    processor.undo();
    processor.undo();
    EXPECT_EQ (processor.getBand (1).settings, band);
    panel->refreshFromProcessor();
    EXPECT_TRUE (bandSwitch.getToggleState());

    // Redo reapplies the bypass, so the next click turns the band back on and leaves it as it
    // began.
    processor.redo();
    panel->refreshFromProcessor();
    Mouse::click (bandSwitch);
    EXPECT_EQ (processor.getBand (1).settings, band);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Switch Band On");
}

TEST_F (PanelFixture, ABypassedBandsNodeIsDimmedAndItsShapeLeavesTheCurve)
{
    const auto boost = makeBand (BandType::Bell, BandMode::Static, 1000.0f, 12.0f);
    setBands ({ boost }, -1);

    auto& graph = panel->getGraph();
    const auto mapping = graph.getMapping();
    const auto node = BandNodes::centre (boost, mapping);
    // On the curve halfway between the node and the flat line: lit while the band boosts there.
    const juce::Point<float> curve { mapping.frequencyToX (1000.0f), mapping.gainToY (0.0f) };
    const auto radius = BandNodes::radius ((float) panel->getWidth());
    const auto nodeOn = nodeBrightness (graph, node, radius);
    // Brightness at the 0 dB point under the node while the band still boosts there.
    const auto flatOn = brightnessAt (graph, curve);

    auto bypassed = boost;
    bypassed.bypassed = true;
    processor.setBand (0, bypassed, false);
    panel->refreshFromProcessor();

    const auto nodeOff = nodeBrightness (graph, node, radius);
    EXPECT_LT (nodeOff, 0.7f * nodeOn) << "the node is dimmed";
    // A point 40 pixels above the node gives the background, which the dimmed node must still
    // exceed.
    EXPECT_GT (nodeOff, brightnessAt (graph, node.translated (0.0f, -40.0f))) << "and still there";
    // With the boost gone, the curve passes through this 0 dB point and lights it.
    EXPECT_GT (brightnessAt (graph, curve), flatOn + 0.1f) << "the curve runs flat through 0 dB";
}

TEST_F (PanelFixture, TheBandMenuBypassesTheBandItWasOpenedOnAndTicksItWhileBypassed)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static), makeBand (BandType::Notch, BandMode::Static, 3000.0f) }, 0);
    const juce::Point<float> anywhere { 100.0f, 100.0f };

    // Walks the menu built for band 1 to read the bypass item's tick; if the item is missing, the
    // test fails instead of reading it as unticked.
    const auto bypassTicked = [this] {
        for (juce::PopupMenu::MenuItemIterator i (panel->getGraph().createBandMenu (1)); i.next();)
            if (i.getItem().itemID == BandMenu::toggleBypass)
                return i.getItem().isTicked;

        ADD_FAILURE() << "no bypass item";
        return false;
    };

    EXPECT_FALSE (bypassTicked());
    // Band 0 is selected, yet the menu acts on band 1, the band it was opened on, and selects it.
    panel->handleBandMenuResult (BandMenu::toggleBypass, anywhere, 1);
    EXPECT_TRUE (processor.getBand (1).settings.bypassed);
    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Switch Band Off");
    EXPECT_TRUE (bypassTicked());

    panel->handleBandMenuResult (BandMenu::toggleBypass, anywhere, 1);
    EXPECT_FALSE (processor.getBand (1).settings.bypassed);
    // Only the band the menu was opened on is touched.
    EXPECT_FALSE (processor.getBand (0).settings.bypassed);
}
