/*
 * Tests the plug-in editor hosted in the test process: it opens at the default size that the scale
 * rules compute for the screen's usable area, lays out a menu bar above a main panel, and keeps
 * every size it remembers in the processor. The EditorWindow fixture builds each editor against
 * one processor that lives for the whole test, so a reopen through openEditor starts from whatever
 * size the previous editor saved. HostFrame wraps an editor in a parent that behaves like a host
 * window, answering resize requests either during the request or later through the message loop.
 * With it, the tests check what is saved and ticked when the host refuses a size. tickedSizes
 * reads the display-size menu back to tell which scale preset the window currently matches.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EditorTestHelpers;

/* The editor in-process, on the test's own screen: it takes the size the rules give for that
   screen, keeps what the user drags, and leaves every size it must remember in the processor. */

namespace
{
    /** The plug-in's frame in a host's window, answering the editor's size requests as VST3 hosts
        do: at once the frame takes the size asked for, then the size the window gets. This host
        keeps the window's opening size as its minimum. Within the request the framework's VST3
        wrapper resizes only the frame around the editor; a resize the host makes later reaches
        the editor too.
    */
    class HostFrame : public juce::Component
    {
    public:
        // Chooses when the frame applies the size it grants: withinTheRequest sets it inside
        // childBoundsChanged, while later posts it to the message loop, so the editor first keeps
        // the size it asked for.
        enum class Answer
        {
            withinTheRequest,
            later
        };

        // The editor's size at construction becomes the minimum, and the frame starts at that
        // size; adding the editor as a child makes its later resizes arrive in childBoundsChanged.
        HostFrame (juce::Component& editorToHold, Answer answerToGive)
            : editor (editorToHold), answer (answerToGive), minimum (editorToHold.getWidth(), editorToHold.getHeight())
        {
            setSize (minimum.x, minimum.y);
            addAndMakeVisible (editor);
        }

        // The editor belongs to the fixture, so the frame only detaches it here and leaves it
        // usable after the frame is gone.
        ~HostFrame() override { removeChildComponent (&editor); }

