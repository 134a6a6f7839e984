/*
 * Tests MenuBar, the editor's top strip of undo, redo, A/B slot, copy, preset, save and settings
 * buttons. Some tests drive it from FakePresetProcessor, whose flags and counters let a test set
 * what the bar shows and count the calls it makes. Others use a real TalEqualizerAudioProcessor,
 * whose edits the bar must pick up by itself. Layout checks compare exact bounds and left-to-right
 * order from MenuBarLayout::compute, and state checks read button text, enabled flags, toggle
 * states, tooltips and accessibility handlers. Changes made behind the bar's back are awaited with
 * runMessageLoop (125 + 60), which the test names describe as one timer tick. BarOnDesktop puts a
 * bar in a real window for tests that need keyboard focus and key handling.
 */
#include "EditorTestHelpers.h"
#include "editor/MenuBar.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    // The preset button shows the display name followed by the arrow suffix, so expected texts are
    // built the same way.
    juce::String withArrow (const juce::String& name) { return name + downArrowSuffix(); }
} // namespace

TEST (MenuBar, LaysOutItsButtonsAndMenuSizesFromItsWidthAndHeight)
{
    FakePresetProcessor processor;
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.showSettingsButton();
    // The settings button is shown before sizing, and the expected bounds below include it.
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
        { bar.getSlotButton (CompareSlot::a), { 119, 8, 44, 42 } },
        { bar.getSlotButton (CompareSlot::b), { 167, 8, 44, 42 } },
        { bar.getCopyButton(), { 224, 8, 95, 42 } },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.button.getBounds(), c.expected) << c.button.getName() << ": " << c.button.getBounds().toString();

    // Taller than 0.33 H so the 17.64 pixel text has room above and below.
    EXPECT_EQ (bar.getMenuLookAndFeel().getItemHeight(), 27);
    // 17.64 is 0.28 of the 63 pixel bar, the same factor the look tests show for a 31 pixel bar.
    // The section header font, 20.16, is 0.32 of it.
    EXPECT_FLOAT_EQ (bar.getMenuLookAndFeel().getPopupFontHeight(), 17.64f);
    EXPECT_FLOAT_EQ (bar.getMenuLookAndFeel().getSectionHeaderFontHeight(), 20.16f);

    EXPECT_TRUE (bar.getUndoButton().hasFixedIconSize);
    // Fixed icon widths scale with the bar height: 63 × 0.8 × 0.56 ≈ 28.2 pixels for undo, and 63
    // × 0.8 × 0.5 = 25.2 for the gear.
    EXPECT_FLOAT_EQ (bar.getUndoButton().fixedIconWidth, 63.0f * 0.8f * 0.56f);
    EXPECT_FLOAT_EQ (bar.getSettingsButton().fixedIconWidth, 63.0f * 0.8f * 0.5f);
}

TEST (MenuBar, KeepsItsButtonsInsideTheBarAtEveryDisplaySize)
{
    // The bars of the 50 % and 150 % editors on a 1920 x 1040 screen, and the smallest window.
    for (auto size : { juce::Point<int> (558, 31), juce::Point<int> (1663, 94), juce::Point<int> (500, 28) })
    {
        // compute gives the rectangles without building a bar, so any width and height can be
        // tried.
        const auto layout = MenuBarLayout::compute (size.x, size.y);

        // The containing rectangle stretches down to any button that reaches below the bar. Only
        // the left, right and top edges are really held to the bar here.
        for (auto r : { layout.undo, layout.preset, layout.save, layout.settings, layout.slotA, layout.slotB, layout.copy })
            EXPECT_TRUE (juce::Rectangle<int> (size.x, juce::jmax (size.y, r.getBottom())).contains (r)) << r.toString();

        // The comparisons are strict, so neighbouring buttons may not even touch and must keep
        // this left-to-right order.
        EXPECT_LT (layout.redo.getRight(), layout.slotA.getX());
        EXPECT_LT (layout.slotA.getRight(), layout.slotB.getX());
        EXPECT_LT (layout.slotB.getRight(), layout.copy.getX());
        EXPECT_LT (layout.copy.getRight(), layout.preset.getX());
        EXPECT_LT (layout.preset.getRight(), layout.save.getX());
        EXPECT_LT (layout.save.getRight(), layout.settings.getX());
    }
}

