/*
 * Drives the editor panel through PanelFixture with simulated mouse clicks, drags and key presses,
 * then checks the processor's band settings, its undo history and which panel controls are shown
 * or enabled. Edits go through the panel into the processor, and the panel only picks up processor
 * changes when refreshFromProcessor runs; settle runs it many times so timed slides such as the
 * dynamic column finish before visibility is checked. The tests cover grouping a knob drag into
 * one undo step, keeping a held knob away from refreshes, type and mode rules, deleting and
 * reselecting, keyboard deletion, adding bands up to ten slots, and losing the selection when a
 * band vanishes.
 */
#include "PanelFixture.h"

#include <cmath>

namespace
{
    // Compares only these six fields, so placement and slope are not checked here; floats match
    // within the few-ULP tolerance of EXPECT_FLOAT_EQ.
    void expectSameBand (const BandSettings& actual, const BandSettings& expected)
    {
        EXPECT_EQ (actual.active, expected.active);
        EXPECT_EQ (actual.type, expected.type);
        EXPECT_EQ (actual.mode, expected.mode);
        EXPECT_FLOAT_EQ (actual.frequency, expected.frequency);
        EXPECT_FLOAT_EQ (actual.gain, expected.gain);
        EXPECT_FLOAT_EQ (actual.q, expected.q);
    }

    // Sixty refreshes bring the dynamic reveal from 0 to 1.0, as the tests below assert after
    // calling this.
    void settle (TalEqualizerGUI& panel, int ticks = 60)
    {
        for (int i = 0; i < ticks; ++i)
            panel.refreshFromProcessor();
    }
} // namespace

//==============================================================================
TEST_F (PanelFixture, KnobDragIsOneEditBandStepThatUndoRestores)
{
    // The second argument of setBands is the slot to select, -1 for none.
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 2.0f) }, 0);
    // An empty history is needed so that canUndo being false after one undo proves the drag filed
    // one step.
    ASSERT_FALSE (processor.canUndo());
    const auto before = processor.getBand (0).settings;

    auto& gain = knob (gainKnob);
    // Local coordinates inside the knob, where the press lands.
    const juce::Point<float> start { 30.0f, 40.0f };
    Mouse::press (gain, start);

    // Twelve moves of 5 px each reach 60 px above the start, each changing the value, yet all of
    // them together must make one undo step.
    for (int step = 1; step <= 12; ++step)
        Mouse::drag (gain, start, start.translated (0.0f, -5.0f * (float) step));

    // Released at the last drag position, so the release adds no further change.
    Mouse::release (gain, start, start.translated (0.0f, -60.0f));

    // Dragging upward raises the gain by more than 1 dB from 2 dB.
    EXPECT_GT (processor.getBand (0).settings.gain, before.gain + 1.0f);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");

    processor.undo();

    expectSameBand (processor.getBand (0).settings, before);
    EXPECT_FALSE (processor.canUndo()) << "the drag filed more than one step";
}

// The mouse stays down through the refresh, as when the host moves a band during a drag.
TEST_F (PanelFixture, RefreshLeavesAKnobBeingDraggedAlone)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 2.0f) }, 0);

    auto& gain = knob (gainKnob);
    const juce::Point<float> start { 30.0f, 40.0f };
    Mouse::press (gain, start);
    Mouse::drag (gain, start, start.translated (0.0f, -30.0f));
    const auto draggedGain = gain.getValue();

    // The host moves the band while the user still holds the knob.
    auto moved = processor.getBand (0).settings;
    moved.gain = -9.0f;
    moved.frequency = 250.0f;
    // The change goes straight to the processor, not through the panel, as a host change would.
    processor.setBand (0, moved, false);
    panel->refreshFromProcessor();

    // Not only the held gain knob but also the frequency knob keeps its old value while the drag
    // lasts.
    EXPECT_DOUBLE_EQ (gain.getValue(), draggedGain);
    EXPECT_NEAR (knob (frequencyKnob).getValue(), 1000.0, 0.01);

    Mouse::release (gain, start, start.translated (0.0f, -30.0f));
    panel->refreshFromProcessor();

    // After release the next refresh brings in both of the host's values.
    EXPECT_NEAR (gain.getValue(), -9.0, 0.01);
    EXPECT_NEAR (knob (frequencyKnob).getValue(), 250.0, 0.01);
}