        void childBoundsChanged (juce::Component* child) override
        {
            // Skips other children and the editor resize that resized() makes itself, which would
            // otherwise come back here as a new request.
            if (child != &editor || resizingEditor)
                return;

            // Never below the minimum in either axis: with a minimum of 1115 x 697 and a request
            // of 558 x 349, the grant is 1115 x 697.
            const juce::Point<int> granted { juce::jmax (minimum.x, editor.getWidth()), juce::jmax (minimum.y, editor.getHeight()) };
            // While this is set, resized() leaves the editor alone, so the frame alone follows the
            // editor's request first, as the wrapper does.
            const juce::ScopedValueSetter<bool> framing (resizingFrameOnly, true);
            setSize (editor.getWidth(), editor.getHeight());

            if (answer == Answer::withinTheRequest)
            {
                // Still inside the framing scope, so only the frame takes the granted size here
                // and the editor stays at the size it asked for.
                setSize (granted.x, granted.y);
            }
            else
            {
                // The SafePointer skips the call if the frame is destroyed before it runs; this
                // setSize runs outside the framing scope, so resized() also moves the editor to
                // the grant.
                juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<HostFrame> (this), granted] {
                    if (safeThis != nullptr)
                        safeThis->setSize (granted.x, granted.y);
                });
            }
        }

        void resized() override
        {
            // Set only during the frame-only resize in childBoundsChanged.
            if (resizingFrameOnly)
                return;

            // Marks the editor's bounds change as the host's own, so childBoundsChanged does not
            // answer it as a new request.
            const juce::ScopedValueSetter<bool> resizing (resizingEditor, true);
            editor.setBounds (getLocalBounds());
        }

        // Runs the message loop long enough to deliver an answer posted with Answer::later before
        // the test checks any size.
        void letTheHostAnswer() const { runMessageLoop (50); }

    private:
        juce::Component& editor;
        const Answer answer;
        const juce::Point<int> minimum;
        bool resizingFrameOnly = false, resizingEditor = false;
    };

    // Each test gets its own temporary settings folder, plus an editor over a processor that
    // outlives every editor the test opens.
    class EditorWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The folder must exist before the first editor, which receives it in openEditor.
            settingsFolder.createDirectory();
            openEditor();
        }

        void TearDown() override
        {
            // The editor goes before the folder it may have written into.
            editor.reset();
            settingsFolder.deleteRecursively();
        }

        void openEditor()
        {
            // The old editor is destroyed before the new one is built, so a single editor at a
            // time refers to the processor, and the new one reads the size the old one saved.
            editor.reset();
            editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, settingsFolder);
        }

        juce::Point<int> editorSize() const { return { editor->getWidth(), editor->getHeight() }; }

        juce::Point<int> savedSize() const
        {
            // The processor keeps the size as floating point, so it is rounded to whole pixels to
            // compare with the editor.
            return { juce::roundToInt (processor.getSavedWindowWidth()), juce::roundToInt (processor.getSavedWindowHeight()) };
        }

        juce::Point<int> defaultSizeAt (GuiScalePreset preset) const
        {
            // Uses the same sizing rule as the editor, with the editor's own display area and
            // configuration, so the expected size follows the test's screen.
            return EditorSizing::computeDefaultSize (editor->getDisplayUserArea(), editor->getEditorConfig(), getGuiScaleFactor (preset));
        }

        /** The display sizes the menu shows ticked, joined by "|". */
        juce::String tickedSizes() const
        {
            // The menu is built afresh on each call, so its ticks reflect the editor's state at
            // that moment.
            auto menu = editor->getMenuBar().createDisplaySizeMenu();
            juce::StringArray ticked;

            // Only items whose id belongs to a scale preset count, so other ticked items in the
            // same menu are ignored.
            const auto isSizeItem = [] (int id) {
                const auto& table = getGuiScalePresetTable();
                return std::any_of (table.begin(), table.end(), [id] (const GuiScalePresetInfo& info) { return info.menuItemId == id; });
            };

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                if (it.getItem().isTicked && isSizeItem (it.getItem().itemID))
                    ticked.add (it.getItem().text);

            // An empty string means no display size is ticked.
            return ticked.joinIntoString ("|");
        }

        juce::File settingsFolder { TestUtilities::createUniqueTemporaryFolder ("editor-settings") };
        // Declared before editor, so that by reverse destruction order the editor is destroyed
        // before the processor it refers to.
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerAudioProcessorEditor> editor;
    };
} // namespace

TEST_F (EditorWindow, OpensAtTheDefaultSizeForTheScreenAndSavesIt)
{
    // Opening with no saved size both takes the default size for the editor's preset and saves it
    // at once.
    EXPECT_EQ (editorSize(), defaultSizeAt (editor->getGuiScalePreset()));
    EXPECT_TRUE (processor.isSavedWindowSizeSet());
    EXPECT_EQ (savedSize(), editorSize());

    EXPECT_TRUE (editor->isResizable());
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The constrainer keeps a 1.6 ratio and a minimum of 500 x 312.
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 1.6, 1.0e-6);
    EXPECT_EQ (constrainer->getMinimumWidth(), 500);
    EXPECT_EQ (constrainer->getMinimumHeight(), 312);
    // The maximum width is 1840 or the usable width, whichever is smaller: on a 1600-wide area it
    // would be 1600.
    EXPECT_EQ (constrainer->getMaximumWidth(), juce::jmin (1840, editor->getDisplayUserArea().getWidth()));
}

TEST_F (EditorWindow, PutsTheMenuBarOverTheTopNinePercentAndThePanelBelow)
{
    for (auto size : { juce::Point<int> (1115, 697), juce::Point<int> (558, 349), juce::Point<int> (1663, 1039) })
    {
        editor->setSize (size.x, size.y);
        // The bar is 9 % of the height, rounded: 697 gives 62.73, so 63; 349 gives 31.41, so 31;
        // 1039 gives 93.51, so 94.
        const auto barHeight = juce::roundToInt ((float) size.y * 0.09f);
        EXPECT_EQ (editor->getMenuBar().getBounds(), juce::Rectangle<int> (0, 0, size.x, barHeight));
        EXPECT_EQ (editor->getMainPanel().getBounds(), juce::Rectangle<int> (0, barHeight, size.x, size.y - barHeight));
        EXPECT_TRUE (editor->getMenuBar().getSettingsButton().isVisible());
    }
}

