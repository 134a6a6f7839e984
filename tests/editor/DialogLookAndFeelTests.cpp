/*
 * Tests DialogLookAndFeel on a real AlertWindow. They check the colour table, the button
 * rectangles DialogLayout computes, the pixels of a drawn snapshot, and the line breaks and
 * centring of alert text. DrawnDialog builds the window, records button bounds before painting,
 * and takes the snapshot. The look moves buttons while painting, so later checks compare against
 * both the recorded bounds and DialogLayout's. Snapshots are written out through PresetTestSupport
 * for inspection.
 */
#include "PresetTestSupport.h"
#include "editor/DialogLayout.h"
#include "editor/DialogLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
    /** A dialog drawn with the dialog look, at the width the framework chose for its text and at
        least 175 pixels high, as the preset dialogs are fitted.
    */
    struct DrawnDialog
    {
        // The first button gets return value 1; every other button gets 0.
        DrawnDialog (const juce::String& title, const juce::String& message, bool withNameField, juce::StringArray buttonTexts)
            : window (title, message, juce::MessageBoxIconType::NoIcon)
        {
            window.setLookAndFeel (&lookAndFeel);

            if (withNameField)
                window.addTextEditor ("presetName", "MyPreset", "Preset Name:");

            for (int i = 0; i < buttonTexts.size(); ++i)
                window.addButton (buttonTexts[i], i == 0 ? 1 : 0);

            // Keeps the framework's width and raises the height to 175 if it is shorter.
            window.setSize (window.getWidth(), juce::jmax (175, window.getHeight()));

            // Recorded before the snapshot paints, because painting moves buttons; the tests use
            // these bounds to tell which buttons were moved.
            for (auto* button : PresetTestSupport::findButtons (window))
                boundsBeforeDrawing.add (button->getBounds());

            // Taking the snapshot runs the look's painting, which places the buttons.
            snapshot = window.createComponentSnapshot (window.getLocalBounds());
        }

        std::vector<juce::Rectangle<int>> placedBounds() const
        {
            // Computes the expected rectangles from the final window size and the number of
            // buttons found before drawing.
            return DialogLayout::getButtonBounds (window.getWidth(), window.getHeight(), boundsBeforeDrawing.size());
        }

        // Detaches the look so the window never refers to a destroyed LookAndFeel.
        ~DrawnDialog() { window.setLookAndFeel (nullptr); }

        juce::Colour pixel (int x, int y) const { return snapshot.getPixelAt (x, y); }

        DialogLookAndFeel lookAndFeel;
        juce::AlertWindow window;
        juce::Array<juce::Rectangle<int>> boundsBeforeDrawing;
        juce::Image snapshot;
    };

    DrawnDialog saveDialog (juce::StringArray buttonTexts = { "Save", "Cancel" })
    {
        // Builds the dialog directly in the caller's object, since it holds a window that is never
        // copied.
        return { "Save Preset", "Enter a name:", true, buttonTexts };
    }

    ::testing::AssertionResult closeTo (juce::Colour actual, juce::uint32 expected, int tolerance = 3)
    {
        // Compares RGB only and ignores alpha. Example: 0xFF181E24 against a pixel with channels
        // 1A,1E,22 differs by 2, 0 and 2, which passes at tolerance 3.
        const juce::Colour e (expected);
        const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

        if (near (actual.getRed(), e.getRed()) && near (actual.getGreen(), e.getGreen()) && near (actual.getBlue(), e.getBlue()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << e.toDisplayString (true);
    }
} // namespace

// Each colour ID the look sets, paired with the exact ARGB it must return; on failure the ID is
// printed in hex.
TEST (DialogLookAndFeel, SetsTheDialogColours)
{
    const struct
    {
        int id;
        juce::uint32 argb;
    } cases[] = {
        { juce::AlertWindow::backgroundColourId, 0xFF12161B },
        { juce::AlertWindow::textColourId, 0xDCD2E1EB },
        { juce::TextEditor::backgroundColourId, 0xFF161C22 },
        { juce::TextEditor::textColourId, 0xFFEFF5FF },
        { juce::TextEditor::highlightedTextColourId, 0xFFFFFFFF },
        { juce::TextEditor::outlineColourId, 0xFF384452 },
        { juce::TextEditor::focusedOutlineColourId, 0xFF4EFF24 },
        { juce::TextButton::buttonColourId, 0xFF1C232B },
        { juce::TextButton::buttonOnColourId, 0xFF26303A },
        { juce::TextButton::textColourOffId, 0xFFEFF5FF },
        { juce::TextButton::textColourOnId, 0xFFEFF5FF },
    };

    DialogLookAndFeel lookAndFeel;

    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel.findColour (c.id).getARGB(), c.argb) << std::hex << c.id;
}

