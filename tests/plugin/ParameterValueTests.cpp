/*
 * Hands each host parameter each invalid normalised value (NaN, both infinities, -0.5 and 1.5) on
 * a prepared instance with a +12 dB band in slot 0. It checks that the output stays finite, then
 * restores the default and sets mix to 0 to show that the instance still responds normally.
 */
#include "TestUtilities.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>

TEST (HostParameterValues, ValuesOutsideTheRangeOrNotANumberLeaveTheOutputFiniteAndTheInstanceWorking)
{
    const float values[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), -0.5f, 1.5f };
    juce::MidiBuffer midi;

    for (auto* id : Parameters::allIds)
    {
        for (auto value : values)
        {
            SCOPED_TRACE (juce::String (id) + " = " + juce::String (value));
            TalEqualizerAudioProcessor processor;
            processor.prepareToPlay (48000.0, 512);
            auto loudBell = makeDefaultActiveBand();
            loudBell.gain = 12.0f;
            processor.setBand (0, loudBell, false);

            // The value as the framework's VST3 client hands it over, unchecked.
            auto* parameter = static_cast<juce::AudioProcessorParameter*> (processor.getParameters().getParameter (id));
            parameter->setValue (value);

            auto block = TestUtilities::makeNoise (2, 4800, 0.5f, 2);
            processor.processBlock (block, midi);
            EXPECT_TRUE (TestUtilities::isFinite (block));

            // A valid value afterwards takes effect as usual: mix 0 passes the input once the ramp is over.
            parameter->setValue (parameter->getDefaultValue());
            processor.setParameterPlainValue (Parameters::mix, 0.0f);
            processor.processBlock (block, midi);
            auto settled = TestUtilities::makeNoise (2, 4800, 0.5f, 3);
            const auto input = settled;
            processor.processBlock (settled, midi);
            // With mix at 0, the output must match the input to within 1e-5.
            EXPECT_LT (TestUtilities::maxAbsDifference (settled, input), 1.0e-5f);
        }
    }
}
