/*
 * Tests the graph inside a real panel from PanelFixture by calling the GraphComponent's mouse
 * handlers directly with MouseEvents built by hand, then reading band settings, the selection, the
 * panel's layout and the undo history back from the processor and the panel. The fixture's helpers
 * send press, drag, release, double-click and wheel sequences in the order the framework delivers
 * them, and send keys to the panel. The tests cover dragging nodes (grab offset, Ctrl fine mode, Q
 * drags, clamping at the plot edges), arrow-key nudges, double clicks, the wheel, hover, and the
 * right-click menu's contents and results. Most tests also check how many undo steps one gesture
 * files and what its description is.
 */
#include "PanelFixture.h"
#include "gui/BandMenu.h"
#include "gui/BandNodes.h"

#include <algorithm>
#include <cmath>

/** The graph driven with synthesized mouse events inside a real panel, results read from the processor. */
class GraphInteraction : public PanelFixture
{
protected:
    // The graph is owned by the panel; every helper below goes through this reference.
    TalEqualizerGUI::GraphComponent& graph() { return panel->getGraph(); }

    juce::Point<float> nodeOf (int slot)
    {
        // The node's position worked out from the band's stored frequency and gain. A node that
        // sits on its placement's curve is drawn somewhere else, at BandNodes::placedCentre.
        return BandNodes::centre (processor.getBand (slot).settings, graph().getMapping());
    }

    juce::MouseEvent event (juce::Point<float> position, juce::Point<float> downPosition, juce::ModifierKeys modifiers, bool dragged = false, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        // Uses the main mouse source, default pressure and zero orientation, rotation and tilt.
        // The graph is both the event component and the originator, and the event time is also the
        // press time, so `dragged` and `clicks` alone decide whether this reads as a drag or as a
        // double click.
        return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &graph(), &graph(), now, downPosition, now, clicks, dragged };
    }

    /** Two clicks in the order the framework sends them: the double-click comes between the second press and its release. */
    void doubleClick (juce::Point<float> at)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        graph().mouseDown (event (at, at, left));
        graph().mouseUp (event (at, at, {}));
        // The second press already carries a click count of 2; the first press and release carry
        // 1.
        graph().mouseDown (event (at, at, left, false, 2));
        graph().mouseDoubleClick (event (at, at, left, false, 2));
        graph().mouseUp (event (at, at, {}, false, 2));
    }

    /** A key as it reaches the panel, which holds the keyboard focus after a click into the graph. */
    bool press (int keyCode, juce::ModifierKeys mods = {})
    {
        // The KeyPress has no text character, only the key code and modifiers. The return value is
        // whether the panel used the key.
        return panel->keyPressed (juce::KeyPress (keyCode, mods, 0));
    }

    /** Press at `from`, drag through to `to` in a few steps, release there; as the framework does,
        no drag is sent when the pointer did not move.
    */
    void dragNode (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys extra = {})
    {
        // The press and the drags carry the left button flag. The release carries only `extra`,
        // because the button is up by then.
        const auto mods = extra.withFlags (juce::ModifierKeys::leftButtonModifier);
        graph().mouseDown (event (from, from, mods));

        // Four equal steps: a 100 px move sends drags at 25, 50, 75 and 100 px. When from equals
        // to, the loop does not run at all.
        for (int step = 1; step <= 4 && from != to; ++step)
            graph().mouseDrag (event (from + (to - from) * ((float) step / 4.0f), from, mods, true));

        // The release is marked as dragged only when the pointer moved, which is what lets a press
        // in place count as a plain click.
        graph().mouseUp (event (to, from, extra, from != to));
    }

    void wheel (juce::Point<float> position, float deltaY)
    {
        // Only deltaY is set; the event has no modifiers, and its press position is the pointer
        // position.
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        graph().mouseWheelMove (event (position, position, {}), details);
    }

    // The number of undoable transactions the processor's undo manager holds; each gesture below
    // is expected to add exactly one, or none.
    int undoSteps() const { return processor.getUndoManager().getUndoDescriptions().size(); }

    // 10 % across and 85 % down the plot; the tests below use it as a point with no node under it.
    juce::Point<float> emptySpot() { return graph().getMapping().getPlotArea().getRelativePoint (0.1f, 0.85f); }
};

