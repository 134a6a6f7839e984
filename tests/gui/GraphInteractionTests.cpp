#include "PanelFixture.h"
#include "gui/BandMenu.h"
#include "gui/BandNodes.h"

#include <cmath>

/** The graph driven with synthesized mouse events inside a real panel, results read from the processor. */
class GraphInteraction : public PanelFixture
{
protected:
    TalEqualizerGUI::GraphComponent& graph() { return panel->getGraph(); }

    juce::Point<float> nodeOf (int slot)
    {
        return BandNodes::centre (processor.getBand (slot).settings, graph().getMapping());
    }

    juce::MouseEvent event (juce::Point<float> position, juce::Point<float> downPosition, juce::ModifierKeys modifiers, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &graph(), &graph(), now, downPosition, now, 1, dragged };
    }

    /** Press at `from`, drag through to `to` in a few steps, release there; as the framework does,
        no drag is sent when the pointer did not move.
    */
    void dragNode (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys extra = {})
    {
        const auto mods = extra.withFlags (juce::ModifierKeys::leftButtonModifier);
        graph().mouseDown (event (from, from, mods));

        for (int step = 1; step <= 4 && from != to; ++step)
            graph().mouseDrag (event (from + (to - from) * ((float) step / 4.0f), from, mods, true));

        graph().mouseUp (event (to, from, extra, from != to));
    }

    void wheel (juce::Point<float> position, float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        graph().mouseWheelMove (event (position, position, {}), details);
    }

    int undoSteps() const { return processor.getUndoManager().getUndoDescriptions().size(); }

    juce::Point<float> emptySpot() { return graph().getMapping().getPlotArea().getRelativePoint (0.1f, 0.85f); }
};

TEST_F (GraphInteraction, ADragIsOneMoveBandStepAndUndoPutsTheBandBack)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, -1);
    const auto before = processor.getBand (0).settings;
    const auto mapping = graph().getMapping();
    const auto target = mapping.getPlotArea().getRelativePoint (0.75f, 0.3f);

    dragNode (nodeOf (0), target);

    const auto after = processor.getBand (0).settings;
    EXPECT_NEAR (after.frequency, mapping.xToFrequency (target.x), 0.01f);
    EXPECT_NEAR (after.gain, mapping.yToGain (target.y), 0.001f);
    EXPECT_FLOAT_EQ (after.q, before.q);
    EXPECT_EQ (panel->getSelectedBand(), 0);
    EXPECT_EQ (graph().getDragBand(), -1);

    ASSERT_EQ (undoSteps(), 1);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Move Band");

    processor.undo();
    EXPECT_EQ (processor.getBand (0).settings, before);
}

TEST_F (GraphInteraction, EveryStepOfADragShowsTheBandInTheKnobsAndKeepsItsPanel)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Dynamic, 5000.0f, -3.0f) }, 0);
    const auto from = nodeOf (1);
    const juce::ModifierKeys mods (juce::ModifierKeys::leftButtonModifier);

    const auto expectKnobsShowBand = [this] (const juce::String& when) {
        const auto band = processor.getBand (1).settings;

        for (const auto id : { frequencyKnob, gainKnob, qKnob, thresholdKnob })
            EXPECT_NEAR (knob (id).getValue(), kKnobs[id]->get (band), kKnobs[id]->step / 2.0 + 1.0e-4) << kKnobs[id]->name << ", " << when;

        EXPECT_EQ (panel->getSelectedBand(), 1) << when;
        EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::dynamicBand) << when;
        EXPECT_EQ (panel->typeSectionTitle(), "Type: Bell") << when;
    };

    graph().mouseDown (event (from, from, mods));

    for (int step = 1; step <= 4; ++step)
    {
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

    dragNode (node, node);

    EXPECT_EQ (panel->getSelectedBand(), 1);
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (GraphInteraction, DraggingPastThePlotEdgesClampsFrequencyAndGain)
{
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
        auto start = makeBand (c.type, BandMode::Static, 1000.0f, isPassFilterType (c.type) ? 0.0f : 4.0f);
        start.q = 1.0f;
        setBands ({ start }, -1);
        const auto stored = processor.getBand (0).settings;
        const auto stepsBefore = undoSteps();
        const auto from = nodeOf (0);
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
    const auto step = std::pow (1.15f, 6.0f * 0.5f);

    wheel (emptySpot(), 0.5f);
    EXPECT_NEAR (processor.getBand (0).settings.q, step, 1.0e-4f) << "empty space: the selected band";
    EXPECT_FLOAT_EQ (processor.getBand (1).settings.q, 1.0f);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");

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

    dragNode (emptySpot(), emptySpot());

    EXPECT_EQ (panel->getSelectedBand(), -1);
    EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::noBand);
    EXPECT_EQ (processor.getNumActiveBands(), 1) << "a click never creates a band";
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (GraphInteraction, HoverFollowsThePointerOverNodesAndEndsWhenItLeaves)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f), makeBand (BandType::Bell, BandMode::Static, 5000.0f, -3.0f) }, -1);

    graph().mouseMove (event (nodeOf (1) + juce::Point<float> (3.0f, -2.0f), {}, {}));
    EXPECT_EQ (graph().getHoverBand(), 1);

    graph().mouseMove (event (emptySpot(), {}, {}));
    EXPECT_EQ (graph().getHoverBand(), -1);

    graph().mouseMove (event (nodeOf (0), {}, {}));
    graph().mouseExit (event (nodeOf (0), {}, {}));
    EXPECT_EQ (graph().getHoverBand(), -1);
}

