#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the pop-up menus opened from the menu bar; its sizes follow the bar's height. */
class MenuBarLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MenuBarLookAndFeel() = default;

    void setSizesFromBarHeight (float barHeight);

    float getPopupFontHeight() const noexcept { return popupFontHeight; }
    float getSectionHeaderFontHeight() const noexcept { return sectionHeaderFontHeight; }
    int getItemHeight() const noexcept { return itemHeight; }

    //==============================================================================
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    /** The widest a menu item gets; a longer text is elided in its middle. */
    int maxItemWidth() const noexcept { return juce::roundToInt (20.0f * popupFontHeight); }

    /** The item that carries a check box instead of a bold label. */
    static bool isMakeDefaultItem (const juce::String& text);

private:
    void drawCheckBox (juce::Graphics&, juce::Rectangle<int> itemArea, juce::Rectangle<int> textArea, bool isTicked);

    float popupFontHeight = 14.0f;
    float sectionHeaderFontHeight = 13.0f;
    int itemHeight = 30;
};