TEST_F (GraphInteraction, ADragIsOneMoveBandStepAndUndoPutsTheBandBack)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, -1);
    const auto before = processor.getBand (0).settings;
    const auto mapping = graph().getMapping();
    // A point 75 % across and 30 % down the plot; after the drag the band's frequency and gain
    // must be what that point maps to.
    const auto target = mapping.getPlotArea().getRelativePoint (0.75f, 0.3f);

    dragNode (nodeOf (0), target);

    const auto after = processor.getBand (0).settings;
    EXPECT_NEAR (after.frequency, mapping.xToFrequency (target.x), 0.01f);
    EXPECT_NEAR (after.gain, mapping.yToGain (target.y), 0.001f);
    EXPECT_FLOAT_EQ (after.q, before.q);
    // The drag selects the band even though nothing was selected before it, and after the release
    // no band is held by a drag any more.
    EXPECT_EQ (panel->getSelectedBand(), 0);
    EXPECT_EQ (graph().getDragBand(), -1);

    ASSERT_EQ (undoSteps(), 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Move Band");

    processor.undo();
    EXPECT_EQ (processor.getBand (0).settings, before);
}

TEST_F (GraphInteraction, ANodeGrabbedOffItsCentreKeepsTheOffsetAndMovesOnlyAsFarAsThePointer)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f), makeBand (BandType::HighPass, BandMode::Static, 100.0f) }, -1);
    const auto mapping = graph().getMapping();
    const juce::Point<float> offset { 8.0f, 7.0f };
    // The offset is √(8² + 7²) ≈ 10.6 px from the centre.
    ASSERT_LT (offset.getDistanceFromOrigin(), BandNodes::hitRadius (panelWidth)) << "the press lands on the node";

    const auto from = nodeOf (0) + offset;
    dragNode (from, from + juce::Point<float> (1.0f, 0.0f));

    auto band = processor.getBand (0).settings;
    // The band moves by the pointer's one pixel and is not snapped under the pointer, which would
    // move it by the 8 px offset as well.
    EXPECT_NEAR (band.frequency, mapping.xToFrequency (mapping.frequencyToX (1000.0f) + 1.0f), 0.01f) << "one pixel to the right, no jump";
    EXPECT_NEAR (band.gain, 0.0f, 1.0e-4f);

    // A pass filter's Q follows the pointer's way up from where it was pressed, wherever on the node.
    const auto passFrom = nodeOf (1) + juce::Point<float> (-6.0f, 8.0f);
    // 50 px up is half of the 100 px per octave that the Q-drag test below checks, so Q grows by a
    // factor of √2.
    dragNode (passFrom, passFrom + juce::Point<float> (0.0f, -50.0f));
    band = processor.getBand (1).settings;
    EXPECT_NEAR (band.q, std::sqrt (2.0f), 1.0e-4f);
    EXPECT_NEAR (band.frequency, 100.0f, 0.01f);
}

TEST_F (GraphInteraction, ANodeOnItsPlacementsCurveIsPickedThereAndItsGainMovesAsFarAsThePointer)
{
    // Two Mid bells near each other: the first one's node sits on the Mid curve, far above its 3 dB.
    auto first = makeBand (BandType::Bell, BandMode::Static, 1000.0f, 3.0f);
    auto second = makeBand (BandType::Bell, BandMode::Static, 1100.0f, 6.0f);
    first.placement = second.placement = BandPlacement::Mid;
    setBands ({ first, second }, -1);

    const auto mapping = graph().getMapping();
    const auto scene = graph().readScene();
    const auto drawn = BandNodes::placedCentre (scene, 0, mapping);
    // More than two hit radii apart, so a press at the drawn spot cannot land on the node's
    // gain-based position.
    ASSERT_GT (nodeOf (0).y - drawn.y, 2.0f * BandNodes::hitRadius (panelWidth)) << "the node is drawn well off its gain";

    // Pressed where it is drawn, a little off its centre, and dragged up by 2 dB.
    const auto from = drawn + juce::Point<float> (3.0f, 4.0f);
    // The pixel height of 2 dB; it is positive because y grows downward and 2 dB lies above 0 dB.
    const auto up = mapping.gainToY (0.0f) - mapping.gainToY (2.0f);
    dragNode (from, from.translated (0.0f, -up));

    const auto band = processor.getBand (0).settings;
    EXPECT_NEAR (band.gain, 5.0f, 0.01f) << "3 dB raised by the pointer's 2 dB, not taken to the curve's level";
    EXPECT_NEAR (band.frequency, 1000.0f, 0.01f);
    EXPECT_EQ (band.placement, BandPlacement::Mid);
    EXPECT_EQ (processor.getBand (1).settings, second) << "the band beneath stays";
}

