/*
 * Draws popup menus and combo boxes for the panel. Menu text and row heights scale with the panel
 * width, as `getPopupMenuFont` and `getIdealPopupMenuItemSize` compute. Items are drawn with a
 * tick, bold text when ticked and an arrow for submenus. The combo box, its chevron and its text
 * label share `chevronWidth`, so the text never runs under the arrow.
 */
#include "DropdownLookAndFeel.h"

#include "PanelLayout.h"
#include "ReadableText.h"

DropdownLookAndFeel::DropdownLookAndFeel (const PanelAppearance& a)
    : appearance (a) {}

juce::Font DropdownLookAndFeel::getPopupMenuFont()
{
    // Menu text is 1.08% of the panel width, so a 1000 px panel gives 10.8 px.
    return ReadableText::font (0.0108f * appearance.getPanelWidth());
}

void DropdownLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                     int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
    // The default width is widened by 30% plus the text inset, leaving room for bold ticked text
    // and the tick before it. Separators are a fixed 6 px high. Other rows are sized by
    // `menuRowHeight` from 2.6% of the panel width, 26 px on a 1000 px panel, and the font height.
    idealWidth = juce::roundToInt (1.3f * (float) idealWidth) + textInset;
    idealHeight = isSeparator ? 6 : ReadableText::menuRowHeight (juce::roundToInt (0.026f * appearance.getPanelWidth()), getPopupMenuFont().getHeight());
}

void DropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The outer rim is drawn 1 px in and a second rim 3 px in, giving a double border.
    const juce::Rectangle<float> outer { 1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f };

    const auto& menuColours = appearance.getPalette().popupMenu;
    g.setGradientFill ({ menuColours.background.from, 0.0f, 0.0f, menuColours.background.to, 0.0f, (float) height, false });
    g.fillRect (outer);
    g.setColour (menuColours.outerRim);
    g.drawRect (outer, 1.0f);
    g.setColour (menuColours.innerRim);
    g.drawRect (juce::Rectangle<float> { 3.0f, 3.0f, (float) width - 6.0f, (float) height - 6.0f }, 1.0f);
}

void DropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                             bool isSeparator, bool, bool isHighlighted, bool isTicked,
                                             bool hasSubMenu, const juce::String& text, const juce::String&,
                                             const juce::Drawable*, const juce::Colour*)
{
    const auto& menuColours = appearance.getPalette().popupMenu;

    if (isSeparator)
    {
        const auto left = area.getX() + 8;
        const auto right = area.getRight() - 8;

        // A separator line is inset 8 px from each end and skipped where the item is too narrow
        // for that.
        if (right > left)
        {
            g.setColour (menuColours.separator);
            g.fillRect (left, area.getY() + area.getHeight() / 2, right - left, 1);
        }

        return;
    }

    // Disabled items draw like enabled ones; the menu itself ignores clicks on them.
    const juce::Rectangle<int> r { area.getX() + 4, area.getY() + 1,
                                   juce::jmax (0, area.getWidth() - 8), juce::jmax (0, area.getHeight() - 2) };

    // Only a highlighted row gets a fill, with its own text colour drawn on it.
    if (isHighlighted)
    {
        g.setColour (menuColours.highlight);
        g.fillRect (r);
        g.setColour (menuColours.highlightedText);
    }
    else
    {
        g.setColour (menuColours.text);
    }

    g.setFont (ReadableText::font (0.0108f * appearance.getPanelWidth(), isTicked ? juce::Font::bold : juce::Font::plain));

    const auto rf = r.toFloat();

    if (isTicked)
    {
        juce::Path tick;
        // The tick is a 10 px wide check mark centred vertically at the row's left edge, inside
        // the `textInset` that the text skips.
        tick.startNewSubPath (rf.getX(), rf.getCentreY());
        tick.lineTo (rf.getX() + 4.0f, rf.getCentreY() + 4.0f);
        tick.lineTo (rf.getX() + 10.0f, rf.getCentreY() - 4.0f);
        g.strokePath (tick, { 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
    }

    // The text starts where the menu bar's menus start theirs, clear of the tick.
    const auto textArea = r.withTrimmedLeft (textInset).withTrimmedRight (hasSubMenu ? 16 : 0);
    g.drawText (text, textArea, juce::Justification::centredLeft, true);

    if (hasSubMenu)
    {
        // The arrow is centred 8 px into the row's last 16 px.
        const auto bx = (float) (r.getRight() - 16) + 8.0f;
        const auto by = (float) r.getY() + (float) r.getHeight() / 2.0f;
        juce::Path arrow;
        arrow.startNewSubPath (bx - 3.0f, by - 4.0f);
        arrow.lineTo (bx + 2.0f, by);
        arrow.lineTo (bx - 3.0f, by + 4.0f);
        g.strokePath (arrow, { 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
    }
}

void DropdownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const juce::Rectangle<float> r { 0.5f, 0.5f, w - 1.0f, h - 1.0f };

    // A disabled box stays readable but steps back, as its text does.
    const auto alpha = box.isEnabled() ? 1.0f : 0.45f;
    const auto& palette = appearance.getPalette();
    g.setGradientFill ({ palette.comboBox.from.withMultipliedAlpha (alpha), 0.0f, r.getY(), palette.comboBox.to.withMultipliedAlpha (alpha), 0.0f, r.getBottom(), false });
    g.fillRoundedRectangle (r, 7.0f);
    g.setColour (palette.comboBoxOutline.withMultipliedAlpha (alpha));
    g.drawRoundedRectangle (r, 7.0f, 1.0f);

    const auto side = chevronWidth (w);
    // The chevron sits centred in a square of `chevronWidth` at the right edge. Its half-width is
    // 18% of the smaller of that square and the inner height, so a 200 by 30 box gives a 32 px
    // square and a 5.22 px half-width.
    const auto centre = juce::Rectangle<float> (w - side, (h - side) / 2.0f, side, side).getCentre();
    const auto halfWidth = 0.18f * juce::jmin (h - 1.0f, side);

    juce::Path chevron;
    chevron.startNewSubPath (centre.x - halfWidth, centre.y - halfWidth / 2.0f);
    chevron.lineTo (centre.x, centre.y + halfWidth / 2.0f);
    chevron.lineTo (centre.x + halfWidth, centre.y - halfWidth / 2.0f);
    g.setColour (palette.comboBoxChevron.withMultipliedAlpha (alpha));
    g.strokePath (chevron, { 1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}

juce::Font DropdownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ReadableText::font (choiceBoxTextHeight (appearance.getPanelWidth()));
}

void DropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text keeps clear of the arrow, starting half a text height in.
    const auto font = getComboBoxFont (box);
    const auto inset = juce::roundToInt (0.5f * font.getHeight());
    label.setBorderSize ({});
    // The label runs from half a text height in to the chevron's left edge. A 14 px font in a 200
    // px box gives x = 7 and width 200 - 7 - 32 = 161, never negative.
    label.setBounds (inset, 1, juce::jmax (0, box.getWidth() - inset - juce::roundToInt (chevronWidth ((float) box.getWidth()))), box.getHeight() - 2);
    label.setFont (font);
    label.setJustificationType (juce::Justification::centredLeft);
}

float DropdownLookAndFeel::chevronWidth (float boxWidth) noexcept
{
    // The chevron takes 16% of the box width, but never more than the width less one pixel; 200 px
    // gives 32.
    return juce::jmin (boxWidth - 1.0f, 0.16f * boxWidth);
}
