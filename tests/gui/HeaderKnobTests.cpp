/*
 * Checks the output and mix knobs in the header as a host sees them. Each must be visible, show
 * its default text and share the band knobs' look. Dragged, it must move its parameter inside one
 * begin/end gesture, and a double-click must set its default again. A HostView records the
 * parameter's events during the drag, and at the end a value set from the host side must reach the
 * knob once the message loop has run.
 */
#include "HostView.h"
#include "PanelFixture.h"
#include "plugin/Parameters.h"

TEST_F (PanelFixture, OutputAndMixKnobsTurnTheirParametersAsHostGesturesAndShowTheirValues)
{
    // dragPixels counts upwards; expectedAbove is the least change of the plain value in the
    // drag's direction: output up by more than 0.5 dB for 30 pixels up, mix down by more than 1
    // for 30 pixels down.
    struct Case
    {
        const char* id;
        const char* initialText;
        float dragPixels;
        float expectedAbove;
    } cases[] = { { Parameters::output, "0.0 dB", 30.0f, 0.5f }, { Parameters::mix, "100 %", -30.0f, -1.0f } };

    for (const auto& c : cases)
    {
        auto& dial = dynamic_cast<juce::Slider&> (control (c.id));
        auto& parameter = *processor.getParameters().getParameter (c.id);
        ASSERT_TRUE (dial.isVisible() && ! dial.getBounds().isEmpty()) << c.id;
        EXPECT_EQ (dial.getTextFromValue (dial.getValue()), c.initialText) << c.id;
        EXPECT_EQ (&dial.getLookAndFeel(), &knob (frequencyKnob).getLookAndFeel()) << c.id << ": the band knobs' look";

        const auto before = parameter.convertFrom0to1 (parameter.getValue());
        HostView host (parameter);
        const auto start = dial.getLocalBounds().getCentre().toFloat();
        Mouse::press (dial, start);
        Mouse::drag (dial, start, start.translated (0.0f, -c.dragPixels));
        Mouse::release (dial, start, start.translated (0.0f, -c.dragPixels));

        const auto after = parameter.convertFrom0to1 (parameter.getValue());
        // The sign turns for a downward drag, so both cases ask for a change larger than the size
        // of expectedAbove in the direction dragged.
        EXPECT_GT ((after - before) * (c.dragPixels > 0 ? 1.0f : -1.0f), std::abs (c.expectedAbove)) << c.id;
        // At least a begin, one value and an end.
        ASSERT_GE (host.events.size(), 3) << c.id;
        EXPECT_EQ (host.events[0], "begin") << c.id;
        EXPECT_EQ (host.events[host.events.size() - 1], "end") << c.id;
        EXPECT_FALSE (host.events.contains ("value outside a gesture")) << c.id;

        // A double-click sets the default again.
        Mouse::doubleClick (dial);
        EXPECT_FLOAT_EQ (parameter.getValue(), parameter.getDefaultValue()) << c.id;
    }

    // A host's move shows on the knob.
    processor.getParameters().getParameter (Parameters::output)->setValueNotifyingHost (processor.getParameters().getParameter (Parameters::output)->convertTo0to1 (-6.5f));
    // The knob catches up through the message loop, which gets 50 ms before its text is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    auto& output = dynamic_cast<juce::Slider&> (control (Parameters::output));
    EXPECT_EQ (output.getTextFromValue (output.getValue()), "-6.5 dB");
}
