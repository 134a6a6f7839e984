/*
 * Tests the graph, the band editor and the panel's hit testing, each on its own. The graph is
 * given a band through its readModel callback and driven by a scripted press, drag and release.
 * Its four callbacks are recorded in the order they fire. The band editor is shown a band and then
 * has a button clicked, to tell programmatic updates apart from user edits. A panel built by the
 * fixture checks that a point between two header buttons lands on the graph.
 */
#include "PanelFixture.h"
#include "gui/BandEditor.h"
#include "gui/BandNodes.h"
#include "gui/GraphComponent.h"
#include "gui/PanelLookAndFeels.h"

#include <vector>

/*  The panel's parts on their own, with no panel and no processor: what they are given is all they
    show, and what the user does comes out of their callbacks.
*/
namespace
{
    // Gives the editor and its look-and-feels an appearance with a fixed width, power on and a
    // default palette, so they can be built without a panel.
    struct FixedAppearance : PanelAppearance
    {
        float getPanelWidth() const override { return 960.0f; }
        bool isPowerOn() const override { return true; }
        const PanelPalette& getPalette() const override { return palette; }

        // Returned by reference from getPalette, so it must outlive the editor and look-and-feels
        // built from this appearance; it lives as long as the appearance does.
        PanelPalette palette;
    };
} // namespace

TEST (PanelParts, TheGraphAloneTurnsADragIntoOneMoveOfTheBandItWasShown)
{
    const PanelPalette palette;
    GraphComponent graph (palette);
    graph.setPanelWidth (960.0f);
    graph.setSize (887, 319);

    // A Bell at 1000 Hz and 0 dB whose q is set to 2. The drag changes only frequency and gain, so
    // a q of 2 in the moved band shows the rest came from this one.
    auto shown = makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f);
    shown.q = 2.0f;
    // The band goes in at index 3, not 0, so every reported index proves the graph hands back the
    // index it was shown rather than a position of its own.
    graph.readModel = [&] (GraphScene& scene) { scene.setBand (3, { shown }); };

    std::vector<juce::String> reported;
    BandSettings moved;
    graph.onBandSelected = [&] (int index) { reported.push_back ("select " + juce::String (index)); };
    graph.onMoveStarted = [&] (int index) { reported.push_back ("start " + juce::String (index)); };
    graph.onBandMoved = [&] (int index, const BandSettings& band) {
        reported.push_back ("move " + juce::String (index));
        moved = band;
    };
    graph.onMoveEnded = [&] (int index) { reported.push_back ("end " + juce::String (index)); };

    // Taken after setPanelWidth and setSize, so the node position and the frequency and gain
    // readings match the geometry the graph uses for hit tests.
    const auto mapping = graph.getMapping();
    const auto node = BandNodes::centre (shown, mapping);
    // A quarter of the way across and a fifth of the way down the plot, away from the 1 kHz, 0 dB
    // node, so both frequency and gain must change.
    const auto target = mapping.getPlotArea().getRelativePoint (0.25f, 0.2f);

    Mouse::press (graph, node);
    Mouse::drag (graph, node, target);
    Mouse::release (graph, node, target);

    // The move start is reported before the selection, and exactly one move is reported for the
    // single drag step.
    EXPECT_EQ (reported, (std::vector<juce::String> { "start 3", "select 3", "move 3", "end 3" }));
    EXPECT_NEAR (moved.frequency, mapping.xToFrequency (target.x), 0.01f);
    EXPECT_NEAR (moved.gain, mapping.yToGain (target.y), 0.001f);
    EXPECT_FLOAT_EQ (moved.q, 2.0f) << "the rest of the band comes from what the graph was shown";

    // A press in the plot's lower-right corner, far from the only band's node, must report a
    // selection of -1 and no move callbacks.
    reported.clear();
    Mouse::press (graph, mapping.getPlotArea().getRelativePoint (0.9f, 0.9f));
    EXPECT_EQ (reported, (std::vector<juce::String> { "select -1" })) << "empty space selects nothing";
}

TEST (PanelParts, TheBandEditorReportsEditsOfTheUserButNotTheBandItIsShown)
{
    FixedAppearance appearance;
    PanelLookAndFeels lookAndFeels (appearance);
    BandEditor editor (appearance, lookAndFeels);
    // The editor is laid out and refreshed in the static-band mode before any band is shown, so
    // its controls exist and have bounds when the Notch button is looked up.
    editor.setLayout (computePanelLayout (960.0f, 546.0f, PanelLayoutMode::staticBand, 0.0f));
    editor.refresh ({ PanelLayoutMode::staticBand, 0.0f, true, "Type: Bell" });

    int reports = 0;
    editor.onControlsChanged = [&] { ++reports; };

    // showBand only loads the controls; onControlsChanged must stay silent, or the panel would
    // echo the processor's own state back as an edit.
    editor.showBand (makeBand (BandType::LowShelf, BandMode::Static, 250.0f, 4.0f));
    EXPECT_EQ (reports, 0);
    EXPECT_EQ (editor.readControls().type, BandType::LowShelf);
    EXPECT_FLOAT_EQ (editor.readControls().frequency, 250.0f);

    // Found by component ID; the dynamic_cast yields null if the child is missing or is not a
    // button, and the ASSERT then stops the test before it dereferences it.
    auto* notch = dynamic_cast<juce::Button*> (editor.findChildWithID ("Notch"));
    ASSERT_NE (notch, nullptr);
    Mouse::click (*notch);

    EXPECT_EQ (reports, 1);
    EXPECT_EQ (editor.readControls().type, BandType::Notch);
    // Changing the type leaves the other controls alone: the 4 dB gain from the shown low shelf
    // survives the switch to Notch.
    EXPECT_FLOAT_EQ (editor.readControls().gain, 4.0f) << "the knobs keep the band's values";
}

TEST_F (PanelFixture, ClicksBetweenTheHeaderButtonsReachTheGraphBelow)
{
    panel->setVisible (true); // hit tests pass only through visible components
    const auto& layout = panel->getLayout();
    // The midpoint between the add button's right edge and the delete button's left edge, at the
    // add button's vertical centre, which is a gap in the header row.
    const auto betweenAddAndDelete = juce::Point<int> ((layout.addBandButton.getRight() + layout.deleteBandButton.getX()) / 2,
                                                       layout.addBandButton.getCentreY());

    EXPECT_EQ (panel->getComponentAt (betweenAddAndDelete), &panel->getGraph());
    // The same query on the add button itself must still find the button, so the gap result is not
    // just the graph covering the whole header.
    EXPECT_EQ (panel->getComponentAt (layout.addBandButton.getCentre()), &control ("addBand"));
}
