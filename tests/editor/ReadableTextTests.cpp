/*
 * Paints the whole editor, and single popup menu rows, at each display size from 50 % to 150 %
 * while DrawnText records the glyphs that reach the renderer. Those glyphs are checked against
 * ReadableText::minimumHeight, against their clip rectangles and against each other. The fixture
 * builds a fresh editor per size over one processor and a temporary settings folder. Each scene is
 * set on the processor and panel before recording, and recorded images are also written as
 * snapshots. Further tests pin the brand badge layout and the band type title beside the listen
 * button.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "gui/BandEditor.h"
#include "gui/BrandLogoNameOver.h"
#include "gui/DrawnText.h"
#include "gui/ReadableText.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EditorTestHelpers;

/* What every display size draws, read from the glyphs that reach the renderer while the whole
   editor paints: no text below the floor, none cut by its component's edge, no two overlapping. */
namespace
{
    const GuiScalePreset displaySizes[] = { GuiScalePreset::scale50, GuiScalePreset::scale75, GuiScalePreset::scale100,
                                            GuiScalePreset::scale125, GuiScalePreset::scale150 };

    // Set as the current preset so the menu bar's preset text is long at every display size.
    const juce::String longPresetName = "Bright Vocal Presence With Gentle Low Cut And A Touch Of Air For Dense Mixes 01";

    class ReadableEverywhere : public ::testing::Test
    {
    protected:
        void SetUp() override { settingsFolder.createDirectory(); }

        // The editor goes first because it was built over the settings folder that is deleted
        // next.
        void TearDown() override
        {
            editor.reset();
            settingsFolder.deleteRecursively();
        }

        void openAt (GuiScalePreset size)
        {
            // Resetting before make_unique destroys the old editor before the new one is built, so
            // at most one editor exists over the processor at a time.
            editor.reset();
            editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, settingsFolder);
            editor->applyGuiScalePreset (size);
        }

        // An index of -1 leaves no band selected.
        void selectBand (int index)
        {
            editor->getMainPanel().selectBand (index);

            // Lets the dynamic column finish sliding in.
            for (int i = 0; i < 60; ++i)
                editor->getMainPanel().refreshFromProcessor();

            // Refreshed after selecting so the recorded preset button shows current text.
            editor->getMenuBar().updatePresetButtonText();
        }

        // A glyph passes at 0.01 below the minimum height to absorb float rounding. Its ink may
        // spill 0.5 px past its clip. Two texts may share under 1 square px: an overlap of 0.5 by
        // 1.5 px, 0.75 in all, still passes.
        static void expectReadable (const std::vector<DrawnText::Glyph>& glyphs, const juce::String& where)
        {
            ASSERT_FALSE (glyphs.empty()) << where;

            for (const auto& glyph : glyphs)
            {
                EXPECT_GE (glyph.height, ReadableText::minimumHeight - 0.01f) << where << ": a glyph at " << glyph.ink.toString();
                EXPECT_TRUE (glyph.clip.expanded (0.5f).contains (glyph.ink))
                    << where << ": a glyph at " << glyph.ink.toString() << " is cut by " << glyph.clip.toString();
            }

            // Overlap is compared between runs rather than glyphs, so neighbouring glyphs of one
            // text are not checked against each other.
            const auto runs = DrawnText::groupIntoRuns (glyphs);

            for (size_t i = 0; i < runs.size(); ++i)
                for (size_t j = i + 1; j < runs.size(); ++j)
                    EXPECT_LT (runs[i].ink.getIntersection (runs[j].ink).getWidth() * runs[i].ink.getIntersection (runs[j].ink).getHeight(), 1.0f)
                        << where << ": texts at " << runs[i].ink.toString() << " and " << runs[j].ink.toString() << " overlap";
        }

        // Declared before processor and editor, so it exists when openAt builds the editor with
        // it.
        juce::File settingsFolder { TestUtilities::createUniqueTemporaryFolder ("readable-settings") };
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerAudioProcessorEditor> editor;
    };

    BandSettings dynamicBell()
    {
        BandSettings band;
        band.active = true;
        band.frequency = 2500.0f;
        band.gain = 3.0f;
        band.mode = BandMode::Dynamic;
        return band;
    }
} // namespace

