#include "editor/EditorSizing.h"
#include "editor/GuiScalePreset.h"

#include <gtest/gtest.h>

#include <limits>

/* The size rules with the usable screen area given, so that any screen can be tried here. */

namespace
{
    const EditorConfig config;

    juce::Rectangle<int> area (int width, int height) { return { 0, 0, width, height }; }
} // namespace

TEST (EditorSizing, DefaultSizeFollowsTheScreenHeightTheDisplaySizeAndTheLimits)
{
    const struct
    {
        int areaWidth, areaHeight;
        GuiScalePreset preset;
        int expectedWidth, expectedHeight;
    } cases[] = {
        { 1920, 1040, GuiScalePreset::scale100, 1115, 697 },
        { 1920, 1040, GuiScalePreset::scale50, 558, 349 },
        { 1920, 1040, GuiScalePreset::scale75, 836, 523 },
        { 1920, 1040, GuiScalePreset::scale125, 1394, 871 },
        // 1673 x 1046 does not fit and is shrunk to the usable height, less room for a host's
        // title bar and frame (40 pixels), so the window stays on the screen.
        { 1920, 1040, GuiScalePreset::scale150, 1599, 999 },
        // Below the resize limits: the preset's size is used as it is.
        { 1366, 728, GuiScalePreset::scale50, 390, 244 },
        // A tall screen: the base width is capped at the maximum width before scaling.
        { 2560, 2800, GuiScalePreset::scale100, 1840, 1150 },
        // Narrower than the minimum width: the screen's width is the lower bound.
        { 480, 700, GuiScalePreset::scale100, 480, 300 },
        // 150 % on a small screen never grows wider than the screen or the maximum.
        { 1280, 680, GuiScalePreset::scale150, 1024, 640 },
    };

    for (auto& c : cases)
    {
        const auto size = EditorSizing::computeDefaultSize (area (c.areaWidth, c.areaHeight), config, getGuiScaleFactor (c.preset));
        EXPECT_EQ (size, juce::Point<int> (c.expectedWidth, c.expectedHeight))
            << "area " << c.areaWidth << " x " << c.areaHeight << " at " << getGuiScaleKeyText (c.preset) << " %";
        EXPECT_LE (size.x, c.areaWidth);
        EXPECT_LE (size.y, c.areaHeight);
    }
}

TEST (EditorSizing, LimitsKeepTheAspectRatioAndNeverExceedTheScreenWidth)
{
    const struct
    {
        int areaWidth;
        EditorSizing::Limits expected;
    } cases[] = {
        { 1920, { 500, 312, 1840, 1150 } },
        { 1366, { 500, 312, 1366, 854 } },
        { 480, { 480, 300, 480, 300 } },
    };

    for (auto& c : cases)
    {
        const auto limits = EditorSizing::computeLimits (area (c.areaWidth, 1000), config);
        EXPECT_EQ (limits.minWidth, c.expected.minWidth) << c.areaWidth;
        EXPECT_EQ (limits.minHeight, c.expected.minHeight) << c.areaWidth;
        EXPECT_EQ (limits.maxWidth, c.expected.maxWidth) << c.areaWidth;
        EXPECT_EQ (limits.maxHeight, c.expected.maxHeight) << c.areaWidth;
    }
}

TEST (EditorSizing, SavedSizesAreClampedToTheLimitsOfTheCurrentScreen)
{
    const struct
    {
        int areaWidth;
        float savedWidth, savedHeight;
        int expectedWidth, expectedHeight;
    } cases[] = {
        { 1920, 400.0f, 250.0f, 500, 312 },
        { 1920, 2400.0f, 1500.0f, 1840, 1150 },
        // The 50 % size stored on a small laptop screen comes back at the minimum.
        { 1366, 390.0f, 244.0f, 500, 312 },
        // Width and height are clamped independently.
        { 1920, 300.0f, 1400.0f, 500, 1150 },
        { 1920, 1115.0f, 697.0f, 1115, 697 },
        // Halves round to even.
        { 1920, 1000.5f, 625.5f, 1000, 626 },
        // A damaged value from a project file stays within the limits.
        { 1920, std::numeric_limits<float>::quiet_NaN(), 3.0e38f, 500, 1150 },
    };

    for (auto& c : cases)
    {
        const auto limits = EditorSizing::computeLimits (area (c.areaWidth, 1040), config);
        EXPECT_EQ (EditorSizing::clampSavedSize (c.savedWidth, c.savedHeight, limits), juce::Point<int> (c.expectedWidth, c.expectedHeight))
            << c.savedWidth << " x " << c.savedHeight << " on " << c.areaWidth;
    }
}

