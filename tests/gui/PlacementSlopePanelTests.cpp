/*
 * Tests the band panel's placement and slope combo boxes through the full panel fixture and a real
 * processor. Choosing an item writes one band field as one undo step and a single begin, value,
 * end host gesture. The slope box is enabled only for pass filter types, and its tooltip says why.
 * A mono main bus disables the placement box and the placement menu while the band keeps its
 * stored placement. The boxes' place in keyboard traversal, their accessibility details and the
 * fit of their text at three display sizes are also checked.
 */
#include "HostView.h"
#include "PanelFixture.h"
#include "gui/BandMenu.h"
#include "gui/PlacementSlopeBoxes.h"

#include <algorithm>

namespace
{
    // Copies the processor's current layout, swaps the main input and output bus (index 0) to the
    // given channel set, and returns whether the processor accepted the new layout.
    bool setMainLayout (TalEqualizerAudioProcessor& processor, const juce::AudioChannelSet& channels)
    {
        auto layout = processor.getBusesLayout(); // the side-chain input stays as it is
        layout.inputBuses.getReference (0) = channels;
        layout.outputBuses.getReference (0) = channels;
        return processor.setBusesLayout (layout);
    }

    /** The band menu's "Placement" submenu item, or null. */
    const juce::PopupMenu::Item* findSubMenu (const juce::PopupMenu& menu, const juce::String& name)
    {
        // A MenuItemIterator built without its recursive flag walks only the top-level items. The
        // returned pointer refers to an item inside the menu, so it is only valid while that menu
        // lives.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == name)
                return &it.getItem();

        return nullptr;
    }
} // namespace

class PlacementSlopePanel : public PanelFixture
{
protected:
    // A dynamic_cast on a reference throws std::bad_cast if the control with this ID is not a
    // ComboBox, which ends the test instead of returning a null.
    juce::ComboBox& box (const juce::String& id) { return dynamic_cast<juce::ComboBox&> (control (id)); }
};

//==============================================================================
TEST_F (PlacementSlopePanel, EachBoxSetsItsFieldAsOneUndoStepAndOneHostGesture)
{
    struct Case
    {
        const char* boxId;
        int itemId; // the value's number plus one
        const char* parameterId;
        const char* undoName;
        std::function<void (BandSettings&)> expectedChange;
    };

    // Two items per box, each chosen so it differs from the high-pass band's starting value, which
    // the box shows as item 1. The selected band has index 1, and its parameters carry the prefix
    // band2.
    const Case cases[] {
        { "bandPlacement", 4, "band2Placement", "Band Placement", [] (BandSettings& b) { b.placement = BandPlacement::Mid; } },
        { "bandPlacement", 3, "band2Placement", "Band Placement", [] (BandSettings& b) { b.placement = BandPlacement::Right; } },
        { "bandSlope", 4, "band2Slope", "Band Slope", [] (BandSettings& b) { b.slope = PassSlope::db48; } },
        { "bandSlope", 2, "band2Slope", "Band Slope", [] (BandSettings& b) { b.slope = PassSlope::db24; } },
    };

    for (const auto& c : cases)
    {
        // A q of 0.9 and the 80 Hz frequency give the band fields that must stay fixed, so any
        // side effect of a box on a field other than its own shows up in the comparison below.
        auto highPass = makeBand (BandType::HighPass, BandMode::Static, 80.0f);
        highPass.q = 0.9f;
        // The second argument selects band 1; bands are reset on every pass, so each case starts
        // from the same settings and an empty undo history.
        setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 3.0f), highPass }, 1);
        ASSERT_FALSE (processor.getUndoManager().canUndo()) << "the bands were set without undo";

        auto& chosen = box (c.boxId);
        ASSERT_TRUE (chosen.isVisible() && chosen.isEnabled() && ! chosen.getBounds().isEmpty()) << c.boxId;

        // The parameter is looked up by ID, and the loop stops at a null before HostView is built
        // on it.
        auto* parameter = processor.findParameter (c.parameterId);
        ASSERT_NE (parameter, nullptr) << c.parameterId;
        // Attached before the box changes, so it sees the whole gesture; a second begin or value
        // would break the expected "begin value end".
        HostView host (*parameter);
        // With a synchronous notification the box's change handler has run, and written to the
        // processor, before the checks below.
        chosen.setSelectedId (c.itemId, juce::sendNotificationSync);

        auto expected = highPass;
        c.expectedChange (expected);
        EXPECT_EQ (processor.getBand (1).settings, expected) << c.boxId << " item " << c.itemId << ": only the chosen field moves";
        EXPECT_EQ (processor.getBand (0).settings, makeBand (BandType::Bell, BandMode::Static, 1000.0f, 3.0f)) << "the other band stays";
        EXPECT_EQ (host.events.joinIntoString (" "), "begin value end") << c.parameterId;
        EXPECT_EQ (processor.getUndoManager().getUndoDescription(), c.undoName);

        processor.undo();
        EXPECT_EQ (processor.getBand (1).settings, highPass) << c.boxId << ": one undo takes the whole choice back";
        EXPECT_FALSE (processor.getUndoManager().canUndo()) << c.boxId << ": the choice was one step";

        // The box is only brought back to the undone value when the panel is refreshed from the
        // processor; item 1 is the first value, the one the band started with.
        panel->refreshFromProcessor();
        EXPECT_EQ (chosen.getSelectedId(), 1) << c.boxId << ": the box follows the undo";
    }
}