TEST_F (ReadableEverywhere, TheEditorDrawsNoTextTooSmallCutOffOrOverlappingAtAnyDisplaySize)
{
    // Slot 1 becomes the Dynamic band that the third and fourth scenes select.
    processor.setBand (1, dynamicBell(), false);

    const struct
    {
        const char* name;
        int selected;
        bool listening;
    } scenes[] = { { "no band selected", -1, false }, { "a Static band selected", 0, false }, { "a Dynamic band selected", 1, false }, { "a band listened to", 1, true } };

    for (auto size : displaySizes)
    {
        openAt (size);

        for (const auto& scene : scenes)
        {
            selectBand (scene.selected);
            // Listening is switched off with -1 for every scene except the last.
            processor.setListenBand (scene.listening ? scene.selected : -1);
            editor->getMainPanel().refreshFromProcessor();
            juce::Image image;
            const auto where = getGuiScaleKeyText (size) + " % with " + scene.name;
            // record also fills image with the painted editor, which is then saved beside the
            // results.
            expectReadable (DrawnText::record (*editor, &image), where);
            writeSnapshot (image, "readable-" + getGuiScaleKeyText (size) + "-" + juce::String (scene.name).replaceCharacter (' ', '-') + ".png");
        }
    }
}

TEST_F (ReadableEverywhere, NoBandAndALongPresetNameReadAtEveryDisplaySize)
{
    // Every slot is reset to the default band, so nothing is selected or shown for a band.
    for (int i = 0; i < kNumBandSlots; ++i)
        processor.setBand (i, kDefaultBand, false);

    processor.setCurrentPreset (longPresetName, true, false);

    for (auto size : displaySizes)
    {
        openAt (size);
        selectBand (-1);
        juce::Image image;
        expectReadable (DrawnText::record (*editor, &image), getGuiScaleKeyText (size) + " % with no band and a long preset name");
        writeSnapshot (image, "readable-" + getGuiScaleKeyText (size) + "-long-preset-name.png");
    }
}

TEST_F (ReadableEverywhere, MenuItemsReadAndKeepClearOfTheirRowsAtEveryDisplaySize)
{
    for (auto size : displaySizes)
    {
        openAt (size);

        const struct
        {
            const char* menu;
            juce::LookAndFeel& look;
            const char* text;
        } menus[] = { { "the graph's menu", editor->getMainPanel().getGraph().getLookAndFeel(), "Kick Tightener" },
                      { "the gear menu", editor->getMenuBar().getMenuLookAndFeel(), "Make Default" },
                      { "the gear menu's response", editor->getMenuBar().getMenuLookAndFeel(), "Analog-matched" } };

        for (const auto& m : menus)
        {
            // The ideal size comes from the menu's own look and feel at a standard height of 20.
            // The row is then 40 px wider than that ideal width.
            int width = 0, height = 0;
            m.look.getIdealPopupMenuItemSize (m.text, false, 20, width, height);
            const juce::Rectangle<int> row { 0, 0, width + 40, height };

            const auto drawn = DrawnText::record (row.getWidth(), row.getHeight(), [&] (juce::Graphics& g) {
                // The flags draw an active, unhighlighted, unticked item with no separator or
                // submenu, and no shortcut, icon or colour.
                m.look.drawPopupMenuItem (g, row, false, true, false, false, false, m.text, {}, nullptr, nullptr);
            });

            const auto where = getGuiScaleKeyText (size) + " %, " + m.menu;
            ASSERT_FALSE (drawn.empty()) << where;

            for (const auto& glyph : drawn)
            {
                EXPECT_GE (glyph.height, ReadableText::minimumHeight - 0.01f) << where;
                // Every glyph must keep at least 2 px clear of the row's top and bottom edges.
                EXPECT_GE (glyph.ink.getY(), 2.0f) << where << ": " << glyph.ink.toString();
                EXPECT_LE (glyph.ink.getBottom(), (float) row.getHeight() - 2.0f) << where << ": " << glyph.ink.toString();
            }
        }
    }
}

TEST_F (ReadableEverywhere, TheGraphsMenuStartsItsTextWhereTheMenuBarsMenusDoClearOfItsTick)
{
    for (auto size : displaySizes)
    {
        openAt (size);

        // Returns the left edge of the first recorded glyph, or -1 when nothing is drawn, which
        // the ASSERT_GT below rejects.
        const auto textLeft = [] (juce::LookAndFeel& look, bool ticked) {
            const juce::Rectangle<int> row { 0, 0, 300, 30 };
            const auto drawn = DrawnText::record (row.getWidth(), row.getHeight(), [&] (juce::Graphics& g) {
                look.drawPopupMenuItem (g, row, false, true, false, ticked, false, "Kick Tightener", {}, nullptr, nullptr);
            });
            return drawn.empty() ? -1.0f : drawn.front().ink.getX();
        };

        auto& graphMenu = editor->getMainPanel().getGraph().getLookAndFeel();
        const auto where = getGuiScaleKeyText (size) + " %";
        const auto barMenuLeft = textLeft (editor->getMenuBar().getMenuLookAndFeel(), false);

        ASSERT_GT (barMenuLeft, 0.0f) << where;
        // Within 1.5 px of the menu bar's text, ticked or not, so the tick never pushes the text
        // aside.
        EXPECT_NEAR (textLeft (graphMenu, false), barMenuLeft, 1.5f) << where;
        EXPECT_NEAR (textLeft (graphMenu, true), barMenuLeft, 1.5f) << where << ", ticked";
        EXPECT_GE (textLeft (graphMenu, true), 15.0f) << where << ": the tick ends at 14 px";
    }
}