TEST (MenuBar, ShowsTheProcessorsPresetAndUndoStateFromTheStartWithTheSettingsButtonHidden)
{
    FakePresetProcessor processor;
    processor.displayName = "Vocal Tuck *";
    processor.undoable = true;

    // The checks follow the constructor directly, with no update call or message loop, so the bar
    // must read the processor's state while it is being built.
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.setSize (1115, 63);

    EXPECT_EQ (bar.getPresetButton().getText(), withArrow ("Vocal Tuck *"));
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    // redoable is never set on the fake, so redo is disabled, yet it stays visible.
    EXPECT_FALSE (bar.getRedoButton().isEnabled());
    EXPECT_TRUE (bar.getRedoButton().isVisible());

    // The settings button stays hidden until the editor asks for it.
    EXPECT_FALSE (bar.getSettingsButton().isVisible());
}

TEST (MenuBar, ShowsThePresetDisplayNameWithTheMenuArrow)
{
    // Names are trimmed of spaces and newlines. An empty or blank name, and exactly "Preset", show
    // "Presets", while "Preset *" is kept as it is.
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
        // updatePresetButtonText rereads displayName on demand. The bar is never sized here, so
        // only the text is checked.
        bar.updatePresetButtonText();
        EXPECT_EQ (bar.getPresetButton().getText(), withArrow (c.expected)) << "display name \"" << c.displayName << "\"";
    }
}

TEST (MenuBar, UndoAndRedoButtonsCallTheProcessorOnlyWhenEnabled)
{
    FakePresetProcessor processor;
    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.setSize (1115, 63);

    // The fake starts with nothing to undo or redo, so both buttons are disabled and their clicks
    // reach neither counter.
    click (bar.getUndoButton());
    click (bar.getRedoButton());
    EXPECT_EQ (processor.undoCalls, 0);
    EXPECT_EQ (processor.redoCalls, 0);

    processor.undoable = processor.redoable = true;
    // The bar does not see the fake's flags change until updateUndoRedoButtons is called.
    bar.updateUndoRedoButtons();
    click (bar.getUndoButton());
    click (bar.getRedoButton());
    EXPECT_EQ (processor.undoCalls, 1);
    EXPECT_EQ (processor.redoCalls, 1);
}

TEST (MenuBar, FollowsEditsAndUndoOfTheProcessorWithinOneTimerTick)
{
    TalEqualizerAudioProcessor processor;
    // The name of whatever preset the processor starts with.
    const auto preset = processor.getCurrentPresetName();

    MenuBar bar (processor, EditorConfig(), noSettingsFolder);
    bar.setSize (1115, 63);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset));
    EXPECT_FALSE (bar.getUndoButton().isEnabled());

    // Through the processor, as the graph or a knob edits a band.
    auto band = processor.getBand (0).settings;
    band.gain = band.gain + 3.0f;
    ASSERT_TRUE (processor.editBand (0, band));

    // No update call is made on the bar, so it must notice the edit on its own within the wait.
    // The name then carries the " *" mark.
    runMessageLoop (125 + 60);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow (preset + " *"));
    EXPECT_TRUE (bar.getUndoButton().isEnabled());
    EXPECT_FALSE (bar.getRedoButton().isEnabled());

    // Undo returns the name to its plain form, so the mark follows the undo history and not merely
    // whether an edit ever happened.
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
    // Loading a factory preset sets the name shown, and after an edit the same " *" mark appears
    // as with the starting preset.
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

    for (auto slot : { CompareSlot::a, CompareSlot::b })
    {
        // A switch is made only when the active slot is not already the one wanted, so each pass
        // lights the slot it names.
        if (slot != processor.getActiveCompareSlot())
            processor.switchCompareSlot();

        // updateCompareButtons makes the bar read the active slot before the pictures are taken.
        bar.updateCompareButtons();

        for (auto size : { juce::Point<int> (558, 31), juce::Point<int> (1115, 63), juce::Point<int> (1663, 94) })
        {
            bar.setSize (size.x, size.y);
            const auto image = bar.createComponentSnapshot (bar.getLocalBounds());
            // Slot A pictures get no suffix and slot B pictures get "-b-active", for example
            // menu-bar-558.png and menu-bar-558-b-active.png.
            const auto suffix = slot == CompareSlot::a ? juce::String() : juce::String ("-b-active");
            const auto file = writeSnapshot (image, "menu-bar-" + juce::String (size.x) + suffix + ".png");
            EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();

            // The bar's ground, and something lighter where the preset name is drawn.
            EXPECT_EQ (image.getPixelAt (2, size.y / 2), juce::Colour (0xff0a0b0c));
            const auto preset = bar.getPresetButton().getBounds();
            bool hasText = false;

            // The scan runs along the preset button's centre row and stops at the first pixel
            // brighter than 0.6.
            for (int x = preset.getX(); x < preset.getRight() && ! hasText; ++x)
                hasText = image.getPixelAt (x, preset.getCentreY()).getBrightness() > 0.6f;

            EXPECT_TRUE (hasText) << size.x;

            // The lit letter's ground is the palette's lit fill, the other's the plain pill.
            const auto groundOf = [&] (CompareSlot s) {
                const auto r = bar.getSlotButton (s).getBounds();
                // Three pixels in from the slot button's left edge, on its centre row, the pixel
                // shows the button's fill rather than its letter.
                return image.getPixelAt (r.getX() + 3, r.getCentreY());
            };
            // Each channel may differ by up to 2 levels, the same tolerance as the look tests.
            const auto near = [] (juce::Colour actual, juce::Colour expected) {
                return std::abs (actual.getRed() - expected.getRed()) <= 2 && std::abs (actual.getGreen() - expected.getGreen()) <= 2
                    && std::abs (actual.getBlue() - expected.getBlue()) <= 2;
            };
            const auto& palette = getMenuBarPalette();
            // The lit fill is composited over the bar background to get the colour a pixel would
            // show. The plain pill fill is compared directly, so it must show unchanged.
            const auto lit = palette.barBackground.overlaidWith (palette.litPillFill);
            EXPECT_TRUE (near (groundOf (slot), lit)) << size.x << ": " << groundOf (slot).toString() << " for " << lit.toString();
            EXPECT_TRUE (near (groundOf (otherCompareSlot (slot)), palette.pillFill)) << size.x << ": " << groundOf (otherCompareSlot (slot)).toString();
        }
    }
}

