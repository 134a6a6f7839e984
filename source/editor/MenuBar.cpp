/*
 * Builds the editor's top strip of buttons and connects each click to the shared
 * PresettableProcessor. The constructor sets texts, icons, focus order and click handlers. It then
 * calls the three update methods once and starts a 125 ms timer that repeats them, so the buttons
 * follow changes made anywhere. Click handlers also call those updates at once, without waiting
 * for the next tick. resized() takes every button's bounds and icon size from
 * MenuBarLayout::compute and sizes the pop-up menus from the bar's height. The settings button
 * shows only after showSettingsButton() or once a scale callback is set.
 */
#include "MenuBar.h"

#include "SettingsGearIcon.h"
#include "gui/ReadableText.h"
#include "state/PresettableProcessor.h"

MenuBar::MenuBar (PresettableProcessor& p, const EditorConfig& config, const juce::File& settingsBaseFolder)
    : processor (p)
{
    undoButton.iconKind = IconButton::IconKind::undoArrow;
    undoButton.showHoverBackground = false;
    redoButton.iconKind = IconButton::IconKind::redoArrow;
    redoButton.showHoverBackground = false;

    presetButton.setText (juce::String::fromUTF8 ("Presets  \xe2\x96\xbe"));
    // updatePresetButtonText appends this suffix after whatever name it shows, so the suffix
    // survives every rename of the button.
    presetButton.keptEnding = juce::String::fromUTF8 ("  \xe2\x96\xbe");
    saveButton.setText ("Save");
    saveButton.setTooltip ("Save as a user preset");
    settingsButton.setTooltip ("Display size");

    // Uses a drawable gear when one can be created, and otherwise falls back to the button's
    // built-in gear icon.
    if (auto gear = createSettingsGearIcon())
        settingsButton.setIcon (std::move (gear));
    else
        settingsButton.iconKind = IconButton::IconKind::gear;

    for (auto* button : { &slotAButton, &slotBButton })
    {
        // Each pill shows its own component name, "A" or "B", as its text.
        button->setText (button->getName());
        button->setToggleable (true);
    }

    slotAButton.setTitle ("Slot A");
    slotBButton.setTitle ("Slot B");
    slotAButton.setDescription ("A/B compare: the settings held in slot A");
    slotBButton.setDescription ("A/B compare: the settings held in slot B");
    copyButton.setDescription ("A/B compare: copies the settings playing now into the other slot");

    // Left to right, as the bar reads; by position alone JUCE goes by top edges, gear first.
    int focusOrder = 0;

    // The order of this list is the keyboard focus order, numbered 1 to 8 from undo to settings.
    for (auto* button : { &undoButton, &redoButton, &slotAButton, &slotBButton, &copyButton, &presetButton, &saveButton, &settingsButton })
    {
        addAndMakeVisible (*button);
        button->setExplicitFocusOrder (++focusOrder);
    }

    // addAndMakeVisible above showed it too, but the settings button stays hidden until
    // showSettingsButton or setOnGuiScalePresetChanged asks for it.
    settingsButton.setVisible (false);

    // The note lies over the preset button, so it must let clicks through to that button.
    savedNote.setInterceptsMouseClicks (false, false);
    savedNote.setJustificationType (juce::Justification::centred);
    savedNote.setColour (juce::Label::backgroundColourId, getMenuBarPalette().litPillFill);
    savedNote.setColour (juce::Label::outlineColourId, getMenuBarPalette().litPillOutline);
    savedNote.setColour (juce::Label::textColourId, getMenuBarPalette().litButtonText);
    // Added hidden; showSavedNote brings it up.
    addChildComponent (savedNote);

    undoButton.onClick = [this] { processor.undo(); };
    redoButton.onClick = [this] { processor.redo(); };
    presetButton.onClick = [this] { showPresetMenu(); };
    saveButton.onClick = [this] { showSavePresetDialog(); };
    settingsButton.onClick = [this] { showDisplaySizeMenu(); };

    for (auto slot : { CompareSlot::a, CompareSlot::b })
    {
        getSlotButton (slot).onClick = [this, slot] {
            // Clicking the slot that already plays leaves the processor alone; the buttons are
            // still refreshed below.
            if (processor.getActiveCompareSlot() != slot)
                processor.switchCompareSlot();

            // Refreshing here makes the click show at once instead of at the next timer tick, up
            // to 125 ms later.
            updateCompareButtons();
            updatePresetButtonText();
            updateUndoRedoButtons();
        };
    }

    copyButton.onClick = [this] {
        processor.copyToOtherCompareSlot();
        // Only undo and redo are refreshed here; the copy changes no slot letters.
        updateUndoRedoButtons();
    };

    settingsStore.setBaseFolder (settingsBaseFolder);
    settingsStore.configure (config);
    // Read only after the store is configured, because the default comes from the store.
    guiScalePreset = getDefaultGuiScalePreset();

    updatePresetButtonText();
    updateUndoRedoButtons();
    updateCompareButtons();
    startTimer (125);
}

