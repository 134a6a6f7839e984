/*
 * Turns the command-line text of one lane into an ID and time-ordered points, then answers the
 * lane's value at any time by straight lines between them. `parse` fills `points` as it goes, so a
 * parse that fails partway can leave some points behind; only an empty result means the list is
 * complete.
 */
#include "AutomationLane.h"

namespace
{
    // Accepts only digits, signs, points and exponent letters with at least one digit, so "" and
    // "-" are refused before they reach `getDoubleValue`.
    bool isNumber (const juce::String& text)
    {
        return text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789");
    }
} // namespace

juce::String AutomationLane::parse (const juce::String& text)
{
    const auto usage = "--automate takes ID:TIME:VALUE,TIME:VALUE,... (seconds and the parameter's own value), not " + text;
    id = text.upToFirstOccurrenceOf (":", false, false).trim();
    points.clear();

    if (id.isEmpty() || ! text.contains (":"))
        return usage;

    for (const auto& point : juce::StringArray::fromTokens (text.fromFirstOccurrenceOf (":", false, false), ",", ""))
    {
        const auto time = point.upToFirstOccurrenceOf (":", false, false).trim();
        const auto value = point.fromFirstOccurrenceOf (":", false, false).trim();

        if (! point.contains (":") || ! isNumber (time) || ! isNumber (value))
            return usage;

        const auto seconds = time.getDoubleValue();

        // A time equal to the one before is allowed; in `valueAt` it makes a jump, never a
        // division by zero.
        if (seconds < 0.0 || (! points.empty() && seconds < points.back().first))
            return "the times of --automate " + id + " must start at 0 or later and never go back, not " + text;

        points.emplace_back (seconds, value.getFloatValue());
    }

    return points.empty() ? usage : juce::String();
}

float AutomationLane::valueAt (double seconds) const noexcept
{
    if (points.empty())
        return 0.0f;

    if (seconds <= points.front().first)
        return points.front().second;

    for (size_t i = 1; i < points.size(); ++i)
    {
        const auto& [endTime, endValue] = points[i];

        // Example: "0:0,2:-12" at 1 s gives position 0.5 and value -6. With equal times, as in
        // (2,b),(2,c), the zero-length segment never matches, so from 2 s the next segment starts
        // at c.
        if (seconds < endTime)
        {
            const auto& [startTime, startValue] = points[i - 1];
            const auto position = (float) ((seconds - startTime) / (endTime - startTime));
            return startValue + position * (endValue - startValue);
        }
    }

    return points.back().second;
}
