/*
 * Draws the pop-up menus opened from the menu bar: a gradient background with two rims, items with
 * highlight, bold ticked text and elided names, a check box for the "Make Default" item, and
 * upper-case section headers. MenuBar::resized calls setSizesFromBarHeight, which sets the font
 * and row sizes that the drawing and item-sizing methods read afterwards.
 */
#include "MenuBarLookAndFeel.h"

#include "ElidedText.h"
#include "MenuBarPalette.h"
#include "gui/ReadableText.h"

#include <cmath>

void MenuBarLookAndFeel::setSizesFromBarHeight (float barHeight)
{
    // For example, a 40 px bar gives a 11.2 font, a 12.8 header font and a base row of
    // lround(13.2) = 13, which menuRowHeight may enlarge to fit the text.
    popupFontHeight = barHeight * 0.28f;
    sectionHeaderFontHeight = barHeight * 0.32f;
    itemHeight = ReadableText::menuRowHeight ((int) std::lround (barHeight * 0.33f), ReadableText::height (popupFontHeight));
}

bool MenuBarLookAndFeel::isMakeDefaultItem (const juce::String& text)
{
    // Matched by text without regard to case, so the item needs no separate marker.
    return text.equalsIgnoreCase ("Make Default");
}

//==============================================================================
void MenuBarLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& menuColours = getMenuBarPalette().popupMenu;
    // The outer rim sits 1 px inside the edge; jmax keeps the width and height from going negative
    // in a menu smaller than the insets.
    const juce::Rectangle<float> outer (1.0f, 1.0f, (float) juce::jmax (0, width - 2), (float) juce::jmax (0, height - 2));

    g.setGradientFill (juce::ColourGradient::vertical (menuColours.background.from, outer.getY(), menuColours.background.to, outer.getBottom()));
    g.fillRect (outer);

    g.setColour (menuColours.outerRim);
    g.drawRect (outer, 1.0f);

    g.setColour (menuColours.innerRim);
    // The inner rim is inset 3 px, leaving a 1 px gap inside the outer rim.
    g.drawRect (juce::Rectangle<float> (3.0f, 3.0f, (float) juce::jmax (0, width - 6), (float) juce::jmax (0, height - 6)), 1.0f);
}

void MenuBarLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool /*isActive*/, bool isHighlighted, bool isTicked,
                                            bool hasSubMenu, const juce::String& text, const juce::String& /*shortcutKeyText*/,
                                            const juce::Drawable* /*icon*/, const juce::Colour* /*textColour*/)
{
    const auto& menuColours = getMenuBarPalette().popupMenu;

    if (isSeparator)
    {
        // A separator is drawn only if the row is wider than 16 px, leaving an 8 px margin on each
        // side.
        if (area.getRight() - 8 > area.getX() + 8)
        {
            g.setColour (menuColours.separator);
            g.fillRect (area.getX() + 8, area.getY() + area.getHeight() / 2, area.getWidth() - 16, 1);
        }

        return;
    }

    // The highlight is inset 4 px at each side and 1 px at top and bottom, so adjacent highlighted
    // rows do not merge.
    const juce::Rectangle<int> r (area.getX() + 4, area.getY() + 1, juce::jmax (0, area.getWidth() - 8), juce::jmax (0, area.getHeight() - 2));

    const auto textColour = isHighlighted ? menuColours.highlightedText : menuColours.text;

    if (isHighlighted)
    {
        g.setColour (menuColours.highlight);
        g.fillRect (r);
    }

    // A ticked item is marked by bold text rather than a tick mark.
    g.setFont (ReadableText::font (popupFontHeight, isTicked ? juce::Font::bold : juce::Font::plain));

    // The text starts 12 px inside the highlight and keeps 12 px free at the right, where the
    // submenu chevron goes.
    juce::Rectangle<int> t (r.getX() + 12, r.getY(), juce::jmax (0, r.getWidth() - 24), juce::jmax (0, r.getHeight()));

    if (isMakeDefaultItem (text))
    {
        drawCheckBox (g, r, t, isTicked);

        // The text moves right by 0.9 of the row height, capped at the text width; for example, a
        // 30 px row reserves 27 px for the box.
        const auto reserve = juce::jmin (t.getWidth(), (int) std::nearbyint ((float) area.getHeight() * 0.9f));
        t = t.withTrimmedLeft (reserve);
    }

    // A long name loses its middle, as on the preset button, so names that differ at their end
    // stay apart.
    g.setColour (textColour);
    g.drawText (elideMiddle (text, g.getCurrentFont(), (float) t.getWidth()), t, juce::Justification::centredLeft, false);

    if (hasSubMenu)
    {
        // The chevron's tip lies 14 px in from the highlight's right edge, centred vertically on
        // the row.
        const auto xr = (float) (r.getRight() - 14);
        const auto yc = (float) (r.getY() + r.getHeight() / 2);

        juce::Path chevron;
        chevron.startNewSubPath (xr - 3.0f, yc - 4.0f);
        chevron.lineTo (xr + 1.5f, yc);
        chevron.lineTo (xr - 3.0f, yc + 4.0f);
        g.strokePath (chevron, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void MenuBarLookAndFeel::drawCheckBox (juce::Graphics& g, juce::Rectangle<int> r, juce::Rectangle<int> t, bool isTicked)
{
    // The box side is 0.52 of the row height, at most 18 px; for example, a 28 px row gives 14.56
    // px.
    const auto b = juce::jmin (18.0f, (float) r.getHeight() * 0.52f);
    // The box is aligned with the text's left edge and centred vertically on the row.
    const juce::Rectangle<float> box ((float) t.getX(), (float) (r.getY() + r.getHeight() / 2) - b / 2.0f, b, b);

    const auto& palette = getMenuBarPalette();
    g.setColour (isTicked ? palette.tickedCheckBox : palette.checkBox);
    g.fillRoundedRectangle (box, 4.0f);

    g.setColour (isTicked ? palette.tickedCheckBoxOutline : palette.checkBoxOutline);
    g.drawRoundedRectangle (box, 4.0f, 1.1f);

    if (isTicked)
    {
        juce::Path tick;
        // The tick points are given as fractions of the box side, so the tick scales with the box.
        tick.startNewSubPath (box.getX() + 0.22f * b, box.getY() + 0.5f * b);
        tick.lineTo (box.getX() + 0.43f * b, box.getY() + 0.78f * b);
        tick.lineTo (box.getX() + 0.82f * b, box.getY() + 0.24f * b);

        g.setColour (palette.checkTick);
        g.strokePath (tick, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void MenuBarLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setColour (getMenuBarPalette().sectionHeader);
    g.setFont (ReadableText::font (sectionHeaderFontHeight, juce::Font::bold));
    // Headers are upper-cased and bold, inset 10 px at each side; an overlong one ends in an
    // ellipsis.
    g.drawText (sectionName.toUpperCase(),
                area.getX() + 10, area.getY(), juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight()),
                juce::Justification::centredLeft, true);
}

juce::Font MenuBarLookAndFeel::getPopupMenuFont()
{
    return ReadableText::font (popupFontHeight);
}

void MenuBarLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                    int& idealWidth, int& idealHeight)
{
    // The base class is called only for its width; its height is replaced below.
    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    // Separators get 6 px, and every other row gets the bar-derived height.
    idealHeight = isSeparator ? 6 : itemHeight;

    // However long a preset's name, the menu stays a column beside the button; the name is elided.
    idealWidth = juce::jmin (idealWidth, maxItemWidth());
}
