/*
 * Paints icon buttons, popup menu items and the popup background from MenuBarLookAndFeel into
 * images and checks chosen pixels. The checks cover how a disabled button dims, where a wide
 * button's icon sits, which menu items get a check box, how menu sizes follow the bar height, pill
 * fills per button state, the menu's rims and the margins around item text. The helpers fill each
 * fresh ARGB image with the bar's ground colour before painting, so any pixel that differs from
 * ground was drawn by the component. Some tests also write snapshots for people to inspect.
 */
#include "EditorTestHelpers.h"
#include "editor/IconButton.h"
#include "editor/MenuBarLookAndFeel.h"
#include "editor/SettingsGearIcon.h"
#include "gui/DrawnText.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    // The bar's ground colour. Every painted image starts filled with it, so tests can compare
    // pixels against it.
    const juce::Colour ground (0xff0a0b0c);

    // Scans every pixel and returns the highest HSB brightness, or 0 for an image with no pixels.
    // This measures how bright an icon or label is drawn, wherever it lies in the image.
    float brightestIn (const juce::Image& image)
    {
        float brightest = 0.0f;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

        return brightest;
    }

    juce::Image paintOnBar (IconButton& button)
    {
        // The image takes the button's current size, so setSize must be called before painting.
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (ground);
        // Passing false keeps the component's alpha level in effect, so any opacity the button
        // applies to itself shows in the image.
        button.paintEntireComponent (g, false);
        return image;
    }

    juce::Image paintMenuItem (MenuBarLookAndFeel& look, const juce::String& text, bool ticked)
    {
        // One 21 pixel row, the item height that the check-box test's coordinates are worked out
        // for.
        juce::Image image (juce::Image::ARGB, 200, 21, true);
        juce::Graphics g (image);
        g.fillAll (ground);
        // Drawn as an active, unhighlighted, non-separator item with no submenu, shortcut, icon or
        // text colour; only the text and the tick vary.
        look.drawPopupMenuItem (g, { 0, 0, 200, 21 }, false, true, false, ticked, false, text, {}, nullptr, nullptr);
        return image;
    }
} // namespace

// Brightness is compared through brightestIn, so the checks hold whatever the exact icon shapes
// are. The undo arrow must be brighter than 0.8 when enabled and about 0.35 of that when disabled.
// The gear must draw identically either way, at about the brightness of a light grey.
TEST (MenuBarLook, ADisabledArrowButtonDrawsAtAThirdOfItsOpacityButTheGearDoesNot)
{
    IconButton undo ("Undo");
    undo.iconKind = IconButton::IconKind::undoArrow;
    undo.setSize (42, 42);

    IconButton settings ("Settings");
    settings.setIcon (createSettingsGearIcon());
    // The gear comes from embedded icon data; without it the button would paint no icon and the
    // later comparisons would mean nothing.
    ASSERT_NE (settings.getIcon(), nullptr) << "the embedded gear does not parse";
    settings.setSize (50, 50);

    // Enabled values are measured before setEnabled (false), because the disabled images reuse the
    // same buttons.
    const auto undoEnabled = brightestIn (paintOnBar (undo));
    const auto gearEnabled = brightestIn (paintOnBar (settings));
    undo.setEnabled (false);
    settings.setEnabled (false);
    const auto undoDisabled = brightestIn (paintOnBar (undo));
    const auto gearDisabled = brightestIn (paintOnBar (settings));

    EXPECT_GT (undoEnabled, 0.8f);
    EXPECT_NEAR (undoDisabled, 0.35f * undoEnabled, 0.08f);
    EXPECT_FLOAT_EQ (gearDisabled, gearEnabled);
    EXPECT_NEAR (gearEnabled, juce::Colour (0xffd1d1d1).getBrightness(), 0.02f);
}

TEST (MenuBarLook, AWideArrowButtonKeepsASquareTileInTheMiddle)
{
    IconButton redo ("Redo");
    redo.iconKind = IconButton::IconKind::redoArrow;
    redo.setSize (120, 40);
    // With height 40 the tile is about 34.4 pixels wide and centred at x 60, so it spans roughly x
    // 43 to 77. Columns 0, 20, 99 and 119 lie outside it and must stay ground on every row.
    const auto image = paintOnBar (redo);

    // Nothing is drawn in the outer thirds: the tile is 0.86 x the height, centred.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x : { 0, 20, 99, 119 })
            EXPECT_EQ (image.getPixelAt (x, y), ground) << x << ", " << y;

    // writeSnapshot returns the file it wrote, which must now exist.
    EXPECT_TRUE (writeSnapshot (image, "redo-button-wide.png").existsAsFile());
}