TEST_F (GraphInteraction, CtrlMakesDragsAndTheWheelFineWithoutAJumpWhenItIsPressedMidDrag)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, 0);
    const auto mapping = graph().getMapping();
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const auto ctrl = left.withFlags (juce::ModifierKeys::ctrlModifier);
    const auto from = nodeOf (0);

    // 100 px across and 40 up coarse, as much again with Ctrl (a tenth of it), then Ctrl let go
    // and 20 px more each way; each change of Ctrl reaches the graph before the pointer moves on.
    const auto at = [&] (float x, float y) { return from + juce::Point<float> (x, -y); };
    graph().mouseDown (event (from, from, left));
    graph().mouseDrag (event (at (100.0f, 40.0f), from, left, true));
    // Only the modifiers change here, at the same position: the band must not move when Ctrl goes
    // down.
    graph().mouseDrag (event (at (100.0f, 40.0f), from, ctrl, true));
    const auto afterCoarse = processor.getBand (0).settings;
    // The coarse (100, 40) is repeated with Ctrl and counts a tenth, (10, 4), so the node ends up
    // at (110, 44) in total.
    graph().mouseDrag (event (at (200.0f, 80.0f), from, ctrl, true));
    const auto afterFine = processor.getBand (0).settings;
    graph().mouseDrag (event (at (200.0f, 80.0f), from, left, true));
    // Ctrl is released at the same position first, then 20 px more each way counts in full: (110 +
    // 20, 44 + 20) = (130, 64).
    graph().mouseDrag (event (at (220.0f, 100.0f), from, left, true));
    graph().mouseUp (event (at (220.0f, 100.0f), from, {}, true));

    const auto expectNodeAt = [&] (const BandSettings& band, juce::Point<float> moved, const char* when) {
        EXPECT_NEAR (mapping.frequencyToX (band.frequency), from.x + moved.x, 0.01f) << when;
        EXPECT_NEAR (mapping.gainToY (band.gain), from.y + moved.y, 0.01f) << when;
    };

    expectNodeAt (afterCoarse, { 100.0f, -40.0f }, "pressing Ctrl moves nothing");
    expectNodeAt (afterFine, { 110.0f, -44.0f }, "a tenth of the way with Ctrl");
    expectNodeAt (processor.getBand (0).settings, { 130.0f, -64.0f }, "full steps again without it");
    EXPECT_EQ (undoSteps(), 1);

    const auto q = processor.getBand (0).settings.q;
    juce::MouseWheelDetails details {};
    details.deltaY = 0.5f;
    graph().mouseWheelMove (event (nodeOf (0), nodeOf (0), juce::ModifierKeys (juce::ModifierKeys::ctrlModifier)), details);
    // A wheel delta of 0.5 changes Q by 1.15^(6 × 0.5) without Ctrl and by a tenth of that
    // exponent with it: 1.15^0.3 ≈ 1.0428.
    EXPECT_NEAR (processor.getBand (0).settings.q, q * std::pow (1.15f, 6.0f * 0.5f * 0.1f), 1.0e-4f) << "a tenth of a wheel step";
}

TEST_F (GraphInteraction, ArrowKeysNudgeTheSelectedBandAndARunOfNudgesIsOneUndoStep)
{
    // 2^(1/12) ≈ 1.0595, so the right key takes 1000 Hz to about 1059.46 Hz and Ctrl+left takes it
    // to 1000 / 2^(1/120) ≈ 994.24 Hz.
    const auto semitone = std::pow (2.0f, 1.0f / 12.0f);
    const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);

    const struct
    {
        BandType type;
        int key;
        juce::ModifierKeys mods;
        float frequency, gain, q;
    } cases[] = {
        { BandType::Bell, juce::KeyPress::rightKey, {}, 1000.0f * semitone, 2.0f, 1.0f },
        { BandType::Bell, juce::KeyPress::leftKey, ctrl, 1000.0f / std::pow (semitone, 0.1f), 2.0f, 1.0f },
        { BandType::Bell, juce::KeyPress::upKey, {}, 1000.0f, 2.5f, 1.0f },
        { BandType::LowShelf, juce::KeyPress::downKey, ctrl, 1000.0f, 1.95f, 1.0f },
        { BandType::HighPass, juce::KeyPress::upKey, {}, 1000.0f, 0.0f, std::pow (2.0f, 1.0f / 6.0f) },
    };

    for (const auto& c : cases)
    {
        // Pass filters start at 0 dB and the others at 2 dB; Q is forced to 1 so the expected
        // values above hold.
        auto start = makeBand (c.type, BandMode::Static, 1000.0f, isPassFilterType (c.type) ? 0.0f : 2.0f);
        start.q = 1.0f;
        setBands ({ start }, 0);

        EXPECT_TRUE (press (c.key, c.mods));

        const auto band = processor.getBand (0).settings;
        const auto context = ::testing::Message() << "type " << (int) c.type << ", key " << c.key;
        EXPECT_NEAR (band.frequency, c.frequency, 0.01f) << context;
        EXPECT_NEAR (band.gain, c.gain, 1.0e-4f) << context;
        EXPECT_NEAR (band.q, c.q, 1.0e-4f) << context;
    }

    // Starting at 17.8 dB, three 0.5 dB nudges would reach 19.3 dB, but the gain stops at 18. The
    // right key that follows still belongs to the same run, so all four presses make one undo
    // step.
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 17.8f) }, 0);
    const auto before = processor.getBand (0).settings;
    const auto stepsBefore = undoSteps();

    for (int i = 0; i < 3; ++i)
        press (juce::KeyPress::upKey);

    press (juce::KeyPress::rightKey);
    EXPECT_FLOAT_EQ (processor.getBand (0).settings.gain, 18.0f) << "stops at the limit";
    EXPECT_EQ (undoSteps(), stepsBefore + 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Nudge Band");

    processor.undo();
    EXPECT_EQ (processor.getBand (0).settings, before) << "one undo takes back the whole run";

    // While a drag holds the band the keys do nothing, so its undo step stays whole.
    const auto node = nodeOf (0);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    graph().mouseDown (event (node, node, left));
    graph().mouseDrag (event (node + juce::Point<float> (30.0f, 0.0f), node, left, true));
    // The key is still reported as used while the drag holds the band, but it changes nothing, and
    // the drag stays one "Move Band" step.
    EXPECT_TRUE (press (juce::KeyPress::upKey));
    graph().mouseDrag (event (node + juce::Point<float> (60.0f, 0.0f), node, left, true));
    graph().mouseUp (event (node + juce::Point<float> (60.0f, 0.0f), node, {}, true));
    EXPECT_FLOAT_EQ (processor.getBand (0).settings.gain, before.gain);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Move Band");
    processor.undo();
    EXPECT_EQ (processor.getBand (0).settings, before) << "the drag is one step";

    panel->selectBand (-1);
    // Both plain and Shift arrows are refused when nothing is selected.
    EXPECT_FALSE (press (juce::KeyPress::upKey)) << "nothing selected: the key is left to the host";
    EXPECT_FALSE (press (juce::KeyPress::upKey, juce::ModifierKeys (juce::ModifierKeys::shiftModifier)));
}