TEST_F (EditorWindow, RemembersDraggedSizesButNotThoseBelowTheMinimum)
{
    editor->setSize (900, 563);
    EXPECT_EQ (savedSize(), juce::Point<int> (900, 563));

    // Set directly, below the limits, as a host might: shown, but not remembered.
    editor->setSize (480, 300);
    // 480 x 300 is below the 500 x 312 minimum, so the saved size stays 900 x 563.
    EXPECT_EQ (savedSize(), juce::Point<int> (900, 563));

    openEditor();
    // A fresh editor opens at the 900 x 563 saved by the drag.
    EXPECT_EQ (editorSize(), juce::Point<int> (900, 563));
}

TEST_F (EditorWindow, CornerDragsKeepTheAspectRatioAndLimits)
{
    auto* constrainer = editor->getConstrainer();
    const auto area = editor->getDisplayUserArea();

    const struct
    {
        juce::Point<int> requested;
    } cases[] = { { { 1300, 700 } }, { { 200, 100 } }, { { 5000, 3000 } } };

    for (auto& c : cases)
    {
        auto bounds = juce::Rectangle<int> (c.requested.x, c.requested.y);
        // The four flags say the top and left edges stay and the bottom and right move, as in a
        // bottom-right corner drag.
        constrainer->checkBounds (bounds, editor->getBounds(), area, false, false, true, true);
        EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), 1.6, 0.01) << bounds.toString();
        EXPECT_GE (bounds.getWidth(), 500);
        EXPECT_LE (bounds.getWidth(), 1840);
    }
}

TEST_F (EditorWindow, ADisplaySizeFromTheMenuReplacesTheDraggedSize)
{
    editor->setSize (900, 563);

    for (auto preset : { GuiScalePreset::scale50, GuiScalePreset::scale150, GuiScalePreset::scale100 })
    {
        // A preset's enum value is its index into the preset table.
        editor->getMenuBar().handleDisplaySizeMenuResult (getGuiScalePresetTable()[(size_t) preset].menuItemId);
        EXPECT_EQ (editor->getGuiScalePreset(), preset);
        EXPECT_EQ (editor->getMenuBar().getGuiScalePreset(), preset);
        // Choosing a preset sets it on both the editor and the menu bar, resizes to that preset's
        // default size and saves that size, replacing the dragged 900 x 563.
        EXPECT_EQ (editorSize(), defaultSizeAt (preset));
        EXPECT_EQ (savedSize(), defaultSizeAt (preset)) << getGuiScaleKeyText (preset);
    }

    // The same size again still drops a dragged one.
    editor->setSize (1000, 625);
    editor->getMenuBar().handleDisplaySizeMenuResult (getGuiScalePresetTable()[(size_t) GuiScalePreset::scale100].menuItemId);
    EXPECT_EQ (editorSize(), defaultSizeAt (GuiScalePreset::scale100));
}

TEST_F (EditorWindow, ReopensAtTheSizeSavedInTheProjectClampedToTheScreen)
{
    const struct
    {
        int screenHeight;
        float width, height;
        juce::Point<int> expected;
    } cases[] = {
        { 1040, 1000.0f, 625.0f, { 1000, 625 } },
        { 1040, 400.0f, 250.0f, { 500, 312 } },
        { 1200, 2400.0f, 1500.0f, { 1840, 1150 } },
        { 1040, 2400.0f, 1500.0f, { 1600, 1000 } }, // with a host's frame, never taller than the usable area
    };

    for (auto& c : cases)
    {
        // Overrides the usable screen area for this pass only; openEditor runs inside its scope,
        // so the new editor is sized against it.
        ScopedUsableArea screen ({ 0, 0, 1920, c.screenHeight });
        processor.setSavedWindowSize (c.width, c.height);
        openEditor();
        EXPECT_EQ (editorSize(), c.expected) << c.width << " x " << c.height << " on a screen " << c.screenHeight << " high";
    }
}

