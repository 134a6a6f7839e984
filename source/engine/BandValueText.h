#pragma once

#include <juce_core/juce_core.h>

/** How a band's values read as text, wherever a user or a host sees them. */
namespace BandValueText
{
    /** "440 Hz", "523.25 Hz", "2.50 kHz". */
    juce::String frequencyToText (double hz);

    /** Reads the leading number as Hz, or as kHz when a "k" follows it, so "2.5 kHz" is 2500. */
    double frequencyFromText (const juce::String& text);

    /** "-3.5 dB" */
    juce::String decibelsToText (double db);

    /** "1.41" */
    juce::String qToText (double q);

    /** "15.0 ms" */
    juce::String millisecondsToText (double ms);
} // namespace BandValueText
