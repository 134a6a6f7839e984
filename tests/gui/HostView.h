#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host hears of one parameter: its gestures, and values inside or outside them. */
struct HostView : juce::AudioProcessorParameter::Listener
{
    explicit HostView (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }

    ~HostView() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { events.add (gestureOpen ? "value" : "value outside a gesture"); }

    void parameterGestureChanged (int, bool starting) override
    {
        gestureOpen = starting;
        events.add (starting ? "begin" : "end");
    }

    juce::AudioProcessorParameter& parameter;
    juce::StringArray events;
    bool gestureOpen = false;
};