// Placement and slope have no control on the panel, so an edit that rebuilt the band from the
// shown fields would drop them.
TEST_F (PanelFixture, KnobsAndTypeButtonsKeepTheFieldsThePanelDoesNotShow)
{
    auto band = makeBand (BandType::HighPass, BandMode::Static, 120.0f);
    band.placement = BandPlacement::Mid;
    band.slope = PassSlope::db48;
    setBands ({ band }, 0);
    settle (*panel);

    // Synchronous notification makes the knob's change reach the processor before the next click.
    knob (frequencyKnob).setValue (300.0, juce::sendNotificationSync);
    Mouse::click (typeButton (BandType::LowPass));

    const auto edited = processor.getBand (0).settings;
    EXPECT_FLOAT_EQ (edited.frequency, 300.0f);
    EXPECT_EQ (edited.type, BandType::LowPass);
    EXPECT_EQ (edited.placement, BandPlacement::Mid);
    EXPECT_EQ (edited.slope, PassSlope::db48);
}

TEST_F (PanelFixture, HighPassMakesADynamicBellAStaticBandWithoutGain)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic, 800.0f, 6.0f) }, 0);
    settle (*panel);
    // Asserted so that the hiding checked later comes from the type change and not from an
    // unfinished slide.
    ASSERT_EQ (panel->panelLayoutMode(), PanelLayoutMode::dynamicBand);
    ASSERT_FLOAT_EQ (panel->getDynamicReveal(), 1.0f);

    Mouse::click (typeButton (BandType::HighPass));

    const auto band = processor.getBand (0).settings;
    EXPECT_EQ (band.type, BandType::HighPass);
    EXPECT_EQ (band.mode, BandMode::Static);
    // The switch to High-pass also forces Static and zero gain, all as one "Edit Band" step.
    EXPECT_FLOAT_EQ (band.gain, 0.0f);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");
    EXPECT_EQ (panel->typeSectionTitle(), "Type: High-pass");

    // Lets the dynamic column slide shut before its knobs are checked.
    settle (*panel);

    EXPECT_FALSE (knob (gainKnob).isVisible());

    // kKnobs supplies each knob's name so a failure says which one stayed visible.
    for (auto id : { thresholdKnob, rangeKnob, attackKnob, releaseKnob })
        EXPECT_FALSE (knob (id).isVisible()) << kKnobs[id]->name;

    EXPECT_FALSE (button ("bandDynamic").isEnabled());

    // Asking for Dynamic anyway changes nothing.
    panel->setBandMode (BandMode::Dynamic);
    // A pass filter refuses Dynamic even when asked directly, not just through the disabled
    // button.
    EXPECT_EQ (processor.getBand (0).settings.mode, BandMode::Static);
}

TEST_F (PanelFixture, ModeButtonsSwitchTheSelectedBandAndSlideTheDynamicColumn)
{
    // One Static bell, selected, with the dynamic column closed.
    setBands ({ makeBand (BandType::Bell, BandMode::Static) }, 0);

    Mouse::click (button ("bandDynamic"));
    EXPECT_EQ (processor.getBand (0).settings.mode, BandMode::Dynamic);

    panel->refreshFromProcessor();
    // After a single refresh the column has moved only its first step, 0.22 of the way.
    const auto firstStep = panel->getDynamicReveal();
    EXPECT_NEAR (firstStep, 0.22f, 1.0e-6f);

    settle (*panel);
    EXPECT_FLOAT_EQ (panel->getDynamicReveal(), 1.0f);
    EXPECT_TRUE (knob (releaseKnob).isVisible() && knob (releaseKnob).isEnabled());

    // Clicking the button that is already on turns it off for a moment and changes nothing.
    Mouse::click (button ("bandDynamic"));
    // The second click leaves the mode as it was rather than switching back to Static.
    EXPECT_EQ (processor.getBand (0).settings.mode, BandMode::Dynamic);
    panel->refreshFromProcessor();
    // The refresh turns the button back on to match the processor.
    EXPECT_TRUE (button ("bandDynamic").getToggleState());
}

