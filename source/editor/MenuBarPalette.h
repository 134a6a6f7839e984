#pragma once

#include "gui/PanelPalette.h"

/** Every colour of the menu bar, its buttons, its pop-up menus and the preset dialogs, named by the
    surface and state it paints. The menu bar does not follow "power", so there are no pairs here.
*/
struct MenuBarPalette
{
    juce::Colour barBackground { 0xff0a0b0c };

    //==============================================================================
    // The text pills (Preset, Save) and the icon buttons (Undo, Redo, Settings).
    juce::Colour buttonText { 0xffdce6f0 };
    juce::Colour pillFill { 0xff181e24 };
    juce::Colour highlightedPillFill { 0xff30363b };
    juce::Colour pressedPillFill { 0xff3b4045 };
    juce::Colour pillOutline { 0xff384452 };

    juce::Colour iconGround { juce::Colours::white.withAlpha ((juce::uint8) 40) };
    juce::Colour pressedIconGround { juce::Colours::white.withAlpha ((juce::uint8) 60) };
    juce::Colour hoverRim { juce::Colour (0x8296af).withAlpha ((juce::uint8) 82) };
    juce::Colour pressedHoverRim { juce::Colour (0x8296af).withAlpha ((juce::uint8) 120) };
    juce::Colour arrowTileRim { juce::Colour (0x445260).withAlpha (0.54f) };
    juce::Colour highlightedArrowTileRim { juce::Colour (0x445260).withAlpha (0.78f) };
    juce::Colour arrowTileTopLine { juce::Colours::white }; // drawn at a small opacity
    juce::Colour arrowShadow { juce::Colours::black };      // drawn at a small opacity

    // The lit one of the A/B pair takes the panel's lit button colours: a toggled control looks
    // one way throughout the editor.
    juce::Colour litPillFill { PanelPalette().button.fill.lit };
    juce::Colour highlightedLitPillFill { litPillFill.brighter (0.2f) };
    juce::Colour litPillOutline { PanelPalette().button.outline.lit };
    juce::Colour litButtonText { PanelPalette().button.mark.lit };

    juce::Colour pillFillFor (bool highlighted, bool down) const noexcept
    {
        return down ? pressedPillFill : (highlighted ? highlightedPillFill : pillFill);
    }

    juce::Colour pillFillFor (bool highlighted, bool down, bool lit) const noexcept
    {
        if (! lit)
            return pillFillFor (highlighted, down);

        return (highlighted || down) ? highlightedLitPillFill : litPillFill;
    }

    //==============================================================================
    // The display-size and preset menus.
    PopupMenuColours popupMenu;
    juce::Colour sectionHeader { 0xffffffff };
    juce::Colour checkBox { juce::Colours::white.withAlpha ((juce::uint8) 20) };
    juce::Colour tickedCheckBox { juce::Colours::white.withAlpha ((juce::uint8) 52) };
    juce::Colour checkBoxOutline { juce::Colour (0xb4c2d4).withAlpha ((juce::uint8) 180) };
    juce::Colour tickedCheckBoxOutline { juce::Colour (0xb4c2d4).withAlpha ((juce::uint8) 220) };
    juce::Colour checkTick { 0xf0f5faff };

    //==============================================================================
    // The preset dialogs and message boxes.
    GradientColours dialog { juce::Colour (0xff131415), juce::Colour (0xff0e0f10) };
    juce::Colour dialogOutline { 0xffd2e1eb };
    juce::Colour dialogBackground { 0xff12161b };
    juce::Colour dialogText { 0xdcd2e1eb };
    juce::Colour textFieldBackground { 0xff161c22 };
    juce::Colour textFieldText { 0xffeff5ff };
    juce::Colour textFieldHighlightedText { 0xffffffff };
    juce::Colour textFieldOutline { 0xff384452 };
    juce::Colour textFieldFocusedOutline { 0xff4eff24 };
    juce::Colour dialogButton { 0xff1c232b };
    juce::Colour dialogButtonOn { 0xff26303a };
    juce::Colour dialogButtonText { textFieldText };
    juce::Colour placedDialogButton { 0xff27374d };
};

/** The palette the menu bar and everything it opens draw with. */
inline const MenuBarPalette& getMenuBarPalette()
{
    static const MenuBarPalette palette;
    return palette;
}