TEST (MenuBarLook, OnlyTheMakeDefaultItemInAnyLetterCaseGetsACheckBox)
{
    MenuBarLookAndFeel look;
    look.setSizesFromBarHeight (20.0f);

    // Inside the box (left edge at 16, side 9.88, top 5.06 for a 21 pixel item), above the small
    // text that other items draw from the same left edge.
    const juce::Point<int> insideBox (17, 6);

    // The match is on the whole label in any letter case: "Make Defaults" is longer and gets no
    // box, and "100%" stands for an ordinary item.
    const struct
    {
        const char* text;
        bool hasBox;
    } cases[] = {
        { "Make Default", true },
        { "make default", true },
        { "MAKE DEFAULT", true },
        { "Make Defaults", false },
        { "100%", false },
    };

    for (auto& c : cases)
    {
        const auto image = paintMenuItem (look, c.text, false);
        // Any pixel at the probe point that differs from ground counts as a box. Every case is
        // drawn unticked, so the box must appear without a tick.
        EXPECT_EQ (image.getPixelAt (insideBox.x, insideBox.y) != ground, c.hasBox) << c.text;
    }

    // Ticked, the box is filled more brightly and holds the tick.
    const auto ticked = paintMenuItem (look, "Make Default", true);
    const auto unticked = paintMenuItem (look, "Make Default", false);
    // Only the one probe pixel inside the box is compared, and it must be brighter when ticked.
    EXPECT_GT (ticked.getPixelAt (insideBox.x, insideBox.y).getBrightness(), unticked.getPixelAt (insideBox.x, insideBox.y).getBrightness());
    EXPECT_TRUE (writeSnapshot (ticked, "menu-item-make-default.png").existsAsFile());

    // Unticked it is still an item to click: its label as bright as any other item's.
    EXPECT_NEAR (brightestIn (unticked), brightestIn (paintMenuItem (look, "Make Defaults", false)), 0.03f);
}

TEST (MenuBarLook, MenuSizesFollowTheBarHeight)
{
    MenuBarLookAndFeel look;
    // Before any setSizesFromBarHeight call the look uses defaults: 30 pixel items and a 14 pixel
    // font.
    EXPECT_EQ (look.getItemHeight(), 30);
    EXPECT_FLOAT_EQ (look.getPopupFontHeight(), 14.0f);

    // The 50 % bar: 0.28 H would be 8.68 pixels, below the readable floor of 9.
    look.setSizesFromBarHeight (31.0f);
    EXPECT_FLOAT_EQ (look.getPopupFontHeight(), 31.0f * 0.28f);
    // getPopupFontHeight reports the unclamped 8.68, while the font actually handed out is raised
    // to 9.
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 9.0f);
    EXPECT_EQ (look.getItemHeight(), 14);

    int width = 0, height = 0;
    // Width and height are written through the references. For a plain item the height is the
    // look's own 14, not the 40 passed as the standard height; for a separator with empty text it
    // is 6.
    look.getIdealPopupMenuItemSize ("150%", false, 40, width, height);
    EXPECT_EQ (height, 14);
    EXPECT_GT (width, 0);
    look.getIdealPopupMenuItemSize ({}, true, 40, width, height);
    EXPECT_EQ (height, 6);
}

