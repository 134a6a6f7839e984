/*
 * Turns band values into the texts users and hosts see, and reads typed frequencies back. Values
 * under 1000 Hz print in general form with up to six significant digits; higher ones, dB, Q and ms
 * print with fixed decimals.
 */
#include "BandValueText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
    // Up to six significant digits and no trailing zeros, independent of the user's locale.
    juce::String generalNumberText (double value)
    {
        std::ostringstream stream;
        // The classic locale keeps the decimal point a '.', whatever locale the user's system
        // sets.
        stream.imbue (std::locale::classic());
        stream << std::setprecision (6) << value;
        return stream.str();
    }
} // namespace

juce::String BandValueText::frequencyToText (double hz)
{
    // So 999.5 reads "999.5 Hz", while 1000 turns over to "1.00 kHz".
    if (hz < 1000.0)
        return generalNumberText (hz) + " Hz";

    return juce::String (hz / 1000.0, 2) + " kHz";
}

double BandValueText::frequencyFromText (const juce::String& text)
{
    auto remaining = text.trimStart();

    // Leading plus signs are dropped, since the number section below stops at '+'.
    while (remaining.startsWithChar ('+'))
        remaining = remaining.substring (1).trimStart();

    const auto number = remaining.initialSectionContainingOnly ("0123456789.,-");
    const auto unit = remaining.substring (number.length()).trimStart();
    const auto value = number.getDoubleValue();

    // "12k" gives 12000; text with no unit is read as Hz.
    return unit.startsWithIgnoreCase ("k") ? value * 1000.0 : value;
}

juce::String BandValueText::decibelsToText (double db)
{
    return juce::String (db, 1) + " dB";
}

juce::String BandValueText::qToText (double q)
{
    return juce::String (q, 2);
}

juce::String BandValueText::millisecondsToText (double ms)
{
    return juce::String (ms, 1) + " ms";
}