//==============================================================================
namespace
{
    struct MenuItem
    {
        int id;
        juce::String text;
        bool enabled;
        bool operator== (const MenuItem& other) const { return id == other.id && text == other.text && enabled == other.enabled; }
    };

    void PrintTo (const MenuItem& item, std::ostream* os) { *os << item.id << " \"" << item.text << "\" " << (item.enabled ? "on" : "off"); }

    /** Every item of the menu and its submenus, in order, separators as id 0 without text. */
    std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuItem> items;

        for (juce::PopupMenu::MenuItemIterator i (menu, true); i.next();)
        {
            const auto& item = i.getItem();
            items.push_back ({ item.isSeparator ? 0 : item.itemID, item.isSeparator ? juce::String() : item.text, item.isEnabled });
        }

        return items;
    }

    std::vector<MenuItem> addBandItems (bool enabled)
    {
        std::vector<MenuItem> items { { 0, "Add Band", true } };

        for (const auto& add : BandMenu::addItems)
            items.push_back ({ add.id, add.text, enabled });

        return items;
    }
} // namespace

TEST_F (GraphInteraction, TheRightClickMenuOffersWhatFitsWhereItWasOpened)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f),
                makeBand (BandType::LowPass, BandMode::Static, 8000.0f),
                makeBand (BandType::Notch, BandMode::Dynamic, 3000.0f) },
              -1);

    const auto withBandItems = [] (std::vector<MenuItem> items, std::initializer_list<MenuItem> more) {
        items.push_back ({ 0, {}, true });
        items.insert (items.end(), more);
        return items;
    };

    // Every band offers its placement; a pass filter its slope as well.
    const MenuItem placement[] = { { 0, "Placement", true }, { 1201, "Stereo", true }, { 1202, "Left", true }, { 1203, "Right", true }, { 1204, "Mid", true }, { 1205, "Side", true } };
    const MenuItem slope[] = { { 0, "Slope", true }, { 1301, "12 dB/oct", true }, { 1302, "24 dB/oct", true }, { 1303, "36 dB/oct", true }, { 1304, "48 dB/oct", true } };

    const struct
    {
        int band;
        std::vector<MenuItem> expected;
    } cases[] = {
        { -1, addBandItems (true) },
        { 0, withBandItems (addBandItems (true), { { 1101, "Delete Band", true }, { 1102, "Set Static", false }, { 1103, "Set Dynamic", true }, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5] }) },
        { 1, withBandItems (addBandItems (true), { { 1101, "Delete Band", true }, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5], slope[0], slope[1], slope[2], slope[3], slope[4] }) },
        { 2, withBandItems (addBandItems (true), { { 1101, "Delete Band", true }, { 1102, "Set Static", true }, { 1103, "Set Dynamic", false }, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5] }) },
        { 5, addBandItems (true) }, // an inactive slot counts as empty space
    };

    for (const auto& c : cases)
    {
        auto items = itemsOf (graph().createBandMenu (c.band));

        // The iterator visits a submenu's own entry with id 0; it is the "Add Band" line.
        ASSERT_FALSE (items.empty());
        items.front().id = 0;
        EXPECT_EQ (items, c.expected) << "band " << c.band;
    }

    for (int i = 3; i < kNumBandSlots; ++i)
        processor.setBand (i, makeBand (BandType::Bell, BandMode::Static), false);

    auto full = itemsOf (graph().createBandMenu (-1));
    full.front().id = 0;
    EXPECT_EQ (full, addBandItems (false)) << "with ten bands nothing can be added";
}

TEST_F (GraphInteraction, ChoosingAnAddItemPlacesTheBandAtTheClickedPoint)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 3.0f) }, 0);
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

    EXPECT_EQ (tickedItems (1), (std::vector<int> { BandMenu::firstPlacement, BandMenu::firstSlope }));

    panel->handleBandMenuResult (BandMenu::firstPlacement + (int) BandPlacement::Side, anywhere, 1);
    EXPECT_EQ (processor.getBand (1).settings.placement, BandPlacement::Side);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");
    EXPECT_EQ (panel->getSelectedBand(), 1);

    panel->handleBandMenuResult (BandMenu::firstSlope + (int) PassSlope::db36, anywhere, 1);
    const auto band = processor.getBand (1).settings;
    EXPECT_EQ (band.slope, PassSlope::db36);
    EXPECT_EQ (band.placement, BandPlacement::Side) << "each item changes its own field only";
    EXPECT_EQ (band.frequency, 80.0f);
    EXPECT_EQ (tickedItems (1), (std::vector<int> { BandMenu::firstPlacement + 4, BandMenu::firstSlope + 2 }));

    processor.undo();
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
    panel->handleBandMenuResult (0, anywhere, 1);
    panel->handleBandMenuResult (BandMenu::deleteBand, anywhere, 7);
    EXPECT_EQ (undoSteps(), steps) << "dismissed, or a slot that is not active: nothing";

    panel->handleBandMenuResult (BandMenu::deleteBand, anywhere, 1);
    EXPECT_FALSE (processor.isBandActive (1));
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
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a menu was open";
}