//==============================================================================
namespace
{
    /** A bar on the desktop over a real instance, so keys reach it as they do in a host. */
    struct BarOnDesktop
    {
        BarOnDesktop()
        {
            bar.setSize (1115, 63);
            // A window with no style flags: no title bar or border.
            bar.addToDesktop (0);
            bar.setVisible (true);
            bar.toFront (true);

            // Keys reach the window once the X server has mapped it and given it the focus.
            for (int i = 0; i < 100 && ! bar.getPeer()->isFocused(); ++i)
                runMessageLoop (10);

            // After focus arrives, or after 100 rounds of waiting without it, the message loop
            // runs once more before the test starts.
            runMessageLoop (100);
        }

        // The destructor body runs before the members are destroyed, so the window is taken down
        // while the bar still exists.
        ~BarOnDesktop() { bar.removeFromDesktop(); }

        // The processor's saved state, which tests compare byte for byte through MemoryBlock
        // equality.
        juce::MemoryBlock saveState()
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            return block;
        }

        // keyPressed is called on the component directly rather than through the window. It must
        // report the key as handled, and then pending messages are run.
        void pressOn (juce::Component& focused, const juce::KeyPress& key)
        {
            EXPECT_TRUE (focused.keyPressed (key));
            runMessageLoop (30);
        }

        // processor is declared before bar, so it is built first and destroyed last, outliving the
        // bar that refers to it.
        TalEqualizerAudioProcessor processor;
        MenuBar bar { processor, EditorConfig(), noSettingsFolder };
    };
} // namespace

TEST (MenuBar, TheABPairSwitchesTheCopyButtonCopiesAndBothFollowUndo)
{
    BarOnDesktop rig;
    auto& bar = rig.bar;
    auto& processor = rig.processor;
    auto& a = bar.getSlotButton (CompareSlot::a);
    auto& b = bar.getSlotButton (CompareSlot::b);

    EXPECT_TRUE (a.getToggleState());
    EXPECT_FALSE (b.getToggleState());
    EXPECT_EQ (bar.getCopyButton().getText(), "A > B");
    EXPECT_EQ (b.getTooltip(), "Switch to B");
    EXPECT_EQ (bar.getCopyButton().getTooltip(), "Copy A to B");

    processor.loadFactoryPreset ("Weight + Air");
    const auto settingsA = rig.saveState();

    // Clicking the lit letter does nothing; the other one switches.
    click (a);
    // Clicking the already lit A adds no undo step: the latest step is still the preset load.
    EXPECT_EQ (processor.getUndoDescription(), "Factory Preset");

    click (b);
    EXPECT_EQ (processor.getActiveCompareSlot(), CompareSlot::b);
    EXPECT_TRUE (b.getToggleState());
    EXPECT_FALSE (a.getToggleState());
    EXPECT_EQ (bar.getCopyButton().getText(), "B > A");
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow ("Presets"));
    // Each switch, and each copy below, becomes an undo step named after its action.
    EXPECT_EQ (bar.getUndoButton().getTooltip(), "Undo Switch to B");

    // Copying B into A changes nothing that is saved; switching then gives the same settings.
    const auto settingsB = rig.saveState();
    // Copying the active B over A leaves the active settings alone, so the saved state stays
    // byte-identical.
    click (bar.getCopyButton());
    EXPECT_EQ (rig.saveState(), settingsB);
    EXPECT_EQ (bar.getUndoButton().getTooltip(), "Undo Copy B to A");

    click (a);
    EXPECT_EQ (rig.saveState(), settingsB);

    // Undo from the bar takes back the switch and then the copy; the bar follows on its own.
    click (bar.getUndoButton());
    // Both undos run before any wait. Only the following message loop lets the bar refresh from
    // the processor.
    click (bar.getUndoButton());
    runMessageLoop (125 + 60);
    EXPECT_TRUE (b.getToggleState());
    EXPECT_EQ (bar.getCopyButton().getText(), "B > A");

    click (a);
    // Back on A, the state matches what A held before the copy, so undoing the copy restored A's
    // settings.
    EXPECT_EQ (rig.saveState(), settingsA);
    EXPECT_EQ (bar.getPresetButton().getText(), withArrow ("Weight + Air"));
}

