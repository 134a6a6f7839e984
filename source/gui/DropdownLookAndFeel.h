#pragma once

#include "PanelAppearance.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The graph's right-click menu and its submenus, a dark, square-cornered list sized from the panel;
    and the band panel's drop-down boxes, whose lists are the same menus.
*/
class DropdownLookAndFeel : public juce::LookAndFeel_V4
{
public:
    explicit DropdownLookAndFeel (const PanelAppearance&);

    /** How far an item's text starts inside its highlight, in pixels at every size: as far as in
        the menu bar's menus, and clear of a tick.
    */
    static constexpr int textInset = 12;

    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    /** The arrow's share of a box: its right 16 %. */
    static float chevronWidth (float boxWidth) noexcept;

    const PanelAppearance& appearance;
};