//==============================================================================
TEST_F (PanelFixture, DeletingTheSelectedBandSelectsTheNearestLowerOneFirst)
{
    // Only slots 3, 5 and 7 hold active bells; the default band counts as inactive, so deleting
    // slot 5 has a lower (3) and a higher (7) neighbour, and the lower one wins.
    const auto bell = makeBand (BandType::Bell, BandMode::Static);
    setBands ({ kDefaultBand, kDefaultBand, kDefaultBand, bell, kDefaultBand, bell, kDefaultBand, bell }, 5);

    Mouse::click (button ("deleteBand"));

    EXPECT_FALSE (processor.isBandActive (5));
    EXPECT_EQ (panel->getSelectedBand(), 3);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Delete Band");

    // An index outside the slots changes nothing.
    panel->deleteBandAndReselect (10);
    // Slots 3 and 7 stay active, so the out-of-range delete removed nothing.
    EXPECT_EQ (processor.getNumActiveBands(), 2);
    EXPECT_EQ (panel->getSelectedBand(), 3);
}

TEST_F (PanelFixture, DeletingTheOnlyBandLeavesTheEmptyState)
{
    // Deleting the one active band leaves no slot to fall back to.
    setBands ({ makeBand (BandType::Bell, BandMode::Static) }, 0);

    Mouse::click (button ("deleteBand"));

    EXPECT_EQ (panel->getSelectedBand(), -1);
    EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::noBand);
    // The empty state box gets a non-empty area only in the noBand layout.
    EXPECT_FALSE (panel->getLayout().emptyStateBox.isEmpty());
    EXPECT_FALSE (button ("deleteBand").isEnabled());
    EXPECT_FALSE (typeButton (BandType::Bell).isVisible());
    EXPECT_FALSE (knob (frequencyKnob).isVisible());
    EXPECT_EQ (panel->typeSectionTitle(), "Type");
}

TEST_F (PanelFixture, DeleteAndBackspaceDeleteOnlyWithoutModifiers)
{
    // The key, its modifiers, and whether the panel must consume it and delete the band.
    struct KeyCase
    {
        int keyCode;
        int modifiers;
        bool handled;
    };

    // Only a bare Delete or Backspace deletes; any of Shift, Ctrl or Alt, or another key, leaves
    // the band and returns false.
    const KeyCase cases[] {
        { juce::KeyPress::deleteKey, 0, true },
        { juce::KeyPress::backspaceKey, 0, true },
        { juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, false },
        { juce::KeyPress::deleteKey, juce::ModifierKeys::ctrlModifier, false },
        { juce::KeyPress::backspaceKey, juce::ModifierKeys::altModifier, false },
        { 'a', 0, false },
    };

    for (const auto& keyCase : cases)
    {
        // Reset for every case: slot 1 selected, so a deletion falls back to slot 0.
        setBands ({ makeBand (BandType::Bell, BandMode::Static), makeBand (BandType::Notch, BandMode::Static) }, 1);
        // The text character is 0, so only the key code and modifiers decide the result.
        const juce::KeyPress key (keyCase.keyCode, juce::ModifierKeys (keyCase.modifiers), 0);

        EXPECT_EQ (panel->keyPressed (key), keyCase.handled) << key.getTextDescription();
        EXPECT_EQ (processor.isBandActive (1), ! keyCase.handled) << key.getTextDescription();
        // A handled key removes slot 1 and moves the selection down to 0; an unhandled one keeps
        // slot 1 selected.
        EXPECT_EQ (panel->getSelectedBand(), keyCase.handled ? 0 : 1) << key.getTextDescription();
    }

    // With nothing selected the key is still consumed, and nothing is deleted.
    setBands ({ makeBand (BandType::Bell, BandMode::Static) }, -1);
    // Consumed with no selection, yet the active slot 0 survives.
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (processor.isBandActive (0));
}