TEST (MenuBarLook, TextPillsTakeTheirFillFromTheButtonState)
{
    IconButton save ("Save");
    save.setText ("Save");
    save.setSize (113, 42);

    const struct
    {
        juce::Button::ButtonState state;
        bool enabled;
        juce::Colour expected;
    } cases[] = {
        { juce::Button::buttonNormal, true, juce::Colour (0xff181e24) },
        { juce::Button::buttonOver, true, juce::Colour (0xff30363b) },
        { juce::Button::buttonDown, true, juce::Colour (0xff3b4045) },
        // Disabled: the normal fill at 35 % over the bar.
        { juce::Button::buttonNormal, false, ground.interpolatedWith (juce::Colour (0xff181e24), 89.0f / 255.0f) },
    };

    for (auto& c : cases)
    {
        // The same button is reused, so each case sets both its enabled flag and its state before
        // painting.
        save.setEnabled (c.enabled);
        save.setState (c.state);
        const auto image = paintOnBar (save);

        // Left of the centred text, inside the outline.
        const auto pixel = image.getPixelAt (6, 21);
        // Each channel may differ by up to 2 levels, to allow for rounding when colours blend.
        EXPECT_NEAR (pixel.getRed(), c.expected.getRed(), 2) << (int) c.state << " " << c.enabled;
        EXPECT_NEAR (pixel.getGreen(), c.expected.getGreen(), 2) << (int) c.state << " " << c.enabled;
        EXPECT_NEAR (pixel.getBlue(), c.expected.getBlue(), 2) << (int) c.state << " " << c.enabled;
    }
}

TEST (MenuBarLook, PopupMenusHaveTwoRimsOverADarkGround)
{
    MenuBarLookAndFeel look;
    juce::Image image (juce::Image::ARGB, 120, 80, true);

    {
        juce::Graphics g (image);
        // The image is filled white first, so any pixel the background leaves unpainted shows as
        // white.
        g.fillAll (juce::Colours::white);
        look.drawPopupMenuBackground (g, 120, 80);
    }

    // Probe points on the 120 by 80 menu: x 1 and y 78 hit the outer rim; x 3 hits the inner rim,
    // a blend of a lighter grey at 180/255 over the body colour; the centre is plain body; and the
    // corner pixel (0, 0) must keep the white underneath.
    const struct
    {
        juce::Point<int> at;
        juce::Colour expected;
    } cases[] = {
        { { 1, 40 }, juce::Colour (0xff384452) },
        { { 60, 78 }, juce::Colour (0xff384452) },
        { { 3, 40 }, juce::Colour (0xff101112).interpolatedWith (juce::Colour (0xff4e4f51), 180.0f / 255.0f) },
        { { 60, 40 }, juce::Colour (0xff101112) },
        { { 0, 0 }, juce::Colours::white },
    };

    for (auto& c : cases)
    {
        const auto pixel = image.getPixelAt (c.at.x, c.at.y);
        EXPECT_NEAR (pixel.getRed(), c.expected.getRed(), 3) << c.at.toString();
        EXPECT_NEAR (pixel.getGreen(), c.expected.getGreen(), 3) << c.at.toString();
        EXPECT_NEAR (pixel.getBlue(), c.expected.getBlue(), 3) << c.at.toString();
    }
}

TEST (MenuBarLook, MenuItemTextKeepsAClearMarginAboveAndBelowAtEveryDisplaySize)
{
    // 31 and 94 are the bar heights the menu bar tests give for the 50 % and 150 % editors, and 63
    // is their 100 % bar.
    for (auto barHeight : { 31.0f, 47.0f, 63.0f, 78.0f, 94.0f })
    {
        MenuBarLookAndFeel look;
        look.setSizesFromBarHeight (barHeight);
        const juce::Rectangle<int> row { 0, 0, 300, look.getItemHeight() };

        // DrawnText::record runs the drawing and returns each glyph with its ink bounds. An empty
        // result would let the loop below pass without checking anything, so it is ruled out
        // first.
        const auto drawn = DrawnText::record (row.getWidth(), row.getHeight(), [&] (juce::Graphics& g) {
            look.drawPopupMenuItem (g, row, false, true, false, false, false, "Kick Tightener", {}, nullptr, nullptr);
        });

        ASSERT_FALSE (drawn.empty());

        for (const auto& glyph : drawn)
        {
            // The highlight rim is one pixel in from the row's edges.
            EXPECT_GE (glyph.ink.getY(), 1.0f + 1.0f) << "bar " << barHeight << ": " << glyph.ink.toString();
            // Each limit is the row edge, less the one-pixel rim, less one more pixel of clear
            // space. At bar 31 the row is 14 high, so ink must lie between y 2 and y 12.
            EXPECT_LE (glyph.ink.getBottom(), (float) row.getHeight() - 1.0f - 1.0f) << "bar " << barHeight << ": " << glyph.ink.toString();
        }
    }
}
