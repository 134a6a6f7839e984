/*
 * Tests middle elision of preset names. elideMiddle must keep a name's start and a trailing menu
 * mark while fitting a width. The menu bar's preset button must draw a long name so that its first
 * glyphs, the mark as the last glyph and the ink of every glyph stay inside the button at each bar
 * size, with the full name as tooltip.
 */
#include "EditorTestHelpers.h"
#include "editor/ElidedText.h"
#include "editor/MenuBar.h"
#include "gui/DrawnText.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    // Long enough to need elision at every width and bar size tested here.
    const juce::String eightyCharacterName = "Bright Vocal Presence With Gentle Low Cut And A Touch Of Air For Dense Mixes 01";

    /** The menu bar of a 1115 x 697 editor at each display size. */
    const juce::Point<int> barSizes[] = { { 558, 31 }, { 836, 47 }, { 1115, 63 }, { 1394, 78 }, { 1673, 94 } };
} // namespace

TEST (ElidedText, ShortensInTheMiddleAndKeepsTheEnding)
{
    const juce::Font font (14.0f, juce::Font::bold);
    const auto mark = juce::String::fromUTF8 ("  \xe2\x96\xbe");

    // A name that fits in 500 comes back unchanged, mark included.
    EXPECT_EQ (elideMiddle ("Vocal Tuck" + mark, font, 500.0f, mark), "Vocal Tuck" + mark);

    for (auto width : { 60.0f, 120.0f, 300.0f })
    {
        const auto shown = elideMiddle (eightyCharacterName + mark, font, width, mark);

        EXPECT_TRUE (shown.startsWith ("Bri")) << shown;
        EXPECT_TRUE (shown.endsWith (mark)) << shown;
        // The inserted character shows where the middle was removed.
        EXPECT_TRUE (shown.containsChar ((juce::juce_wchar) 0x2026)) << shown;
        // The shortened text, mark included, fits the width asked for.
        EXPECT_LE (font.getStringWidthFloat (shown), width) << shown;
    }
}

TEST (PresetButton, ALongNameKeepsItsStartAndTheMenuMarkInsideTheButtonAtEveryDisplaySize)
{
    FakePresetProcessor processor;
    processor.displayName = eightyCharacterName;
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);

    for (auto size : barSizes)
    {
        bar.setSize (size.x, size.y);
        bar.updatePresetButtonText();
        auto& button = bar.getPresetButton();

        const auto drawn = DrawnText::record (button);
        ASSERT_FALSE (drawn.empty());

        // Mirrors the button's font: half its height less one, but at least 11; a height of 63
        // gives 31, and a height of 31 gives 15.
        const juce::Font font (juce::jmax (11.0f, 0.5f * ((float) button.getHeight() - 1.0f)), juce::Font::bold);
        const auto start = DrawnText::glyphNumbersOf ("Bright", font);
        const auto mark = DrawnText::glyphNumbersOf (juce::String::fromUTF8 ("\xe2\x96\xbe"), font);

        ASSERT_GE (drawn.size(), (size_t) start.size());

        for (int i = 0; i < start.size(); ++i)
            EXPECT_EQ (drawn[(size_t) i].number, start[i]) << "glyph " << i << " at bar width " << size.x;

        // Whatever is cut, the last glyph drawn is the mark's.
        EXPECT_EQ (drawn.back().number, mark.getFirst()) << "bar width " << size.x;

        const auto bounds = button.getLocalBounds().toFloat();

        for (const auto& glyph : drawn)
            EXPECT_TRUE (bounds.contains (glyph.ink)) << glyph.ink.toString().toStdString() << " at bar width " << size.x;

        EXPECT_EQ (button.getTooltip(), eightyCharacterName);
    }
}