TEST_F (EditorWindow, TheMenuTicksTheDisplaySizeOnlyWhileTheWindowHasItsSize)
{
    ScopedUsableArea screen ({ 0, 0, 1920, 1040 });
    // With no saved size the editor opens at its default, which the menu ticks as 100 %.
    processor.clearSavedWindowSize();
    openEditor();
    EXPECT_EQ (tickedSizes(), "100%");

    editor->setSize (900, 563);
    // A dragged size matches no preset, so nothing is ticked.
    EXPECT_EQ (tickedSizes(), "");

    editor->getMenuBar().handleDisplaySizeMenuResult (getGuiScalePresetTable()[(size_t) GuiScalePreset::scale75].menuItemId);
    // Choosing a preset restores its tick together with its size.
    EXPECT_EQ (tickedSizes(), "75%");

    // Reopened at a dragged size, the window has no display size's size.
    editor->setSize (1000, 625);
    openEditor();
    // The reopened editor restores 1000 x 625 from the processor, a size no preset has.
    EXPECT_EQ (editorSize(), juce::Point<int> (1000, 625));
    EXPECT_EQ (tickedSizes(), "");
}

TEST_F (EditorWindow, ASizeTheHostWillNotGiveLeavesNoDisplaySizeTickedAndTheGrantedSizeSaved)
{
    ScopedUsableArea screen ({ 0, 0, 1920, 1040 });

    for (auto answer : { HostFrame::Answer::withinTheRequest, HostFrame::Answer::later })
    {
        SCOPED_TRACE (answer == HostFrame::Answer::later ? "answered later" : "answered within the request");
        // Each pass starts from a cleared saved size and a fresh editor, so the first pass leaves
        // nothing behind for the second.
        processor.clearSavedWindowSize();
        openEditor();
        const auto opening = editorSize();
        // The frame takes the editor's opening size as the host's minimum.
        HostFrame frame (*editor, answer);

        // This host keeps the window's opening size as its minimum: 50 % does not fit.
        editor->getMenuBar().handleDisplaySizeMenuResult (getGuiScalePresetTable()[(size_t) GuiScalePreset::scale50].menuItemId);
        frame.letTheHostAnswer();

        // The host's refusal wins: the editor and frame end at the opening size, that size is
        // saved, and the 50 % preset is not ticked.
        EXPECT_EQ (editorSize(), opening);
        EXPECT_EQ (frame.getWidth(), opening.x);
        EXPECT_EQ (savedSize(), opening);
        EXPECT_EQ (tickedSizes(), "");

        // A size the host grants as asked is ticked again.
        editor->getMenuBar().handleDisplaySizeMenuResult (getGuiScalePresetTable()[(size_t) GuiScalePreset::scale125].menuItemId);
        frame.letTheHostAnswer();

        // 125 % is larger than the minimum, so the host grants it whole and the editor, saved size
        // and tick all follow it.
        EXPECT_EQ (editorSize(), defaultSizeAt (GuiScalePreset::scale125));
        EXPECT_EQ (savedSize(), defaultSizeAt (GuiScalePreset::scale125));
        EXPECT_EQ (tickedSizes(), "125%");
    }
}

TEST_F (EditorWindow, SnapshotsOfTheWholeEditorInProcess)
{
    // Loads the first factory preset, so the snapshots show a loaded state rather than an empty
    // one.
    processor.loadFactoryPreset (processor.getFactoryPresetNames()[0]);
    openEditor();

    for (auto preset : { GuiScalePreset::scale50, GuiScalePreset::scale100, GuiScalePreset::scale150 })
    {
        editor->getMenuBar().handleDisplaySizeMenuResult (getGuiScalePresetTable()[(size_t) preset].menuItemId);
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_TRUE (writeSnapshot (image, "editor-in-process-" + getGuiScaleKeyText (preset) + ".png").existsAsFile());
        // At every scale the pixel near the top-left corner must have the same fixed colour.
        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff0a0b0c));
    }
}
