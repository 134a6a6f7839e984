#pragma once

#include <juce_core/juce_core.h>

/** How a band's analog prototype becomes a digital filter, one choice for the whole instance.

    `classic` is the bilinear transform of the framework's makers: exact at low frequencies,
    cramped towards half the sample rate. `analogMatched` places the poles where the analog ones
    map to and fits the zeros so the magnitude agrees with the prototype at DC, at the centre or
    corner frequency and at half the sample rate (`MatchedDesign`).
*/
enum class ResponseDesign
{
    classic = 0,
    analogMatched = 1
};

namespace responseDesign
{
    /** The state attribute, the host parameter ID and the control's title. */
    inline constexpr const char* kKey = "response";
    inline constexpr const char* kTitle = "Response";

    /** The texts users see, in the order of the enumeration. */
    inline const juce::StringArray& names()
    {
        static const juce::StringArray texts { "Classic", "Analog-matched" };
        return texts;
    }

    inline ResponseDesign fromIndex (int index) noexcept
    {
        return index == 1 ? ResponseDesign::analogMatched : ResponseDesign::classic;
    }

    /** The values of the state attribute, in the order of the enumeration. */
    inline const juce::StringArray& stateValues()
    {
        static const juce::StringArray values { "classic", "analogMatched" };
        return values;
    }

    inline juce::String toStateValue (ResponseDesign design) { return stateValues()[(int) design]; }

    /** Unknown values mean `classic`, the design of every state that names none. */
    inline ResponseDesign fromStateValue (const juce::String& value) noexcept { return fromIndex (stateValues().indexOf (value)); }
} // namespace responseDesign