TEST_F (ReadableEverywhere, TheBrandNameSitsBelowTheDiscOrIsLeftOutWhereItCannotBeRead)
{
    for (auto size : displaySizes)
    {
        openAt (size);
        // Without a badge the ASSERT ends this test at once.
        auto* badge = dynamic_cast<BrandLogoNameOver*> (editor->getMainPanel().findChildWithID ("brandBadge"));
        ASSERT_NE (badge, nullptr);

        const auto where = getGuiScaleKeyText (size) + " %";
        const auto logo = badge->getLogoArea();
        const auto name = badge->getNameArea();
        const auto drawn = DrawnText::record (*badge);

        EXPECT_TRUE (badge->getLocalBounds().toFloat().contains (logo)) << where;

        // An empty name area means the name is left out, and then nothing at all may be drawn.
        if (name.isEmpty())
        {
            EXPECT_TRUE (drawn.empty()) << where;
            continue;
        }

        // The disc's bottom must sit strictly above the name's top.
        EXPECT_LT (logo.getBottom(), name.getY()) << where << ": the disc reaches into the name";
        EXPECT_GE (badge->getNameFont().getHeight(), ReadableText::minimumHeight) << where;
        EXPECT_FALSE (drawn.empty()) << where;

        for (const auto& glyph : drawn)
            EXPECT_TRUE (name.expanded (0.5f).contains (glyph.ink)) << where << ": " << glyph.ink.toString();
    }

    // From 100 % up the name is there.
    openAt (GuiScalePreset::scale100);
    // Checked again after the loop so that 100 % showing its name is pinned even though the loop
    // allows an empty name at every size.
    auto* badge = dynamic_cast<BrandLogoNameOver*> (editor->getMainPanel().findChildWithID ("brandBadge"));
    ASSERT_NE (badge, nullptr);
    EXPECT_FALSE (badge->getNameArea().isEmpty());
}

TEST_F (ReadableEverywhere, TheTypeTitleIsDrawnWholeBesideTheListenButtonForEveryTypeAtEveryDisplaySize)
{
    for (auto size : displaySizes)
    {
        for (const auto type : kBandTypes)
        {
            BandSettings band;
            band.active = true;
            band.type = type;
            processor.setBand (0, band, false);
            openAt (size);
            selectBand (0);

            auto& panel = editor->getMainPanel();
            auto& bandEditor = panel.getBandEditor();
            const auto where = getGuiScaleKeyText (size) + " % with a " + getBandTypeName (type);
            // The glyph numbers of the title in this font are what the recorded run must equal, so
            // it has to be the font the band editor draws with. It is 1.1 % of the panel width,
            // for example 11 for a 1000 px panel.
            const auto font = ReadableText::font (0.011f * (float) panel.getWidth());
            const auto full = juce::String ("Type: ") + getBandTypeName (type);

            // Where the whole title fits today it stays; smaller sizes may show the name alone,
            // but never a title cut short.
            const auto drawn = bandEditor.getDrawnTypeTitle();
            EXPECT_TRUE (drawn == full || drawn == getBandTypeName (type)) << where << ": " << drawn;

            // At 100 % and above, only the full Type: title is accepted.
            if (size == GuiScalePreset::scale100 || size == GuiScalePreset::scale125 || size == GuiScalePreset::scale150)
            {
                EXPECT_EQ (drawn, full) << where;
            }

            const auto expected = DrawnText::glyphNumbersOf (drawn, font);
            const auto runs = DrawnText::groupIntoRuns (DrawnText::record (bandEditor));
            // The title is found as a run whose glyph numbers equal the expected ones exactly, so
            // a cut title, or one split across runs, finds nothing.
            const auto title = std::find_if (runs.begin(), runs.end(), [&] (const DrawnText::Run& run) {
                juce::Array<int> numbers;

                for (const auto& glyph : run.glyphs)
                    numbers.add (glyph.number);

                return numbers == expected;
            });

            ASSERT_NE (title, runs.end()) << where << ": \"" << drawn << "\" is not drawn whole";

            const auto* listen = bandEditor.findChildWithID ("listenBand");
            ASSERT_NE (listen, nullptr);
            const auto button = listen->getBounds().toFloat();

            // No drawn text may touch the listen button's bounds, the title included.
            for (const auto& run : runs)
                EXPECT_FALSE (run.ink.intersects (button)) << where << ": a text at " << run.ink.toString() << " runs into the listen button at " << button.toString();
        }
    }
}