TEST_F (GraphInteraction, DoubleClickingANodeResetsItsGainAndDoubleClickingEmptySpaceAddsABandThere)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 6.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -4.0f) }, 0);
    const auto mapping = graph().getMapping();

    // The press lands 3 px right of and 2 px below the node's centre, inside its hit area.
    doubleClick (nodeOf (1) + juce::Point<float> (3.0f, 2.0f));

    EXPECT_FLOAT_EQ (processor.getBand (1).settings.gain, 0.0f);
    EXPECT_FLOAT_EQ (processor.getBand (1).settings.frequency, 5000.0f) << "the press does not move it";
    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (undoSteps(), 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Reset Gain");

    processor.undo();
    EXPECT_FLOAT_EQ (processor.getBand (1).settings.gain, -4.0f);

    // 30 % across and 25 % down the plot; the added Bell takes the frequency and gain of that
    // point and the next free slot, 2.
    const auto spot = mapping.getPlotArea().getRelativePoint (0.3f, 0.25f);
    doubleClick (spot);

    ASSERT_EQ (processor.getNumActiveBands(), 3);
    const auto added = processor.getBand (2).settings;
    EXPECT_EQ (added.type, BandType::Bell);
    EXPECT_NEAR (added.frequency, mapping.xToFrequency (spot.x), 0.01f);
    EXPECT_NEAR (added.gain, mapping.yToGain (spot.y), 0.001f);
    EXPECT_EQ (panel->getSelectedBand(), 2);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Add Band");
}

TEST_F (GraphInteraction, EveryStepOfADragShowsTheBandInTheKnobsAndKeepsItsPanel)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Dynamic, 5000.0f, -3.0f) }, 0);
    const auto from = nodeOf (1);
    const juce::ModifierKeys mods (juce::ModifierKeys::leftButtonModifier);

    const auto expectKnobsShowBand = [this] (const juce::String& when) {
        const auto band = processor.getBand (1).settings;

        // Each knob has to be within half of its step, plus 1e-4, of the value kKnobs reads from
        // the stored band.
        for (const auto id : { frequencyKnob, gainKnob, qKnob, thresholdKnob })
            EXPECT_NEAR (knob (id).getValue(), kKnobs[id]->get (band), kKnobs[id]->step / 2.0 + 1.0e-4) << kKnobs[id]->name << ", " << when;

        EXPECT_EQ (panel->getSelectedBand(), 1) << when;
        EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::dynamicBand) << when;
        EXPECT_EQ (panel->typeSectionTitle(), "Type: Bell") << when;
    };

    graph().mouseDown (event (from, from, mods));

    for (int step = 1; step <= 4; ++step)
    {
        // Each step moves 40 px left and 15 px down, so the release comes at (−160, 60) from where
        // the press started.
        graph().mouseDrag (event (from + juce::Point<float> (-40.0f, 15.0f) * (float) step, from, mods, true));
        expectKnobsShowBand ("step " + juce::String (step));
    }

    graph().mouseUp (event (from + juce::Point<float> (-160.0f, 60.0f), from, {}, true));
    expectKnobsShowBand ("after the release");
    EXPECT_LT (processor.getBand (1).settings.frequency, 4000.0f) << "the band moved";
    EXPECT_EQ (undoSteps(), 1);
}