TEST_F (PlacementSlopePanel, OnlyHighPassAndLowPassBandsOfferASlopeAndTheBoxesSayWhy)
{
    for (const auto type : kBandTypes)
    {
        // Pass filters are given 0 dB and the other types 2 dB, so each type is shown with a gain
        // it can use.
        auto band = makeBand (type, BandMode::Static, 500.0f, isPassFilterType (type) ? 0.0f : 2.0f);
        band.slope = PassSlope::db36; // kept by every type, heard only by the pass filters
        setBands ({ band }, 0);

        const auto name = getBandTypeName (type);
        auto& slope = box ("bandSlope");
        EXPECT_TRUE (slope.isVisible()) << name;
        EXPECT_EQ (slope.isEnabled(), isPassFilterType (type)) << name;
        // The tooltip is the slope text for the pass types and the no-slope text for every other
        // type, while the box stays visible.
        EXPECT_EQ (slope.getTooltip(), isPassFilterType (type) ? PlacementSlopeBoxes::slopeTip : PlacementSlopeBoxes::noSlopeTip) << name;
        // Even when the box is disabled it shows the stored 36 dB/oct, so switching back to a pass
        // filter reveals the slope the band kept.
        EXPECT_EQ (slope.getText(), "36 dB/oct") << name;
        EXPECT_TRUE (box ("bandPlacement").isEnabled()) << name << ": every type has a placement";
    }

    // With no band selected, neither box shows.
    setBands ({}, -1);
    EXPECT_FALSE (box ("bandPlacement").isVisible());
    EXPECT_FALSE (box ("bandSlope").isVisible());
}

TEST_F (PlacementSlopePanel, WithOneChannelThePlacementBoxAndMenuAreDisabledAndTheBandKeepsItsPlacement)
{
    auto mid = makeBand (BandType::Bell, BandMode::Static, 1000.0f, 4.0f);
    mid.placement = BandPlacement::Mid;
    setBands ({ mid }, 0);

    // Builds a fresh band menu on each call, so it reflects the processor's bus layout at that
    // moment; the menu outlives the read of the item's isEnabled flag.
    const auto placementMenuEnabled = [this] {
        const auto menu = panel->getGraph().createBandMenu (0);
        const auto* item = findSubMenu (menu, "Placement");
        return item != nullptr && item->isEnabled;
    };

    auto& placement = box ("bandPlacement");
    EXPECT_TRUE (placement.isEnabled());
    EXPECT_TRUE (placementMenuEnabled());

    // The host changes the layout while the editor is open: the next refresh follows it.
    ASSERT_TRUE (setMainLayout (processor, juce::AudioChannelSet::mono()));
    panel->refreshFromProcessor();
    // The refresh alone carries the layout change into the box; the band's stored Mid placement is
    // left untouched, as the next checks show.
    EXPECT_FALSE (placement.isEnabled());
    EXPECT_EQ (placement.getTooltip(), PlacementSlopeBoxes::monoPlacementTip);
    EXPECT_TRUE (placement.getTooltip().contains ("stereo input"));
    EXPECT_EQ (placement.getText(), "Mid") << "the box shows the placement the band keeps";
    EXPECT_EQ (processor.getBand (0).settings.placement, BandPlacement::Mid);
    EXPECT_FALSE (placementMenuEnabled());
    EXPECT_FALSE (panel->getGraph().readScene().drawsPlacementCurves()) << "one channel: one curve, as heard";

    // Going back to stereo must re-enable the box and menu and restore the normal placement
    // tooltip, so the mono state is not sticky.
    ASSERT_TRUE (setMainLayout (processor, juce::AudioChannelSet::stereo()));
    panel->refreshFromProcessor();
    EXPECT_TRUE (placement.isEnabled());
    EXPECT_EQ (placement.getTooltip(), PlacementSlopeBoxes::placementTip);
    EXPECT_TRUE (placementMenuEnabled());
    EXPECT_TRUE (panel->getGraph().readScene().drawsPlacementCurves());
}

