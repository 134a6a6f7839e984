#pragma once

#include <juce_core/juce_core.h>

/** A one-line progress bar on standard error, shown only for inputs long enough to wait for. */
class ProgressBar
{
public:
    ProgressBar (juce::int64 totalSamples, double sampleRate);

    void update (juce::int64 samplesDone);
    void finish();
    void abandon();

private:
    void draw (int percent);

    juce::int64 total;
    bool visible;
    int lastPercent = -1;
};
