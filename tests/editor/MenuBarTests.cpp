#include "EditorTestHelpers.h"
#include "editor/MenuBar.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    juce::String withArrow (const juce::String& name) { return name + downArrowSuffix(); }
} // namespace

TEST (MenuBar, LaysOutItsButtonsAndMenuSizesFromItsWidthAndHeight)
{
    FakePresetProcessor processor;
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.showSettingsButton();
    bar.setSize (1115, 63);

    const struct
    {
        IconButton& button;
        juce::Rectangle<int> expected;
    } cases[] = {
        { bar.getUndoButton(), { 19, 11, 42, 42 } },
        { bar.getRedoButton(), { 58, 11, 42, 42 } },
        { bar.getPresetButton(), { 343, 8, 268, 42 } },
        { bar.getSaveButton(), { 622, 8, 113, 42 } },
        { bar.getSettingsButton(), { 1004, 6, 50, 50 } },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.button.getBounds(), c.expected) << c.button.getName() << ": " << c.button.getBounds().toString();

    // Taller than 0.33 H so the 17.64 pixel text has room above and below.
    EXPECT_EQ (bar.getMenuLookAndFeel().getItemHeight(), 27);
    EXPECT_FLOAT_EQ (bar.getMenuLookAndFeel().getPopupFontHeight(), 17.64f);
    EXPECT_FLOAT_EQ (bar.getMenuLookAndFeel().getSectionHeaderFontHeight(), 20.16f);

    EXPECT_TRUE (bar.getUndoButton().hasFixedIconSize);
    EXPECT_FLOAT_EQ (bar.getUndoButton().fixedIconWidth, 63.0f * 0.8f * 0.56f);
    EXPECT_FLOAT_EQ (bar.getSettingsButton().fixedIconWidth, 63.0f * 0.8f * 0.5f);
}

TEST (MenuBar, KeepsItsButtonsInsideTheBarAtEveryDisplaySize)
{
    // The bars of the 50 % and 150 % editors on a 1920 x 1040 screen, and the smallest window.
    for (auto size : { juce::Point<int> (558, 31), juce::Point<int> (1663, 94), juce::Point<int> (500, 28) })
    {
        const auto layout = MenuBarLayout::compute (size.x, size.y);

        for (auto r : { layout.undo, layout.preset, layout.save, layout.settings })
            EXPECT_TRUE (juce::Rectangle<int> (size.x, juce::jmax (size.y, r.getBottom())).contains (r)) << r.toString();

        EXPECT_LT (layout.redo.getRight(), layout.preset.getX());
        EXPECT_LT (layout.preset.getRight(), layout.save.getX());
        EXPECT_LT (layout.save.getRight(), layout.settings.getX());
    }
}

TEST (MenuBar, ShowsTheProcessorsPresetAndUndoStateFromTheStartWithTheSettingsButtonHidden)
{
    FakePresetProcessor processor;
    processor.displayName = "Vocal Tuck *";
    processor.undoable = true;

    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.setSize (1115, 63);

    EXPECT_EQ (bar.getPresetButton().getText(), withArrow ("Vocal Tuck *"));
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    EXPECT_FALSE (bar.getRedoButton().isEnabled());
    EXPECT_TRUE (bar.getRedoButton().isVisible());

    // The settings button stays hidden until the editor asks for it.
    EXPECT_FALSE (bar.getSettingsButton().isVisible());
}

TEST (MenuBar, ShowsThePresetDisplayNameWithTheMenuArrow)
{
    const struct
    {
        const char* displayName;
        const char* expected;
    } cases[] = {
        { "Vocal Tuck", "Vocal Tuck" },
        { "Vocal Tuck *", "Vocal Tuck *" },
        { "  Air Lift \n", "Air Lift" },
        { "Preset", "Presets" },
        { "Preset *", "Preset *" },
        { "", "Presets" },
        { "   ", "Presets" },
    };

    FakePresetProcessor processor;
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);

    for (auto& c : cases)
    {
        processor.displayName = c.displayName;
        bar.updatePresetButtonText();
        EXPECT_EQ (bar.getPresetButton().getText(), withArrow (c.expected)) << "display name \"" << c.displayName << "\"";
    }
}

TEST (MenuBar, UndoAndRedoButtonsCallTheProcessorOnlyWhenEnabled)
{
    FakePresetProcessor processor;
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.setSize (1115, 63);

    click (bar.getUndoButton());
    click (bar.getRedoButton());
    EXPECT_EQ (processor.undoCalls, 0);
    EXPECT_EQ (processor.redoCalls, 0);

    processor.undoable = processor.redoable = true;
    bar.updateUndoRedoButtons();
    click (bar.getUndoButton());
    click (bar.getRedoButton());
    EXPECT_EQ (processor.undoCalls, 1);
    EXPECT_EQ (processor.redoCalls, 1);
}

TEST (MenuBar, FollowsEditsAndUndoOfTheProcessorWithinOneTimerTick)
{
    TalEqualizerAudioProcessor processor;
    const auto preset = processor.getCurrentPresetName();

    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.setSize (1115, 63);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset));
    EXPECT_FALSE (bar.getUndoButton().isEnabled());

    // Through the processor, as the graph or a knob edits a band.
    auto band = processor.getBand (0).settings;
    band.gain = band.gain + 3.0f;
    ASSERT_TRUE (processor.editBand (0, band));

    runMessageLoop (125 + 60);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset + " *"));
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    EXPECT_FALSE (bar.getRedoButton().isEnabled());

    click (bar.getUndoButton());
    runMessageLoop (125 + 60);
    EXPECT_FALSE (bar.getUndoButton().isEnabled());
    EXPECT_TRUE (bar.getRedoButton().isEnabled());
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset));

    click (bar.getRedoButton());
    runMessageLoop (125 + 60);
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    EXPECT_FALSE (bar.getRedoButton().isEnabled());
}

TEST (MenuBar, ShowsAModifiedFactoryPresetWithItsMark)
{
    TalEqualizerAudioProcessor processor;
    const auto preset = processor.getFactoryPresetNames()[3];
    processor.loadFactoryPreset (preset);

    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset));

    auto band = processor.getBand (0).settings;
    band.frequency = band.frequency * 1.5f;
    ASSERT_TRUE (processor.editBand (0, band));

    runMessageLoop (125 + 60);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset + " *"));
}

TEST (MenuBar, SnapshotsOfTheBarAtThreeDisplaySizes)
{
    FakePresetProcessor processor;
    processor.displayName = "Vocal Tuck *";
    processor.undoable = true;

    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.showSettingsButton();

    for (auto size : { juce::Point<int> (558, 31), juce::Point<int> (1115, 63), juce::Point<int> (1663, 94) })
    {
        bar.setSize (size.x, size.y);
        const auto image = bar.createComponentSnapshot (bar.getLocalBounds());
        const auto file = writeSnapshot (image, "menu-bar-" + juce::String (size.x) + ".png");
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();

        // The bar's ground, and something lighter where the preset name is drawn.
        EXPECT_EQ (image.getPixelAt (2, size.y / 2), juce::Colour (0xff0a0b0c));
        const auto preset = bar.getPresetButton().getBounds();
        bool hasText = false;

        for (int x = preset.getX(); x < preset.getRight() && ! hasText; ++x)
            hasText = image.getPixelAt (x, preset.getCentreY()).getBrightness() > 0.6f;

        EXPECT_TRUE (hasText) << size.x;
    }
}