TEST_F (GraphInteraction, PressingANodeAndReleasingWithoutMovingSelectsItAndFilesNothing)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, 0);
    const auto node = nodeOf (1);

    // A press and release at the same point: no drag is sent and the release is not marked as
    // dragged.
    dragNode (node, node);

    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (GraphInteraction, DraggingPastThePlotEdgesClampsFrequencyAndGain)
{
    // Relative targets outside 0…1 lie past the plot's edges. The third case shows that halfway
    // down the plot is 0 dB, with the gain clamped nowhere.
    const struct
    {
        juce::Point<float> relativeTarget;
        float frequency, gain;
    } cases[] = {
        { { -0.3f, -0.5f }, 20.0f, 18.0f },
        { { 1.4f, 1.6f }, 20000.0f, -18.0f },
        { { -2.0f, 0.5f }, 20.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, -1);
        dragNode (nodeOf (0), graph().getMapping().getPlotArea().getRelativePoint (c.relativeTarget.x, c.relativeTarget.y));

        const auto band = processor.getBand (0).settings;
        EXPECT_NEAR (band.frequency, c.frequency, 0.01f) << "to " << c.relativeTarget.toString();
        EXPECT_NEAR (band.gain, c.gain, 0.001f) << "to " << c.relativeTarget.toString();
    }
}

TEST_F (GraphInteraction, PassFiltersAndShiftOrAltDragsChangeQByAnOctavePerHundredPixelsAndNeverGain)
{
    // Q scales by 2^(pixelsUp / 100): 100 px doubles it, −100 px halves it, 50 px gives √2, and
    // 200 px gives 4. 1000 px would give 1024, but Q stops at 12.
    const struct
    {
        BandType type;
        juce::ModifierKeys modifiers;
        float pixelsUp, expectedQFactor;
    } cases[] = {
        { BandType::HighPass, {}, 100.0f, 2.0f },
        { BandType::LowPass, {}, -100.0f, 0.5f },
        { BandType::Bell, juce::ModifierKeys::shiftModifier, 50.0f, std::sqrt (2.0f) },
        { BandType::Notch, juce::ModifierKeys::altModifier, 200.0f, 4.0f },
        { BandType::HighPass, {}, 1000.0f, 12.0f }, // Q stops at 12
    };

    for (const auto& c : cases)
    {
        // On a Bell or a Notch, Shift or Alt turns the vertical move into a Q change; the 4 dB
        // start shows that the gain is left alone.
        auto start = makeBand (c.type, BandMode::Static, 1000.0f, isPassFilterType (c.type) ? 0.0f : 4.0f);
        start.q = 1.0f;
        setBands ({ start }, -1);
        const auto stored = processor.getBand (0).settings;
        const auto stepsBefore = undoSteps();
        const auto from = nodeOf (0);
        // Every case also moves 30 px right, and the frequency still follows x.
        const auto to = from + juce::Point<float> (30.0f, -c.pixelsUp);

        dragNode (from, to, c.modifiers);

        const auto band = processor.getBand (0).settings;
        const auto context = ::testing::Message() << "type " << (int) c.type << ", " << c.pixelsUp << " px up";
        EXPECT_NEAR (band.q, juce::jmin (12.0f, stored.q * c.expectedQFactor), 1.0e-4f) << context;
        EXPECT_FLOAT_EQ (band.gain, stored.gain) << context;
        EXPECT_NEAR (band.frequency, graph().getMapping().xToFrequency (to.x), 0.01f) << context;
        EXPECT_EQ (undoSteps(), stepsBefore + 1) << context;
    }
}

TEST_F (GraphInteraction, TheWheelShapesTheBandUnderThePointerOrElseTheSelectedOne)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, 0);
    // 1.15^(6 × 0.5) = 1.15^3 ≈ 1.521, the Q factor for one wheel move of 0.5 without Ctrl.
    const auto step = std::pow (1.15f, 6.0f * 0.5f);

    wheel (emptySpot(), 0.5f);
    EXPECT_NEAR (processor.getBand (0).settings.q, step, 1.0e-4f) << "empty space: the selected band";
    EXPECT_FLOAT_EQ (processor.getBand (1).settings.q, 1.0f);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");

    // Over a node the wheel shapes that band and selects it, whatever was selected before; each
    // wheel move files its own "Edit Band" step.
    wheel (nodeOf (1), -0.5f);
    EXPECT_NEAR (processor.getBand (1).settings.q, 1.0f / step, 1.0e-4f) << "over a node: that band";
    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (undoSteps(), 2);

    panel->selectBand (-1);
    wheel (emptySpot(), 0.5f);
    EXPECT_EQ (undoSteps(), 2) << "no selection, nothing under the pointer: nothing happens";
}

