/*
 * Tests the knobs' text boxes in both directions: a band value in the processor must appear as the
 * expected text, and text typed into a box must change the band through one undoable edit. A
 * further test checks that power off makes the boxes read-only and paints their text transparent.
 * Every case loads its band through setBands first, so no case inherits state from the one before.
 */
#include "PanelFixture.h"

namespace
{
    // Only direct children are searched, and the first Label found is taken as the slider's text
    // box. Throwing instead of returning a dummy label makes a knob without a box fail the test.
    juce::Label& textBoxOf (juce::Slider& knob)
    {
        for (auto* child : knob.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::logic_error ("knob without a text box");
    }
} // namespace

TEST_F (PanelFixture, ValuesReadAsTheKnobsShowThem)
{
    // The cases trace the formatting: frequency switches from Hz with up to two decimals to kHz
    // with exactly two at 1000 (999.99 gives "999.99 Hz", 1000 gives "1.00 kHz"), and dB and ms
    // values take one decimal, so 2.26 dB shows as "2.3 dB".
    struct TextCase
    {
        KnobId knob;
        float value;
        const char* text;
    };

    // A band's own values, shown by the knobs' text boxes: a knob that snapped 1 kHz to a step
    // held in single precision once showed "1000 Hz" and "-0.0 dB".
    const TextCase cases[] {
        { frequencyKnob, 20.0f, "20 Hz" },
        { frequencyKnob, 440.0f, "440 Hz" },
        { frequencyKnob, 523.25f, "523.25 Hz" },
        { frequencyKnob, 999.99f, "999.99 Hz" },
        { frequencyKnob, 1000.0f, "1.00 kHz" },
        { frequencyKnob, 2500.0f, "2.50 kHz" },
        { frequencyKnob, 20000.0f, "20.00 kHz" },
        { gainKnob, -18.0f, "-18.0 dB" },
        { gainKnob, 0.0f, "0.0 dB" },
        { gainKnob, 2.26f, "2.3 dB" },
        { qKnob, 0.707f, "0.71" },
        { thresholdKnob, -24.0f, "-24.0 dB" },
        { rangeKnob, 0.0f, "0.0 dB" },
        { attackKnob, 15.0f, "15.0 ms" },
        { releaseKnob, 900.0f, "900.0 ms" },
    };

    for (const auto& c : cases)
    {
        // A dynamic bell is used so that the threshold, range, attack and release rows also apply
        // to the band.
        auto band = makeBand (BandType::Bell, BandMode::Dynamic);
        // The kKnobs entry writes only its own field, so every other value stays at makeBand's
        // defaults.
        kKnobs[c.knob]->set (band, c.value);
        setBands ({ band }, 0);
        EXPECT_EQ (textBoxOf (knob (c.knob)).getText(), juce::String (c.text)) << kKnobs[c.knob]->name << " " << c.value;
    }
}

TEST_F (PanelFixture, TypedTextSetsTheBandThroughTheKnobsTextBox)
{
    struct TypedCase
    {
        KnobId knob;
        const char* typed;
        float expected;
    };

    // Frequency accepts a k suffix as thousands and treats a bare number as Hz, and every result
    // is clamped to the knob's range: "50 kHz" becomes 20000, "-40" dB becomes -18, and release
    // "1.5 s" reads 1.5, which is raised to 5.
    const TypedCase cases[] {
        { frequencyKnob, "2.5 kHz", 2500.0f },
        { frequencyKnob, "2.5k", 2500.0f },
        { frequencyKnob, "1.00 kHz", 1000.0f },
        { frequencyKnob, "440", 440.0f },
        { frequencyKnob, "440 Hz", 440.0f },
        { frequencyKnob, "2.5", 20.0f }, // Hz, limited to the range
        { frequencyKnob, "50 kHz", 20000.0f },
        { gainKnob, "3.5 dB", 3.5f },
        { gainKnob, "-40", -18.0f },
        { qKnob, "4 wide", 4.0f },
        { releaseKnob, "1.5 s", 5.0f }, // only the leading number counts outside Frequency
    };

    for (const auto& c : cases)
    {
        // Starting at 1234 Hz and 1 dB makes every typed value a real change, which is needed for
        // the undo check below.
        const auto original = makeBand (BandType::Bell, BandMode::Dynamic, 1234.0f, 1.0f);
        setBands ({ original }, 0);

        // sendNotificationSync runs the label's listeners before setText returns, so the band can
        // be read on the next line.
        textBoxOf (knob (c.knob)).setText (c.typed, juce::sendNotificationSync);

        const auto band = processor.getBand (0).settings;
        EXPECT_NEAR (kKnobs[c.knob]->get (band), c.expected, 1.0e-3f) << kKnobs[c.knob]->name << " \"" << c.typed << "\"";
        EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band") << c.typed;

        // A single undo has to restore the original value, so each typed entry must be recorded as
        // exactly one step.
        processor.undo();
        EXPECT_FLOAT_EQ (kKnobs[c.knob]->get (processor.getBand (0).settings), kKnobs[c.knob]->get (original)) << c.typed;
    }

    // After the last undo the box shows the restored 1234 Hz, rounded to two decimals of kHz.
    EXPECT_EQ (textBoxOf (knob (frequencyKnob)).getText(), "1.23 kHz");
}

TEST_F (PanelFixture, PowerOffHidesAndLocksTheValueTexts)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static) }, 0);
    ASSERT_TRUE (knob (gainKnob).isTextBoxEditable());

    // Power is switched with a real click on the button; the click changes the processor, and the
    // panel only picks it up on the refresh that follows.
    Mouse::click (button ("power"));
    ASSERT_FALSE (processor.isPowerOn());
    panel->refreshFromProcessor();

    for (auto id : { frequencyKnob, gainKnob, qKnob })
    {
        EXPECT_FALSE (knob (id).isTextBoxEditable()) << kKnobs[id]->name;
        // The text is hidden by a transparent colour rather than by hiding the label.
        EXPECT_EQ (textBoxOf (knob (id)).findColour (juce::Label::textColourId), juce::Colours::transparentBlack) << kKnobs[id]->name;
    }

    Mouse::click (button ("power"));
    panel->refreshFromProcessor();
    EXPECT_TRUE (processor.isPowerOn());
    EXPECT_EQ (textBoxOf (knob (gainKnob)).findColour (juce::Label::textColourId), juce::Colour (0xe0cee4ee));
}
