#include "PanelFixture.h"

namespace
{
    juce::Label& textBoxOf (juce::Slider& knob)
    {
        for (auto* child : knob.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::logic_error ("knob without a text box");
    }
} // namespace

TEST (PanelKnobText, ValuesReadAsTheKnobsShowThem)
{
    struct TextCase
    {
        KnobId knob;
        double value;
        const char* text;
    };

    const TextCase cases[] {
        { frequencyKnob, 20.0, "20 Hz" },
        { frequencyKnob, 440.0, "440 Hz" },
        { frequencyKnob, 523.25, "523.25 Hz" },
        { frequencyKnob, 999.99, "999.99 Hz" },
        { frequencyKnob, 1000.0, "1.00 kHz" },
        { frequencyKnob, 2500.0, "2.50 kHz" },
        { frequencyKnob, 20000.0, "20.00 kHz" },
        { gainKnob, -18.0, "-18.0 dB" },
        { gainKnob, 2.26, "2.3 dB" },
        { qKnob, 0.707, "0.71" },
        { thresholdKnob, -24.0, "-24.0 dB" },
        { attackKnob, 15.0, "15.0 ms" },
        { releaseKnob, 900.0, "900.0 ms" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (kKnobs[c.knob]->valueToText (c.value), c.text) << kKnobs[c.knob]->name << " " << c.value;
}

TEST_F (PanelFixture, TypedTextSetsTheBandThroughTheKnobsTextBox)
{
    struct TypedCase
    {
        KnobId knob;
        const char* typed;
        float expected;
    };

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
        const auto original = makeBand (BandType::Bell, BandMode::Dynamic, 1234.0f, 1.0f);
        setBands ({ original }, 0);

        textBoxOf (knob (c.knob)).setText (c.typed, juce::sendNotificationSync);

        const auto band = processor.getBand (0).settings;
        EXPECT_NEAR (kKnobs[c.knob]->get (band), c.expected, 1.0e-3f) << kKnobs[c.knob]->name << " \"" << c.typed << "\"";
        EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band") << c.typed;

        processor.undo();
        EXPECT_FLOAT_EQ (kKnobs[c.knob]->get (processor.getBand (0).settings), kKnobs[c.knob]->get (original)) << c.typed;
    }

    EXPECT_EQ (textBoxOf (knob (frequencyKnob)).getText(), "1.23 kHz");
}

TEST_F (PanelFixture, PowerOffHidesAndLocksTheValueTexts)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static) }, 0);
    ASSERT_TRUE (knob (gainKnob).isTextBoxEditable());

    Mouse::click (button ("power"));
    ASSERT_FALSE (processor.isPowerOn());
    panel->refreshFromProcessor();

    for (auto id : { frequencyKnob, gainKnob, qKnob })
    {
        EXPECT_FALSE (knob (id).isTextBoxEditable()) << kKnobs[id]->name;
        EXPECT_EQ (textBoxOf (knob (id)).findColour (juce::Label::textColourId), juce::Colours::transparentBlack) << kKnobs[id]->name;
    }

    Mouse::click (button ("power"));
    panel->refreshFromProcessor();
    EXPECT_TRUE (processor.isPowerOn());
    EXPECT_EQ (textBoxOf (knob (gainKnob)).findColour (juce::Label::textColourId), juce::Colour (0xe0cee4ee));
}
