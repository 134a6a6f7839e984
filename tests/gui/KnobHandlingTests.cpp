/*
 * Tests how the band knobs handle mouse and keyboard in the panel. A double-click or Alt-click
 * sets the default as one undo step. Ctrl (the command modifier) makes drags and wheel moves fine,
 * without a jump when pressed mid-drag. An entry that cannot be read is refused with a visible
 * mark while the value stays, and a double-click in the value box selects the whole entry. The two
 * helpers drive a knob as a user would, by dragging in ten steps or by typing through its label's
 * editor; Knob::isReadableEntry is also tested on its own.
 */
#include "PanelFixture.h"
#include "plugin/Parameters.h"

namespace
{
    // JUCE's commandModifier is Ctrl on Windows and Linux and Cmd on macOS.
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::commandModifier);

    /** The knob's value after a vertical drag of `pixels` upwards from its centre. */
    double valueAfterDrag (juce::Slider& knob, float pixels, juce::ModifierKeys mods)
    {
        const auto start = knob.getLocalBounds().getCentre().toFloat();

        Mouse::press (knob, start, mods);

        // Ten moves of a tenth each, ending at the full distance, instead of one jump.
        for (int step = 1; step <= 10; ++step)
            Mouse::drag (knob, start, start.translated (0.0f, -pixels * (float) step / 10.0f), mods);

        Mouse::release (knob, start, start.translated (0.0f, -pixels), mods);
        return knob.getValue();
    }

    void typeInto (juce::Slider& knob, const juce::String& text)
    {
        // The slider's first child is taken as its value box; in a void helper the ASSERT only
        // returns early if it is not a Label.
        auto* box = dynamic_cast<juce::Label*> (knob.getChildComponent (0));
        ASSERT_NE (box, nullptr);
        box->showEditor();
        auto* editor = box->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (text, false);
        // hideEditor (false) keeps the typed text instead of discarding it, which is what makes
        // the knob read the entry.
        box->hideEditor (false);
    }
} // namespace

//==============================================================================
TEST_F (PanelFixture, DoubleClickOrAltClickSetsAKnobsDefaultAsOneUndoStep)
{
    // A gesture on one knob and the default it should land on: gain 0 dB, frequency 1000 Hz, q 1.
    struct Case
    {
        const char* what;
        KnobId knobId;
        std::function<void (juce::Slider&)> gesture;
        double expected;
    };

    const Case cases[] {
        { "double-click on Gain", gainKnob, [] (juce::Slider& k) { Mouse::doubleClick (k); }, 0.0 },
        { "Alt-click on Gain", gainKnob, [] (juce::Slider& k) { Mouse::click (k, juce::ModifierKeys::altModifier); }, 0.0 },
        { "double-click on Frequency", frequencyKnob, [] (juce::Slider& k) { Mouse::doubleClick (k); }, 1000.0 },
        { "Alt-click on Q", qKnob, [] (juce::Slider& k) { Mouse::click (k, juce::ModifierKeys::altModifier); }, 1.0 },
    };

    for (const auto& c : cases)
    {
        // Each case starts from the same band 0, so the undo after it can be compared with a known
        // state.
        setBands ({ makeActiveBand (BandType::Bell, 3150.0f, 7.5f, 4.0f) }, 0);
        const auto before = processor.getBand (0).settings;

        c.gesture (knob (c.knobId));

        // kKnobs gives, per KnobId, an object whose get reads that knob's value from band
        // settings.
        EXPECT_NEAR (kKnobs[(size_t) c.knobId]->get (processor.getBand (0).settings), c.expected, 1.0e-4) << c.what;
        ASSERT_TRUE (processor.canUndo()) << c.what;
        processor.undo();
        EXPECT_EQ (processor.getBand (0).settings, before) << c.what;
        // One undo restores the band and leaves nothing more to undo, so the reset was a single
        // step.
        EXPECT_FALSE (processor.canUndo()) << c.what << ": more than one step";
    }
}

TEST_F (PanelFixture, CtrlDragAndCtrlWheelMoveAKnobInTenthSteps)
{
    setBands ({ makeActiveBand (BandType::Bell, 1000.0f, 0.0f) }, 0);
    auto& gain = knob (gainKnob);

    // The same 40-pixel drag from 0 dB, once plain and once with Ctrl.
    const auto coarse = valueAfterDrag (gain, 40.0f, {});
    gain.setValue (0.0, juce::sendNotificationSync);
    const auto fine = valueAfterDrag (gain, 40.0f, ctrl);

    ASSERT_GT (coarse, 1.0);
    EXPECT_NEAR (fine, coarse * Knob::fineFactor, 0.02) << "coarse " << coarse;

    // Ctrl pressed in the middle of a drag: the knob goes on from where it is, without a jump.
    gain.setValue (0.0, juce::sendNotificationSync);
    const auto start = gain.getLocalBounds().getCentre().toFloat();
    Mouse::press (gain, start);
    Mouse::drag (gain, start, start.translated (0.0f, -20.0f));
    // Value after 20 plain pixels; then one more pixel with Ctrl now held.
    const auto half = gain.getValue();
    Mouse::drag (gain, start, start.translated (0.0f, -21.0f), ctrl);
    // The tolerance is a tenth of the coarse change per pixel plus 0.011: with coarse at 8 dB that
    // is 0.031 dB, so a jump to where a fine drag from the start would be fails.
    EXPECT_NEAR (gain.getValue(), half, 0.1 * coarse / 40.0 + 0.011);
    Mouse::release (gain, start, start.translated (0.0f, -21.0f), ctrl);

    gain.setValue (0.0, juce::sendNotificationSync);
    // A wheel move of 0.2, plain and then with Ctrl, each from 0 dB.
    Mouse::wheel (gain, 0.2f);
    const auto wheelStep = gain.getValue();
    gain.setValue (0.0, juce::sendNotificationSync);
    Mouse::wheel (gain, 0.2f, ctrl);
    const auto fineWheelStep = gain.getValue();

    ASSERT_GT (wheelStep, 0.5);
    EXPECT_NEAR (fineWheelStep, wheelStep * Knob::fineFactor, 0.02);
    // The fine wheel step reached the processor's band as well as the slider.
    EXPECT_NEAR (processor.getBand (0).settings.gain, fineWheelStep, 1.0e-3);
}