TEST (EditorSizing, ASavedSizeTallerThanTheScreenReopensFittedToItsHeight)
{
    const struct
    {
        int areaWidth, areaHeight;
        float savedWidth, savedHeight;
        juce::Point<int> expected;
    } cases[] = {
        // Saved on a large monitor, reopened on a laptop: the whole window stays reachable.
        // The whole window with a host's frame (40 pixels) around it.
        { 1366, 728, 1840.0f, 1150.0f, { 1101, 688 } },
        { 1920, 1040, 2400.0f, 1500.0f, { 1600, 1000 } },
        { 1920, 1200, 2400.0f, 1500.0f, { 1840, 1150 } },
        { 1920, 1040, 1115.0f, 697.0f, { 1115, 697 } },
        // A screen lower than the minimum height keeps the minimum.
        { 1920, 300, 1000.0f, 625.0f, { 500, 312 } },
    };

    for (auto& c : cases)
    {
        const auto decision = EditorSizing::decideWindowSize (area (c.areaWidth, c.areaHeight), config, 1.0f, { true, c.savedWidth, c.savedHeight });
        EXPECT_EQ (decision.size, c.expected) << c.savedWidth << " x " << c.savedHeight << " on " << c.areaWidth << " x " << c.areaHeight;
    }
}

TEST (EditorSizing, ASmallScreenAt50PercentOpensBelowTheLimitsThenReopensAtTheMinimum)
{
    const auto laptop = area (1366, 728);
    const auto factor = getGuiScaleFactor (GuiScalePreset::scale50);

    const auto first = EditorSizing::decideWindowSize (laptop, config, factor, {});
    EXPECT_EQ (first.size, juce::Point<int> (390, 244));
    EXPECT_TRUE (first.storeSize);

    const auto next = EditorSizing::decideWindowSize (laptop, config, factor, { true, 390.0f, 244.0f });
    EXPECT_EQ (next.size, juce::Point<int> (500, 312));
    EXPECT_FALSE (next.storeSize);

    // Once a size is saved, the display size no longer decides.
    const auto saved = EditorSizing::decideWindowSize (area (1920, 1040), config, getGuiScaleFactor (GuiScalePreset::scale150), { true, 1115.0f, 697.0f });
    EXPECT_EQ (saved.size, juce::Point<int> (1115, 697));
}

TEST (EditorSizing, OnlySizesOfAtLeastTheConfiguredMinimumAreStored)
{
    EXPECT_TRUE (EditorSizing::isStorableSize (500, 312, config));
    EXPECT_TRUE (EditorSizing::isStorableSize (1115, 697, config));
    EXPECT_FALSE (EditorSizing::isStorableSize (499, 312, config));
    EXPECT_FALSE (EditorSizing::isStorableSize (500, 311, config));
    EXPECT_FALSE (EditorSizing::isStorableSize (390, 244, config));
    // The minimum of a narrow screen does not lower the bar.
    EXPECT_FALSE (EditorSizing::isStorableSize (480, 300, config));
}

TEST (EditorSizing, MenuBarTakesNinePercentOfTheWindowHeight)
{
    EXPECT_EQ (EditorSizing::menuBarHeight (697, config), 63);
    EXPECT_EQ (EditorSizing::menuBarHeight (349, config), 31);
    EXPECT_EQ (EditorSizing::menuBarHeight (1039, config), 94);
}
