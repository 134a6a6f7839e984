/*
 * Maps frequency and gain to positions inside the plot rectangle and back, clamping both ways to
 * the shown ranges, so drawing and clicking use one mapping.
 */
#include "PlotMapping.h"

#include <cmath>

namespace
{
    // frequencyToX divides by this log span, so 20 Hz lands on the plot's left edge and 20 kHz on
    // its right.
    const float logOfFrequencySpan = std::log (PlotMapping::maximumFrequency / PlotMapping::minimumFrequency);

    // A plot of no size maps every point to its start instead of dividing by zero.
    float fractionAlong (float position, float start, float length) noexcept
    {
        if (! (length > 0.0f))
            return 0.0f;

        return juce::jlimit (0.0f, 1.0f, (position - start) / length);
    }
} // namespace

PlotMapping::PlotMapping (float panelWidth, float graphWidth, float graphHeight) noexcept
{
    const auto left = 0.04f * panelWidth;
    // With a graph too short for the usual top inset, the top moves up to leave room for the
    // bottom one. For example, W = 1000 and graphHeight = 500 give top = min(460, 74) = 74 and a
    // plot height of 500 - 40 - 74 = 386.
    const auto top = juce::jmin (graphHeight - 0.04f * panelWidth, 0.074f * panelWidth);
    plot = { left,
             top,
             juce::jmax (graphWidth - 0.08f * panelWidth, 0.0f),
             juce::jmax (graphHeight - 0.04f * panelWidth - 0.074f * panelWidth, 0.0f) };
}

float PlotMapping::frequencyToX (float frequencyHz) const noexcept
{
    const auto f = juce::jlimit (minimumFrequency, maximumFrequency, frequencyHz);
    // For example, 632 Hz, the geometric middle of 20 Hz and 20 kHz, lands near the horizontal
    // centre of the plot.
    return plot.getX() + plot.getWidth() * std::log (f / minimumFrequency) / logOfFrequencySpan;
}

float PlotMapping::gainToY (float gainDb) const noexcept
{
    const auto g = juce::jlimit (-gainSpanDb, gainSpanDb, gainDb);
    // 0 dB falls at the vertical middle of the plot, +18 dB at its top and -18 dB at its bottom.
    return plot.getY() + plot.getHeight() * (gainSpanDb - g) / (2.0f * gainSpanDb);
}

float PlotMapping::xToFrequency (float x) const noexcept
{
    const auto t = fractionAlong (x, plot.getX(), plot.getWidth());
    return minimumFrequency * std::pow (maximumFrequency / minimumFrequency, t);
}

float PlotMapping::yToGain (float y) const noexcept
{
    // This is the inverse of gainToY; points above or below the plot clamp to +18 dB or -18 dB.
    return gainSpanDb - 2.0f * gainSpanDb * fractionAlong (y, plot.getY(), plot.getHeight());
}
