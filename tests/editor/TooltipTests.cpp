/*
 * Checks the editor's tooltips: the texts of named controls, undo and redo naming the step they
 * would take, the text of a hovered band node in the graph, and that the editor's tooltip window
 * shows a tip after the pointer rests on a control, even before the editor has the keyboard. The
 * fixture opens a 960 by 600 editor with band 0 selected; find looks components up by ID or name,
 * and hover and waitForTip drive the window on the desktop.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "gui/BandNodes.h"
#include "gui/DrawnText.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

namespace
{
    class EditorTooltips : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            settingsFolder.createDirectory();
            editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, settingsFolder);
            editor->setSize (960, 600);
            // Band 0 is selected and the panel refreshed before any check, so the controls for the
            // selected band refer to a band.
            editor->getMainPanel().selectBand (0);
            editor->getMainPanel().refreshFromProcessor();
        }

        void TearDown() override
        {
            editor.reset();
            settingsFolder.deleteRecursively();
        }

        // On a miss it records a failure and returns the editor itself, so the caller still gets a
        // reference and the test carries on.
        juce::Component& find (const juce::String& id)
        {
            auto* found = findDescendant (*editor, id);
            EXPECT_NE (found, nullptr) << id;
            return found != nullptr ? *found : *editor;
        }

        // Depth first, the parent before its children, matching either the component ID or the
        // name; the first match wins.
        static juce::Component* findDescendant (juce::Component& parent, const juce::String& id)
        {
            if (parent.getComponentID() == id || parent.getName() == id)
                return &parent;

            for (auto* child : parent.getChildren())
                if (auto* found = findDescendant (*child, id))
                    return found;

            return nullptr;
        }

        juce::String tooltipOf (const juce::String& id)
        {
            // A component that is not a TooltipClient gives a marker text, which fails any
            // expected tip.
            auto* client = dynamic_cast<juce::TooltipClient*> (&find (id));
            return client != nullptr ? client->getTooltip() : juce::String ("(no tooltip client)");
        }

        /** Moves the pointer over a component of the editor, which must be on the desktop. */
        void hover (juce::Component& target)
        {
            // isShowing holds only for a component on the desktop, so tests call this after
            // addToDesktop.
            ASSERT_TRUE (target.isShowing());
            const auto pointer = target.getScreenBounds().getCentre();
            juce::Desktop::setMousePosition (pointer);

            // Under Xvfb the server's report of that move does not reliably reach the window (it never
            // did once the idle editor stopped repainting), so the window is handed the move as well.
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (pointer.toFloat()), {},
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
            // Lets the message loop handle the move before the caller checks the tooltip window.
            runMessageLoop (300);
        }

        bool waitForTip()
        {
            auto& tooltipWindow = editor->getTooltipWindow();

            // Polls in steps of 100, up to 3000 in all, and stops as soon as the window shows.
            for (int waited = 0; waited < 3000 && ! tooltipWindow.isVisible(); waited += 100)
                runMessageLoop (100);

            return tooltipWindow.isVisible();
        }

        juce::File settingsFolder { TestUtilities::createUniqueTemporaryFolder ("tooltip-settings") };
        TalEqualizerAudioProcessor processor;
        std::unique_ptr<TalEqualizerAudioProcessorEditor> editor;
    };
} // namespace