TEST_F (PanelFixture, AnEntryThatCannotBeReadIsRefusedVisiblyAndTheValueStays)
{
    setBands ({ makeActiveBand (BandType::Bell, 1000.0f, 4.0f) }, 0);
    auto& gain = knob (gainKnob);
    auto& asKnob = dynamic_cast<Knob&> (gain);

    // The empty string counts as refused too; after each entry the gain stays at 4 dB and its text
    // unchanged.
    for (const auto* refused : { "abc", "0.0 3", "", "dB" })
    {
        typeInto (gain, refused);
        EXPECT_FLOAT_EQ (processor.getBand (0).settings.gain, 4.0f) << "\"" << refused << "\"";
        EXPECT_TRUE (asKnob.isShowingRefusal()) << "\"" << refused << "\"";
        EXPECT_EQ (gain.getTextFromValue (gain.getValue()), "4.0 dB");
    }

    // Red around the value box, gone with the next readable entry's timer.
    const auto box = gain.getLookAndFeel().getSliderLayout (gain).textBoxBounds;
    // Sampled at the middle of the value box's top edge; red must be more than twice the green.
    const auto frame = pixelAt (gain, { box.getCentreX(), box.getY() });
    EXPECT_GT (frame.getRed(), 2 * frame.getGreen()) << frame.toDisplayString (false);

    // A leading space and the unit are accepted.
    typeInto (gain, " -3.5 dB");
    EXPECT_FLOAT_EQ (processor.getBand (0).settings.gain, -3.5f);

    // On the frequency knob a k reads as thousands: "3k" becomes 3000 Hz.
    typeInto (knob (frequencyKnob), "3k");
    EXPECT_FLOAT_EQ (processor.getBand (0).settings.frequency, 3000.0f);
}

// Only the first number counts; after it may follow nothing or text with no further number, so "4
// wide" passes and "0.0 dB3" does not.
TEST (KnobEntry, IsANumberWithNoOtherNumberAfterIt)
{
    struct Case
    {
        const char* text;
        bool readable;
    } cases[] = {
        { "3", true },
        { "-3.5 dB", true },
        { "+2db", true },
        { "2.5 kHz", true },
        { "3k", true },
        { ".5", true },
        { " 50 % ", true },
        // What follows the number is its unit, read or ignored by the field.
        { "4 wide", true },
        { "0.0 3", false },
        { "0.0 dB3", false },
        { "abc", false },
        { "", false },
        { "-", false },
        { "dB 3", false },
        { "1.2.3 4", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Knob::isReadableEntry (c.text), c.readable) << "\"" << c.text << "\"";
}

TEST_F (PanelFixture, ADoubleClickIntoAValueBoxSelectsTheWholeEntry)
{
    setBands ({ makeActiveBand (BandType::Bell, 1000.0f, 4.0f) }, 0);
    auto& gain = knob (gainKnob);

    // Through the window, so the framework counts the clicks and runs every listener.
    panel->addToDesktop (0);
    panel->setVisible (true);
    auto* peer = panel->getPeer();
    ASSERT_NE (peer, nullptr);

    const auto box = gain.getLookAndFeel().getSliderLayout (gain).textBoxBounds;
    // Over the unit, where a double-click selects the word "dB" alone.
    const auto point = panel->getLocalPoint (&gain, juce::Point<int> (box.getRight() - 4, box.getCentreY())).toFloat();
    // Clicks carry their own times, 60 ms apart, so both press and release pairs fall within one
    // double-click.
    auto time = juce::Time::currentTimeMillis();

    for (int click = 0; click < 2; ++click)
    {
        // A press with the left button held, then a release with no buttons, each moving the time
        // on.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 60);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, point, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 60);
    }

    auto* label = dynamic_cast<juce::Label*> (gain.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr) << "the first click opens the box for typing";
    // The whole entry, number and unit, is selected, not only the word under the point.
    EXPECT_EQ (editor->getHighlightedText(), "4.0 dB");

    // The panel leaves the desktop again, so its window does not outlive the test.
    panel->removeFromDesktop();
}