TEST_F (PlacementSlopePanel, TheBoxesAreReachedByTheKeysBesideTheTypeAndModeAndFitTheirText)
{
    setBands ({ makeBand (BandType::LowPass, BandMode::Static, 8000.0f) }, 0);
    // The panel is put on the desktop for this test and is taken off again at its end.
    panel->addToDesktop (0);

    // Walking the band panel with the keys: the type grid and the mode pair, then placement and slope.
    auto& editor = panel->getBandEditor();
    // The editor's own focus traverser gives the order the keys would walk, from which the
    // positions of the controls below are read.
    const auto order = editor.createKeyboardFocusTraverser()->getAllComponents (&editor);

    // Returns -1 for an ID that is absent. A missing control would then pass any "less than" check
    // on its own, which is why the placement box's presence is checked explicitly and the slope's
    // follows from placement + 1.
    const auto indexOf = [&order] (const juce::String& id) {
        const auto found = std::find_if (order.begin(), order.end(), [&id] (juce::Component* c) { return c->getComponentID() == id; });
        return found == order.end() ? -1 : (int) (found - order.begin());
    };

    EXPECT_LT (indexOf ("Notch"), indexOf ("bandStatic"));
    EXPECT_LT (indexOf ("Low-pass"), indexOf ("bandStatic"));
    EXPECT_GE (indexOf ("bandPlacement"), 0);
    EXPECT_LT (indexOf ("bandStatic"), indexOf ("bandPlacement"));
    EXPECT_EQ (indexOf ("bandPlacement") + 1, indexOf ("bandSlope"));
    EXPECT_LT (indexOf ("bandSlope"), indexOf ("listenBand"));

    // The value string is read through the accessibility value interface, which is what a screen
    // reader would announce for this box.
    auto* handler = box ("bandSlope").getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getTitle(), "Slope");
    EXPECT_EQ ((int) handler->getRole(), (int) juce::AccessibilityRole::comboBox);
    ASSERT_NE (handler->getValueInterface(), nullptr);
    EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "12 dB/oct");
    EXPECT_EQ (handler->getHelp(), PlacementSlopeBoxes::slopeTip);
    EXPECT_EQ (box ("bandPlacement").getAccessibilityHandler()->getTitle(), "Placement");

    // At every display size the longest text fits its box without being squeezed.
    for (const auto scale : { 0.5f, 1.0f, 1.5f })
    {
        panel->setSize (juce::roundToInt (scale * 1158.0f), juce::roundToInt (scale * 658.0f));
        auto& slope = box ("bandSlope");
        // Item 4 is 48 dB/oct, the longest slope text, and it is selected without notification so
        // the band is not changed.
        slope.setSelectedId (4, juce::dontSendNotification);
        const auto font = slope.getLookAndFeel().getComboBoxFont (slope);
        // Child 0 of a JUCE ComboBox is the label that draws its text; its width is the room the
        // text really gets.
        auto* label = dynamic_cast<juce::Label*> (slope.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        EXPECT_GE (font.getHeight(), 9.0f) << scale;
        EXPECT_LE (font.getStringWidthFloat ("48 dB/oct"), (float) label->getWidth()) << "at " << scale;
        // The slope box's bounds are relative to the editor, so the editor's position is added
        // before testing them against the layout's mode section, which is in panel coordinates.
        EXPECT_TRUE (panel->getLayout().modeSection.contains (slope.getBounds().toFloat() + editor.getPosition().toFloat())) << scale;
    }

    panel->removeFromDesktop();
}