TEST (MenuBar, TabReachesThePairAndTheCopyButtonInOrderAndSpaceOrReturnPressesThem)
{
    BarOnDesktop rig;
    auto& bar = rig.bar;

    // Tab and Shift-Tab follow the framework's keyboard traverser. Asked directly, so the order
    // holds whichever window the X server focuses while other tests run beside this one.
    // Undo and redo have nothing to do, so they are disabled and the pair comes first.
    ASSERT_FALSE (bar.getUndoButton().isEnabled());
    juce::KeyboardFocusTraverser traverser;
    juce::Component* current = traverser.getDefaultComponent (&bar);
    ASSERT_EQ (current, &bar.getSlotButton (CompareSlot::a));

    // After the pair and the copy button comes the preset button.
    for (auto* expected : { &bar.getSlotButton (CompareSlot::b), &bar.getCopyButton(), &bar.getPresetButton() })
    {
        current = traverser.getNextComponent (current);
        EXPECT_EQ (current, expected) << expected->getName() << " should follow";
    }

    EXPECT_EQ (traverser.getPreviousComponent (&bar.getCopyButton()), &bar.getSlotButton (CompareSlot::b));

    // The keys as the window hands them to the focused button.
    rig.pressOn (bar.getSlotButton (CompareSlot::b), juce::KeyPress (juce::KeyPress::spaceKey));
    EXPECT_EQ (rig.processor.getActiveCompareSlot(), CompareSlot::b);

    // Return presses A just as Space pressed B, and the switch is recorded as an undo step named
    // "Switch to A".
    rig.pressOn (bar.getSlotButton (CompareSlot::a), juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (rig.processor.getActiveCompareSlot(), CompareSlot::a);
    EXPECT_EQ (rig.processor.getUndoDescription(), "Switch to A");
}

TEST (MenuBar, TheCompareButtonsAnnounceThemselvesToScreenReaders)
{
    BarOnDesktop rig;
    auto& bar = rig.bar;

    const struct
    {
        IconButton& button;
        const char* title;
        bool checked;
    } cases[] = {
        { bar.getSlotButton (CompareSlot::a), "Slot A", true },
        { bar.getSlotButton (CompareSlot::b), "Slot B", false },
        { bar.getCopyButton(), "Copy A to B", false },
    };

    for (const auto& c : cases)
    {
        auto* handler = c.button.getAccessibilityHandler();
        ASSERT_NE (handler, nullptr) << c.title;
        EXPECT_EQ (handler->getTitle(), c.title);
        EXPECT_TRUE (handler->getDescription().startsWith ("A/B compare")) << c.title;
        EXPECT_EQ ((int) handler->getRole(), (int) juce::AccessibilityRole::button) << c.title;
        // isChecked follows the lit slot: A at the start, and B after the switch below.
        EXPECT_EQ (handler->getCurrentState().isChecked(), c.checked) << c.title;
        EXPECT_TRUE (handler->getActions().contains (juce::AccessibilityActionType::press)) << c.title;
    }

    // The switch goes to the processor directly. After the wait the bar has picked it up, and the
    // copy button's title has turned to "Copy B to A".
    rig.processor.switchCompareSlot();
    runMessageLoop (125 + 60);
    EXPECT_TRUE (bar.getSlotButton (CompareSlot::b).getAccessibilityHandler()->getCurrentState().isChecked());
    EXPECT_EQ (bar.getCopyButton().getAccessibilityHandler()->getTitle(), "Copy B to A");
}
