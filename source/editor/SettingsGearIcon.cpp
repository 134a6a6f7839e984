#include "SettingsGearIcon.h"

// Teeth centred at 30, 90, ... 330 degrees with tips 9.8 and roots 7.2 from the centre; the hole
// has radius 3.6. The even-odd rule cuts the hole out of the body.
static const char* const gearSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">
<path fill="#D1D1D1" fill-rule="evenodd" d="M19.11 13.13 L21.37 14.87 L19.17 18.68 L16.53 17.60 A7.2 7.2 0 0 1 14.58 18.72 L14.20 21.55 L9.80 21.55 L9.42 18.72 A7.2 7.2 0 0 1 7.47 17.60 L4.83 18.68 L2.63 14.87 L4.89 13.13 A7.2 7.2 0 0 1 4.89 10.87 L2.63 9.13 L4.83 5.32 L7.47 6.40 A7.2 7.2 0 0 1 9.42 5.28 L9.80 2.45 L14.20 2.45 L14.58 5.28 A7.2 7.2 0 0 1 16.53 6.40 L19.17 5.32 L21.37 9.13 L19.11 10.87 A7.2 7.2 0 0 1 19.11 13.13 Z M15.60 12 A3.6 3.6 0 1 0 8.40 12 A3.6 3.6 0 1 0 15.60 12 Z"/>
</svg>)svg";

const char* getSettingsGearSvg()
{
    return gearSvg;
}

std::unique_ptr<juce::Drawable> createSettingsGearIcon()
{
    if (auto xml = juce::parseXML (juce::String::fromUTF8 (gearSvg)))
        return juce::Drawable::createFromSVG (*xml);

    return {};
}