MenuBar::~MenuBar()
{
    // Stops polling before the members that the callback touches are destroyed.
    stopTimer();
}

//==============================================================================
void MenuBar::showSettingsButton()
{
    settingsButtonWanted = true;
    settingsButton.setVisible (true);
    resized();
    repaint();
}

MenuBar::GuiScalePreset MenuBar::getDefaultGuiScalePreset()
{
    // If the store is not ready, the key "100" is used.
    return getGuiScalePresetForKeyText (settingsStore.isReady() ? settingsStore.getDefaultPresetKey() : "100");
}

void MenuBar::setOnGuiScalePresetChanged (std::function<void (GuiScalePreset)> callback)
{
    onGuiScalePresetChanged = std::move (callback);
    updateSettingsButtonVisibility();
}

void MenuBar::updateSettingsButtonVisibility()
{
    // Visible if either the editor asked for the button or someone listens for scale changes.
    settingsButton.setVisible (settingsButtonWanted || onGuiScalePresetChanged != nullptr);
}

//==============================================================================
void MenuBar::updatePresetButtonText()
{
    // For example, "  Warm Bass " becomes "Warm Bass".
    auto name = processor.getCurrentPresetDisplayName().trim();

    // A blank name, or the record's own placeholder, reads as the menu's title.
    if (name.isEmpty() || name == "Preset")
        name = "Presets";

    // The button gets the name plus the kept suffix; the tooltip below gets the name alone.
    presetButton.setText (name + presetButton.keptEnding);

    // A long name is shortened in the button; the whole of it shows on hovering.
    presetButton.setTooltip (name);
}

void MenuBar::updateUndoRedoButtons()
{
    undoButton.setEnabled (processor.canUndo());
    redoButton.setEnabled (processor.canRedo());

    // The step's name tells what a click would take back or bring back.
    undoButton.setTooltip (("Undo " + processor.getUndoDescription()).trimEnd());
    // trimEnd drops the trailing space when the description is empty, so the tooltip reads just
    // "Undo" or "Redo".
    redoButton.setTooltip (("Redo " + processor.getRedoDescription()).trimEnd());
}

void MenuBar::updateCompareButtons()
{
    const auto active = processor.getActiveCompareSlot();
    const auto other = otherCompareSlot (active);

    // Each call below repaints or announces only what changed, so the idle bar stays still.
    for (auto slot : { CompareSlot::a, CompareSlot::b })
    {
        auto& button = getSlotButton (slot);
        button.setToggleState (slot == active, juce::dontSendNotification);
        button.setTooltip (slot == active ? getCompareSlotLetter (slot) + " plays now" : CompareSlots::getSwitchName (slot));
    }

    // For example, with B active the copy pill reads "B > A".
    copyButton.setText (getCompareSlotLetter (active) + " > " + getCompareSlotLetter (other));
    copyButton.setTitle (CompareSlots::getCopyName (active));
    copyButton.setTooltip (CompareSlots::getCopyName (active));
}

void MenuBar::timerCallback()
{
    // Polls all three, because the processor sends no change notices to the bar.
    updatePresetButtonText();
    updateUndoRedoButtons();
    updateCompareButtons();
}

//==============================================================================
void MenuBar::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void MenuBar::resized()
{
    // The layout is recomputed on every resize, since every rectangle scales with the bar's width
    // and height.
    layout = MenuBarLayout::compute (getWidth(), getHeight());
    // Keeps menu row and font sizes in step with the bar, so a larger window opens larger menus.
    menuLookAndFeel.setSizesFromBarHeight ((float) getHeight());

    undoButton.setBounds (layout.undo);
    redoButton.setBounds (layout.redo);
    presetButton.setBounds (layout.preset);
    saveButton.setBounds (layout.save);
    settingsButton.setBounds (layout.settings);
    slotAButton.setBounds (layout.slotA);
    slotBButton.setBounds (layout.slotB);
    copyButton.setBounds (layout.copy);
    // The saved note takes the preset button's exact rectangle, covering it while shown.
    savedNote.setBounds (layout.preset);
    // For example, a 40 px bar gives a 12 px font.
    savedNote.setFont (ReadableText::font (0.3f * (float) getHeight()));

    for (auto* button : { &undoButton, &redoButton })
    {
        button->hasFixedIconSize = true;
        // The icon sizes depend on the bar height, so they are reapplied on each resize and then
        // repainted.
        button->fixedIconWidth = button->fixedIconHeight = layout.undoRedoIconSide;
        button->repaint();
    }

    settingsButton.hasFixedIconSize = true;
    settingsButton.fixedIconWidth = settingsButton.fixedIconHeight = layout.settingsIconSide;
    settingsButton.repaint();
}