TEST_F (GraphInteraction, TheWheelLeavesASelectedSlotThatHasJustGoneInactiveAlone)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, 1);

    // Gone behind the panel's back (an undo, a preset), less than one tick ago.
    processor.setBand (1, kDefaultBand, false);
    ASSERT_EQ (panel->getSelectedBand(), 1);

    wheel (emptySpot(), 1.0f);

    EXPECT_EQ (processor.getBand (1).settings, kDefaultBand);
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (GraphInteraction, ClickingEmptySpaceClearsTheSelectionAndShowsTheEmptyBandPanel)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f) }, 0);
    ASSERT_EQ (panel->panelLayoutMode(), PanelLayoutMode::staticBand);

    // A press and release in place on empty space, with no drag in between.
    dragNode (emptySpot(), emptySpot());

    EXPECT_EQ (panel->getSelectedBand(), -1);
    EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::noBand);
    EXPECT_EQ (processor.getNumActiveBands(), 1) << "a click never creates a band";
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (GraphInteraction, HoverFollowsThePointerOverNodesAndEndsWhenItLeaves)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, -1);

    // A point 3 px right of and 2 px above node 1's centre is still inside its hover area.
    graph().mouseMove (event (nodeOf (1) + juce::Point<float> (3.0f, -2.0f), {}, {}));
    EXPECT_EQ (graph().getHoverBand(), 1);

    graph().mouseMove (event (emptySpot(), {}, {}));
    EXPECT_EQ (graph().getHoverBand(), -1);

    graph().mouseMove (event (nodeOf (0), {}, {}));
    // Leaving the graph clears the hover even when the last move was over a node.
    graph().mouseExit (event (nodeOf (0), {}, {}));
    EXPECT_EQ (graph().getHoverBand(), -1);
}

//==============================================================================
namespace
{
    // A flat record of one menu entry. Equality compares all four fields, and PrintTo lets the
    // test framework show a mismatching entry readably.
    struct MenuItem
    {
        int id;
        juce::String text;
        bool enabled;
        bool ticked = false;
        bool operator== (const MenuItem& other) const { return id == other.id && text == other.text && enabled == other.enabled && ticked == other.ticked; }
    };

    void PrintTo (const MenuItem& item, std::ostream* os) { *os << item.id << " \"" << item.text << "\" " << (item.enabled ? "on" : "off") << (item.ticked ? " ticked" : ""); }

    /** Every item of the menu and its submenus, in order, separators and submenu entries as id 0. */
    std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuItem> items;

        // Passing true makes the iterator step into submenus, so a submenu's items follow its
        // entry in the list.
        for (juce::PopupMenu::MenuItemIterator i (menu, true); i.next();)
        {
            const auto& item = i.getItem();
            // Separators and submenu entries are both listed with id 0, and separators also with
            // empty text, so the expected lists can write them without real ids.
            const auto plain = item.isSeparator || item.subMenu != nullptr;
            items.push_back ({ plain ? 0 : item.itemID, item.isSeparator ? juce::String() : item.text, item.isEnabled, item.isTicked });
        }

        return items;
    }

    std::vector<MenuItem> addBandItems (bool enabled)
    {
        // The submenu entry is always enabled; only the items inside it follow `enabled`.
        std::vector<MenuItem> items { { 0, "Add Band", true } };

        for (const auto& add : BandMenu::addItems)
            items.push_back ({ add.id, add.text, enabled });

        return items;
    }

    /** The "Type" submenu with one type ticked. */
    std::vector<MenuItem> typeItems (BandType current)
    {
        std::vector<MenuItem> items { { 0, "Type", true } };

        for (size_t i = 0; i < kBandTypes.size(); ++i)
            items.push_back ({ BandMenu::setBell + (int) i, getBandTypeName (kBandTypes[i]), true, kBandTypes[i] == current });

        return items;
    }
} // namespace