// Example: at 400 by 175, two 120-wide buttons at x 74 and 206 leave 74 pixels on each side and a
// 12-pixel gap. A single 136-wide button at 132 is centred at 200. Three buttons yield only two
// rectangles, and zero buttons yield none.
TEST (DialogLookAndFeel, ButtonsSitInFixedProportionsOfTheDialog)
{
    const struct
    {
        int width, height, numButtons;
        std::vector<juce::Rectangle<int>> expected;
    } cases[] = {
        { 400, 175, 2, { { 74, 126, 120, 32 }, { 206, 126, 120, 32 } } },
        { 480, 200, 2, { { 89, 144, 144, 36 }, { 247, 144, 144, 36 } } },
        { 400, 175, 1, { { 132, 126, 136, 32 } } },
        { 400, 175, 3, { { 74, 126, 120, 32 }, { 206, 126, 120, 32 } } },
        { 400, 175, 0, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DialogLayout::getButtonBounds (c.width, c.height, c.numButtons), c.expected)
            << c.width << " x " << c.height << ", " << c.numButtons << " buttons";
}

TEST (DialogLookAndFeel, DrawsADarkBoxWithFlatPillButtons)
{
    auto dialog = saveDialog();
    PresetTestSupport::writeSnapshot (dialog.snapshot, "DialogLookAndFeel_SaveDialog");

    const auto buttons = PresetTestSupport::findButtons (dialog.window);
    ASSERT_EQ (buttons.size(), 2);
    const auto expected = dialog.placedBounds();
    const auto height = dialog.window.getHeight();

    for (size_t i = 0; i < 2; ++i)
    {
        const auto* button = buttons[(int) i];
        EXPECT_EQ (button->getBounds(), expected[i]) << button->getButtonText();
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId).getARGB(), 0xFF27374Du);
        // Samples 3 pixels inside the left edge, at vertical centre, to read the pill's fill.
        EXPECT_TRUE (closeTo (dialog.pixel (expected[i].getX() + 3, expected[i].getCentreY()), 0xFF181E24)) << "pill fill";
        // The edge pixel is antialiased, so the outline check allows a tolerance of 24.
        EXPECT_TRUE (closeTo (dialog.pixel (expected[i].getX(), expected[i].getCentreY()), 0xFF384452, 24)) << "pill outline";
    }

    // Samples near the top and bottom left corner to check the background gradient's ends.
    EXPECT_TRUE (closeTo (dialog.pixel (4, 3), 0xFF131415)) << "top of the gradient";
    EXPECT_TRUE (closeTo (dialog.pixel (4, height - 4), 0xFF0E0F10)) << "bottom of the gradient";
    EXPECT_GT (dialog.pixel (dialog.window.getWidth() / 2, 0).getBrightness(), 0.35f) << "light outline";
}

TEST (DialogLookAndFeel, OnlyTheFirstTwoOfThreeButtonsAreMoved)
{
    auto dialog = saveDialog ({ "One", "Two", "Three" });
    const auto buttons = PresetTestSupport::findButtons (dialog.window);
    ASSERT_EQ (buttons.size(), 3);
    EXPECT_EQ (buttons[0]->getBounds(), dialog.placedBounds()[0]);
    EXPECT_EQ (buttons[1]->getBounds(), dialog.placedBounds()[1]);
    // A third button keeps the place it had before drawing and does not get the placed buttons'
    // colour.
    EXPECT_EQ (buttons[2]->getBounds(), dialog.boundsBeforeDrawing[2]);
    EXPECT_NE (buttons[2]->findColour (juce::TextButton::buttonColourId).getARGB(), 0xFF27374Du);
}

TEST (DialogLookAndFeel, ASingleButtonIsCentred)
{
    DrawnDialog dialog ("Success", "Preset \"Vocals 2\" has been saved.", false, { "OK" });
    PresetTestSupport::writeSnapshot (dialog.snapshot, "DialogLookAndFeel_OneButton");

    const auto buttons = PresetTestSupport::findButtons (dialog.window);
    ASSERT_EQ (buttons.size(), 1);
    EXPECT_EQ (buttons[0]->getBounds(), dialog.placedBounds()[0]);
    // The button's centre must land exactly on half the window width.
    EXPECT_EQ (buttons[0]->getBounds().getCentreX(), dialog.window.getWidth() / 2);
}

TEST (DialogLook, AWarningsMessageBreaksOnlyWhereItsSentencesDo)
{
    DialogLookAndFeel look;
    juce::AlertWindow window ("Overwrite Preset?", "A preset named \"Kick Tightener\" already exists.\nDo you want to overwrite it?",
                              juce::MessageBoxIconType::WarningIcon);
    window.setLookAndFeel (&look);
    window.addButton ("Overwrite", 1);
    window.addButton ("Cancel", 0);

    // Lays out against the window width less 20. The layout's string ranges index into the title,
    // a blank line and the message joined together, as rebuilt in the next statements.
    const auto layout = look.layOutAlertText (window, (float) window.getWidth() - 20.0f);
    juce::StringArray lines;
    const juce::String all = window.getName() + "\n\n" + PresetTestSupport::messageOf (window);

    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        const auto range = layout.getLine (i).stringRange;
        const auto line = all.substring (range.getStart(), range.getEnd()).trim();

        // Trimmed empty lines, such as the blank line between title and message, are dropped, so
        // only breaks inside the text are compared.
        if (line.isNotEmpty())
            lines.add (line);
    }

    EXPECT_EQ (lines, juce::StringArray ({ "Overwrite Preset?", "A preset named \"Kick Tightener\" already exists.", "Do you want to overwrite it?" }))
        << lines.joinIntoString ("|");

    // Each line is centred in the window.
    for (int i = 0; i < layout.getNumLines(); ++i)
    {
        const auto& line = layout.getLine (i);

        // Lines without runs have no bounds to centre and are skipped; the rest must be centred
        // within 1 pixel.
        if (line.runs.size() > 0)
            EXPECT_NEAR (line.getLineBoundsX().getStart() + line.getLineBoundsX().getLength() * 0.5f, 0.5f * layout.getWidth(), 1.0f) << i;
    }

    // Detaches the local look before it and the window go out of scope.
    window.setLookAndFeel (nullptr);
}