TEST_F (EditorTooltips, TypeButtonsHeaderButtonsUndoRedoAndTheGearHaveTheirTips)
{
    const struct
    {
        const char* id;
        const char* expected;
    } cases[] = {
        { "Bell", "Bell" },
        { "Low Shelf", "Low Shelf" },
        { "High Shelf", "High Shelf" },
        { "High-pass", "High-pass" },
        { "Low-pass", "Low-pass" },
        { "Notch", "Notch" },
        { "power", "Switches the equalizer on or off" },
        { "addBand", "Adds a band where the graph has room" },
        { "deleteBand", "Deletes the selected band" },
        { "listenBand", "Listen to this band alone" },
        { "bandBypass", "Switch this band on or off; it keeps its settings" },
        { "output", "The level of the whole output" },
        { "mix", "How much of the equalized sound is mixed with the dry sound" },
        { "Undo", "Undo" },
        { "Redo", "Redo" },
        { "A", "A plays now" },
        { "B", "Switch to B" },
        { "Copy", "Copy A to B" },
        { "Settings", "Display size" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (tooltipOf (c.id), c.expected) << c.id;
}

TEST_F (EditorTooltips, UndoAndRedoNameTheStepTheyWouldTake)
{
    // The gesture names the undo step "Edit Band"; the buttons are refreshed by hand after each
    // change so their tips follow.
    processor.openUndoGesture ("Edit Band");
    auto band = processor.getBand (0).settings;
    band.gain = 4.0f;
    processor.editBand (0, band);
    processor.closeUndoGesture();
    editor->getMenuBar().updateUndoRedoButtons();

    EXPECT_EQ (tooltipOf ("Undo"), "Undo Edit Band");
    EXPECT_EQ (tooltipOf ("Redo"), "Redo");

    processor.undo();
    editor->getMenuBar().updateUndoRedoButtons();

    EXPECT_EQ (tooltipOf ("Undo"), "Undo");
    EXPECT_EQ (tooltipOf ("Redo"), "Redo Edit Band");
}

TEST_F (EditorTooltips, AHoveredNodeDescribesItsBand)
{
    const struct
    {
        BandSettings band;
        const char* expected;
    } cases[] = {
        { { true, 1000.0f, 3.0f, 1.0f, BandType::Bell }, "Band 3: Bell, 1.00 kHz, +3.0 dB, Q 1.00" },
        { { true, 120.0f, -4.5f, 0.71f, BandType::LowShelf }, "Band 3: Low Shelf, 120 Hz, -4.5 dB, Q 0.71" },
        { { true, 12500.0f, 6.0f, 2.0f, BandType::HighPass }, "Band 3: High-pass, 12.50 kHz, Q 2.00" },
    };

    auto& graph = editor->getMainPanel().getGraph();

    for (const auto& c : cases)
    {
        processor.setBand (2, c.band, false);
        // The node's centre comes from the graph's own mapping, and mouseMove gets a built event
        // at that point, so this test needs no desktop window.
        const auto node = BandNodes::centre (c.band, graph.getMapping());
        graph.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), node, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                           &graph, &graph, juce::Time::getCurrentTime(), node, juce::Time::getCurrentTime(), 0, false));

        // Stops the case if the hover found another band, since the tip would then describe that
        // band.
        ASSERT_EQ (graph.getHoverBand(), 2);
        EXPECT_EQ (graph.getTooltip(), c.expected);
    }
}

TEST_F (EditorTooltips, TheTooltipWindowShowsATypeButtonsTipAfterTheHoverDelay)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (true);
    runMessageLoop (200);

    auto& tooltipWindow = editor->getTooltipWindow();
    hover (find ("Bell"));
    // hover has already run the message loop, so the tip's delay is longer than the time hover
    // spends.
    EXPECT_FALSE (tooltipWindow.isVisible()) << "the tip showed before the delay";

    ASSERT_TRUE (waitForTip());

    juce::Array<int> drawn;

    // Records the glyphs the tooltip window painted and compares them with "Bell" set in a
    // 13-point font, so the window drew exactly the tip text.
    for (const auto& glyph : DrawnText::record (tooltipWindow))
        drawn.add (glyph.number);

    EXPECT_EQ (drawn, DrawnText::glyphNumbersOf ("Bell", juce::Font (13.0f)));

    editor->removeFromDesktop();
}

TEST_F (EditorTooltips, ATipShowsOnHoverBeforeAnyClickGaveTheEditorTheKeyboard)
{
    // Inside a host's window the process is not the one in front until the user clicks into the
    // editor; the framework's own tooltip window gives no tip then.
    auto& bell = find ("Bell");
    // The editor's tooltip window gives the tip whether or not the process is in front.
    EXPECT_EQ (editor->getTooltipWindow().getTipFor (bell), "Bell");

    // The comparison with the framework's own window is only meaningful when the process is not
    // the one in front.
    if (! juce::Process::isForegroundProcess())
    {
        EXPECT_EQ (juce::TooltipWindow().getTipFor (bell), "") << "the framework's window now shows tips without focus";
    }

    editor->addToDesktop (0);
    editor->setVisible (true);
    // Brings the window forward without taking the keyboard focus.
    editor->toFront (false);
    runMessageLoop (200);

    hover (find ("deleteBand"));
    EXPECT_TRUE (waitForTip());
    editor->removeFromDesktop();
}