TEST_F (GraphInteraction, TheRightClickMenuOffersWhatFitsWhereItWasOpened)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f),
                makeBand (BandType::LowPass, BandMode::Static, 8000.0f),
                makeBand (BandType::Notch, BandMode::Dynamic, 3000.0f) },
              -1);
    // Listening to band 1 first, so only band 1's menu shows Listen ticked.
    ASSERT_TRUE (processor.setListenBand (1));

    // Every band menu starts with the add section, a separator, Delete Band (1101), Bypass Band
    // (1105) and the Type submenu, then the items particular to the band.
    const auto withBandItems = [] (BandType type, std::vector<MenuItem> more) {
        auto items = addBandItems (true);
        items.push_back ({ 0, {}, true });
        items.push_back ({ 1101, "Delete Band", true });
        items.push_back ({ 1105, "Bypass Band", true });
        const auto types = typeItems (type);
        items.insert (items.end(), types.begin(), types.end());
        items.insert (items.end(), more.begin(), more.end());
        return items;
    };

    // Every band offers its placement; a band that can be dynamic its detector source, a pass
    // filter its slope.
    const MenuItem placement[] = { { 0, "Placement", true }, { 1301, "Stereo", true, true }, { 1302, "Left", true }, { 1303, "Right", true }, { 1304, "Mid", true }, { 1305, "Side", true } };
    const MenuItem source[] = { { 0, "Detector Source", true }, { 1501, "This track", true, true }, { 1502, "Sidechain", true } };
    const MenuItem slope[] = { { 0, "Slope", true }, { 1401, "12 dB/oct", true, true }, { 1402, "24 dB/oct", true }, { 1403, "36 dB/oct", true }, { 1404, "48 dB/oct", true } };

    const struct
    {
        int band;
        std::vector<MenuItem> expected;
    } cases[] = {
        { -1, addBandItems (true) },
        { 0, withBandItems (BandType::Bell, { { 1104, "Listen", true }, { 1102, "Set Static", false, true }, { 1103, "Set Dynamic", true }, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5], source[0], source[1], source[2] }) },
        { 1, withBandItems (BandType::LowPass, { { 1104, "Listen", true, true }, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5], slope[0], slope[1], slope[2], slope[3], slope[4] }) },
        { 2, withBandItems (BandType::Notch, { { 1104, "Listen", true }, { 1102, "Set Static", true }, { 1103, "Set Dynamic", false, true }, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5], source[0], source[1], source[2] }) },
        { 5, addBandItems (true) }, // an inactive slot counts as empty space
    };

    for (const auto& c : cases)
        EXPECT_EQ (itemsOf (graph().createBandMenu (c.band)), c.expected) << "band " << c.band;

    // Slots 3 upward are filled with Bells until every slot is active, so the add items turn
    // disabled.
    for (int i = 3; i < kNumBandSlots; ++i)
        processor.setBand (i, makeBand (BandType::Bell, BandMode::Static), false);

    EXPECT_EQ (itemsOf (graph().createBandMenu (-1)), addBandItems (false)) << "with ten bands nothing can be added";
}

TEST_F (GraphInteraction, TheTypeAndListenItemsChangeTheirBand)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, 1);
    const juce::Point<float> anywhere { 100.0f, 100.0f };

    // The arguments are the chosen item id, a point in the graph, and the band the menu was opened
    // for.
    panel->handleBandMenuResult (BandMenu::setHighShelf, anywhere, 0);
    EXPECT_EQ (processor.getBand (0).settings.type, BandType::HighShelf);
    EXPECT_EQ (processor.getBand (0).settings.mode, BandMode::Dynamic) << "a type with a gain keeps the mode";
    EXPECT_EQ (panel->getSelectedBand(), 0);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");

    panel->handleBandMenuResult (BandMenu::setHighPass, anywhere, 0);
    const auto pass = processor.getBand (0).settings;
    EXPECT_EQ (pass.type, BandType::HighPass);
    EXPECT_EQ (pass.mode, BandMode::Static) << "a pass filter is never Dynamic";
    EXPECT_FLOAT_EQ (pass.gain, 0.0f);

    // Choosing Listen also selects the band, and choosing it a second time ends listening.
    panel->handleBandMenuResult (BandMenu::listen, anywhere, 1);
    EXPECT_EQ (processor.getListenBand(), 1);
    EXPECT_EQ (panel->getSelectedBand(), 1);
    const auto items = itemsOf (graph().createBandMenu (1));
    const auto listenItem = std::find_if (items.begin(), items.end(), [] (const MenuItem& item) { return item.id == BandMenu::listen; });
    ASSERT_NE (listenItem, items.end());
    EXPECT_TRUE (listenItem->ticked) << "the menu shows what is heard";

    panel->handleBandMenuResult (BandMenu::listen, anywhere, 1);
    EXPECT_EQ (processor.getListenBand(), -1) << "chosen again, listening ends";
}

