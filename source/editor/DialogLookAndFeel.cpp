#include "DialogLookAndFeel.h"

// Placeholder: the framework's look until the dialog look lands.
DialogLookAndFeel::DialogLookAndFeel() = default;

void DialogLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& c, bool h, bool d)
{
    LookAndFeel_V4::drawButtonBackground (g, b, c, h, d);
}

juce::Font DialogLookAndFeel::getTextButtonFont (juce::TextButton& b, int h) { return LookAndFeel_V4::getTextButtonFont (b, h); }

void DialogLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& w, const juce::Rectangle<int>& a, juce::TextLayout& t)
{
    LookAndFeel_V4::drawAlertBox (g, w, a, t);
}

juce::Font DialogLookAndFeel::getAlertWindowTitleFont() { return LookAndFeel_V4::getAlertWindowTitleFont(); }
juce::Font DialogLookAndFeel::getAlertWindowMessageFont() { return LookAndFeel_V4::getAlertWindowMessageFont(); }
