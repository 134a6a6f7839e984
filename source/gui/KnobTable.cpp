/*
 * Turns band values into the text the knobs show, and reads frequencies typed with an optional
 * "k". It also lists each knob's title, band field, limits, numbers and text functions in layout
 * order.
 */
#include "KnobTable.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
    // Up to six significant digits and no trailing zeros, independent of the user's locale.
    juce::String generalNumberText (double value)
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        // In the default float format, 123.456789 becomes "123.457" and 20 becomes "20". The
        // classic locale keeps the decimal point a dot.
        stream << std::setprecision (6) << value;
        return stream.str();
    }

    juce::String decibelsToText (double db) { return juce::String (db, 1) + " dB"; }
    juce::String qToText (double q) { return juce::String (q, 2); }
    juce::String millisecondsToText (double ms) { return juce::String (ms, 1) + " ms"; }
} // namespace

juce::String frequencyToText (double hz)
{
    // Below 1 kHz, 440 shows as "440 Hz"; from 1000 up, the value is shown in kHz with two decimal
    // places.
    if (hz < 1000.0)
        return generalNumberText (hz) + " Hz";

    return juce::String (hz / 1000.0, 2) + " kHz";
}

double frequencyFromText (const juce::String& text)
{
    auto remaining = text.trimStart();

    // Any leading plus signs are dropped; a minus stays in the number.
    while (remaining.startsWithChar ('+'))
        remaining = remaining.substring (1).trimStart();

    const auto number = remaining.initialSectionContainingOnly ("0123456789.,-");
    const auto unit = remaining.substring (number.length()).trimStart();
    const auto value = number.getDoubleValue();

    // A unit starting with "k" in either case multiplies by 1000, so "2.5 kHz" gives 2500 and "440
    // Hz" gives 440. Text with no number gives 0.
    return unit.startsWithIgnoreCase ("k") ? value * 1000.0 : value;
}

// Only Frequency has its own text reader, so a typed "k" is understood there; the other knobs give
// none.
const std::array<KnobSpec, numKnobs> kKnobs { {
    { "Frequency", &BandSettings::frequency, BandLimits::frequency, 0.01, 1000.0, frequencyToText, frequencyFromText },
    { "Gain", &BandSettings::gain, BandLimits::gain, 0.01, 0.0, decibelsToText, nullptr },
    { "Q", &BandSettings::q, BandLimits::q, 0.001, 2.0, qToText, nullptr },
    { "Threshold", &BandSettings::threshold, BandLimits::threshold, 0.01, 0.0, decibelsToText, nullptr },
    { "Range", &BandSettings::range, BandLimits::range, 0.01, 0.0, decibelsToText, nullptr },
    { "Attack", &BandSettings::attack, BandLimits::attack, 0.01, 0.0, millisecondsToText, nullptr },
    { "Release", &BandSettings::release, BandLimits::release, 0.01, 0.0, millisecondsToText, nullptr },
} };