//==============================================================================
TEST_F (PanelFixture, AddBandWithDefaultModeDynamicMakesADynamicBellAt1kHz)
{
    // With one band at 100 Hz, the widest free stretch runs from 100 Hz to 20 kHz, whose geometric
    // middle is sqrt(2,000,000), about 1414.2 Hz.
    setBands ({ makeBand (BandType::LowShelf, BandMode::Static, 100.0f) }, 0);

    // The default mode lives in the processor and files its own undo step.
    Mouse::click (button ("defaultDynamic"));
    EXPECT_TRUE (processor.isDefaultModeDynamic());
    EXPECT_TRUE (button ("defaultDynamic").getToggleState());
    EXPECT_FALSE (button ("defaultStatic").getToggleState());
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Default New Band Mode");

    Mouse::click (button ("addBand"));

    // The new band takes slot 1, the first free one, and becomes selected.
    ASSERT_EQ (panel->getSelectedBand(), 1);
    const auto band = processor.getBand (1).settings;
    EXPECT_EQ (band.type, BandType::Bell);
    EXPECT_EQ (band.mode, BandMode::Dynamic);
    EXPECT_NEAR (band.frequency, std::sqrt (100.0f * 20000.0f), 0.05f) << "the middle of the widest free stretch";
    EXPECT_NEAR (band.gain, 0.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (band.q, 1.0f);
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Add Band");

    settle (*panel);
    EXPECT_FLOAT_EQ (panel->getDynamicReveal(), 1.0f);
    EXPECT_TRUE (knob (thresholdKnob).isVisible());

    // Switching back clears the stored default.
    Mouse::click (button ("defaultStatic"));
    EXPECT_FALSE (processor.isDefaultModeDynamic());
}

TEST_F (PanelFixture, TenActiveBandsDisableAddBand)
{
    const auto bell = makeBand (BandType::Bell, BandMode::Static);
    // Nine bells fill slots 0 to 8, leaving one free slot.
    setBands ({ bell, bell, bell, bell, bell, bell, bell, bell, bell }, 4);
    EXPECT_TRUE (button ("addBand").isEnabled());

    // The tenth band fills slot 9, after which Add Band is disabled.
    Mouse::click (button ("addBand"));
    EXPECT_EQ (panel->getSelectedBand(), 9);
    EXPECT_FALSE (button ("addBand").isEnabled());

    // An add that gets through anyway is refused and leaves the selection.
    const auto mapping = panel->getGraph().getMapping();
    // addBandAt takes a point in graph coordinates and returns -1 when no slot is free.
    EXPECT_EQ (panel->addBandAt ({ mapping.frequencyToX (500.0f), mapping.gainToY (3.0f) }, BandType::Bell), -1);
    EXPECT_EQ (panel->getSelectedBand(), 9);
    // The refused add files nothing: the last step is still the click's "Add Band", and undoing it
    // leaves nine bands.
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Add Band");
    processor.undo();
    EXPECT_EQ (processor.getNumActiveBands(), 9);
}

TEST_F (PanelFixture, AddingAPassFilterAtAPointGivesItNoGainAndStaticMode)
{
    // No bands and no selection, with Dynamic as the default for new bands.
    setBands ({}, -1);
    panel->setDefaultMode (BandMode::Dynamic);

    const auto mapping = panel->getGraph().getMapping();
    // The point asks for 9 dB, which a low-pass band cannot take.
    const auto index = panel->addBandAt ({ mapping.frequencyToX (120.0f), mapping.gainToY (9.0f) }, BandType::LowPass);

    // Slot 0 is the first free slot.
    ASSERT_EQ (index, 0);
    const auto band = processor.getBand (0).settings;
    // The frequency comes from the point's x, while gain and mode are forced to 0 dB and Static
    // despite the point and the Dynamic default.
    EXPECT_NEAR (band.frequency, 120.0f, 0.01f);
    EXPECT_FLOAT_EQ (band.gain, 0.0f);
    EXPECT_EQ (band.mode, BandMode::Static);
}

TEST_F (PanelFixture, SelectionOfABandThatVanishesLastsOneTick)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static), makeBand (BandType::Notch, BandMode::Static) }, 1);

    // Writing the default band into slot 1 makes it inactive, as a host switching it off would.
    processor.setBand (1, kDefaultBand, false);
    panel->refreshFromProcessor();

    // A single refresh drops the selection and moves the layout to noBand.
    EXPECT_EQ (panel->getSelectedBand(), -1);
    EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::noBand);

    // Selecting an inactive slot is refused, and the selection stays at -1.
    panel->selectBand (7);
    EXPECT_EQ (panel->getSelectedBand(), -1);
}