TEST_F (GraphInteraction, ChoosingAnAddItemPlacesTheBandAtTheClickedPoint)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f) }, 0);
    // With defaultMode at 1, added Bells and shelves come in Dynamic while the pass filter stays
    // Static.
    processor.setParameterPlainValue ("defaultMode", 1.0f);
    const auto mapping = graph().getMapping();

    const struct
    {
        int itemId;
        juce::Point<float> relative;
        BandType type;
        BandMode mode;
        bool keepsGain;
    } cases[] = {
        { BandMenu::addBell, { 0.7f, 0.2f }, BandType::Bell, BandMode::Dynamic, true },
        { BandMenu::addHighPass, { 0.1f, 0.2f }, BandType::HighPass, BandMode::Static, false },
        { BandMenu::addHighShelf, { 0.9f, 0.6f }, BandType::HighShelf, BandMode::Dynamic, true },
    };

    for (const auto& c : cases)
    {
        const auto point = mapping.getPlotArea().getRelativePoint (c.relative.x, c.relative.y);
        const auto slotBefore = processor.getNumActiveBands();

        panel->handleBandMenuResult (c.itemId, point, -1);

        ASSERT_EQ (processor.getNumActiveBands(), slotBefore + 1);
        // The new band takes the first slot after the active ones, so its index is the count from
        // before the add.
        const auto band = processor.getBand (slotBefore).settings;
        EXPECT_EQ (band.type, c.type);
        EXPECT_EQ (band.mode, c.mode);
        EXPECT_NEAR (band.frequency, mapping.xToFrequency (point.x), 0.01f);
        EXPECT_NEAR (band.gain, c.keepsGain ? mapping.yToGain (point.y) : 0.0f, 0.001f);
        EXPECT_EQ (panel->getSelectedBand(), slotBefore);
        EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Add Band");
    }
}

TEST_F (GraphInteraction, ThePlacementAndSlopeItemsSetTheirFieldAsOneEditAndTickTheCurrentOne)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::HighPass, BandMode::Static, 80.0f) }, 0);
    const juce::Point<float> anywhere { 100.0f, 100.0f };

    const auto tickedItems = [this] (int band) {
        std::vector<int> ids;
        const auto menu = graph().createBandMenu (band);

        for (juce::PopupMenu::MenuItemIterator i (menu, true); i.next();)
            if (i.getItem().isTicked)
                ids.push_back (i.getItem().itemID);

        return ids;
    };

    // The band is a High-pass: its type is ticked beside its placement and slope.
    EXPECT_EQ (tickedItems (1), (std::vector<int> { BandMenu::setHighPass, BandMenu::firstPlacement, BandMenu::firstSlope }));

    panel->handleBandMenuResult (BandMenu::firstPlacement + (int) BandPlacement::Side, anywhere, 1);
    EXPECT_EQ (processor.getBand (1).settings.placement, BandPlacement::Side);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");
    EXPECT_EQ (panel->getSelectedBand(), 1);

    panel->handleBandMenuResult (BandMenu::firstSlope + (int) PassSlope::db36, anywhere, 1);
    const auto band = processor.getBand (1).settings;
    EXPECT_EQ (band.slope, PassSlope::db36);
    EXPECT_EQ (band.placement, BandPlacement::Side) << "each item changes its own field only";
    EXPECT_EQ (band.frequency, 80.0f);
    // Side lies four placements past the first one and 36 dB/oct two slopes past the first one.
    EXPECT_EQ (tickedItems (1), (std::vector<int> { BandMenu::setHighPass, BandMenu::firstPlacement + 4, BandMenu::firstSlope + 2 }));

    processor.undo();
    // One undo takes back only the slope edit; the placement edit is a separate step.
    EXPECT_EQ (processor.getBand (1).settings.slope, PassSlope::db12);
}

TEST_F (GraphInteraction, TheBandItemsDeleteOrSwitchTheirBandUnlessItHasGone)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, 0);
    const juce::Point<float> anywhere { 100.0f, 100.0f };

    panel->handleBandMenuResult (BandMenu::setDynamic, anywhere, 1);
    EXPECT_EQ (processor.getBand (1).settings.mode, BandMode::Dynamic);
    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");

    panel->handleBandMenuResult (BandMenu::setStatic, anywhere, 1);
    EXPECT_EQ (processor.getBand (1).settings.mode, BandMode::Static);

    const auto steps = undoSteps();
    // An id of 0 stands for a dismissed menu, and slot 7 was never made active; neither one files
    // a step.
    panel->handleBandMenuResult (0, anywhere, 1);
    panel->handleBandMenuResult (BandMenu::deleteBand, anywhere, 7);
    EXPECT_EQ (undoSteps(), steps) << "dismissed, or a slot that is not active: nothing";

    panel->handleBandMenuResult (BandMenu::deleteBand, anywhere, 1);
    EXPECT_FALSE (processor.isBandActive (1));
    // Deleting the selected band 1 leaves band 0 selected.
    EXPECT_EQ (panel->getSelectedBand(), 0);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Delete Band");
}

TEST_F (GraphInteraction, ARightClickOnANodeSelectsItAndOpensTheMenu)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, 0);
    const auto mods = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    graph().mouseDown (event (nodeOf (1), nodeOf (1), mods));
    graph().mouseUp (event (nodeOf (1), nodeOf (1), {}));

    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (undoSteps(), 0) << "no drag gesture from a right click";
    // The call reports whether a menu was open and also closes it.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a menu was open";
}
