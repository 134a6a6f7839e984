#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** One parameter's automation for a render, as a DAW's lane draws it: points of time (seconds)
    and plain value (as the parameter shows it: Hz, dB, ms), joined by straight lines, the first
    value held before the first point and the last after the last.

    Written on the command line as ID:TIME:VALUE,TIME:VALUE,... ("band1Gain:0:0,2:-12").
*/
struct AutomationLane
{
    juce::String id;
    std::vector<std::pair<double, float>> points; // in time order

    /** Reads the text form; returns an error, or empty. The ID and values are checked by the
        caller, which knows the parameters. */
    juce::String parse (const juce::String& text);

    float valueAt (double seconds) const noexcept;
};
