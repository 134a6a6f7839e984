/*
 * Draws a 40-column bar on standard error. It rewrites one line with a carriage return and redraws
 * only when the whole percentage changes. Inputs shorter than 20 seconds never show it.
 */
#include "ProgressBar.h"

#include <iostream>

namespace
{
    constexpr double minimumSecondsToShow = 20.0;
    constexpr int width = 40;
} // namespace

ProgressBar::ProgressBar (juce::int64 totalSamples, double sampleRate)
    : total (totalSamples)
    , visible (sampleRate > 0.0 && (double) totalSamples / sampleRate >= minimumSecondsToShow)
{
}

void ProgressBar::update (juce::int64 samplesDone)
{
    if (! visible || total <= 0)
        return;

    // For example, 661,500 of 1,323,000 samples (30 s at 44.1 kHz) is 50%, drawn as 20 '#' and 20
    // spaces.
    const auto percent = (int) (100 * samplesDone / total);

    if (percent != lastPercent)
        draw (percent);
}

void ProgressBar::draw (int percent)
{
    lastPercent = percent;
    const auto filled = percent * width / 100;
    std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), ' ') << "] " << percent << "%" << std::flush;
}

void ProgressBar::finish()
{
    if (visible)
    {
        // Draws 100% even if update never drew the bar, so a visible bar always ends full.
        draw (100);
        std::cerr << std::endl;
    }
}

void ProgressBar::abandon()
{
    // Ends the bar's line only if something was drawn, so an error message that follows starts on
    // a fresh line.
    if (visible && lastPercent >= 0)
        std::cerr << std::endl;
}
