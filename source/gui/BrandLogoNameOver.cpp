#include "BrandLogoNameOver.h"

namespace
{
    // A ring around a dark disc, a wing mark above the name and two response curves below it;
    // the middle band stays quiet so the name reads over it.
    const char* const logoSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
  <circle cx="50" cy="50" r="46" fill="#08131b" stroke="#5adbff" stroke-width="3.5"/>
  <path d="M34 22 L42 29 L50 17 L58 29 L66 22" fill="none" stroke="#c6f2ff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M18 80 C31 80 37 71 50 71 C63 71 69 80 82 80" fill="none" stroke="#6df3be" stroke-width="4" stroke-linecap="round"/>
  <path d="M26 88 C36 88 41 82 50 82 C59 82 64 88 74 88" fill="none" stroke="#5adbff" stroke-opacity="0.6" stroke-width="2.5" stroke-linecap="round"/>
</svg>)svg";
} // namespace

BrandLogoNameOver::BrandLogoNameOver (juce::Colour colour)
    : nameColour (colour)
{
    if (auto svg = juce::parseXML (logoSvg))
        logo = juce::Drawable::createFromSVG (*svg);

    setTitle (makerName);
    setInterceptsMouseClicks (false, false);
}

void BrandLogoNameOver::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (logo != nullptr)
        logo->drawWithin (g, { (float) (int) (0.1f * w), (float) (int) (0.1f * h), (float) (int) (0.8f * w), (float) (int) (0.8f * h) },
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);

    g.setColour (nameColour);
    g.setFont (juce::Font (0.18f * h));
    // On one line the name would not fit the badge and end in an ellipsis; it breaks before "Audio".
    g.drawFittedText (makerName, getLocalBounds(), juce::Justification::centred, 2, 1.0f);
}
