#include "BrandLogoNameOver.h"

namespace
{
    // A ring holding a wren's wing stroke over two rising response curves.
    const char* const logoSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
  <circle cx="50" cy="50" r="45" fill="#0b1a24" stroke="#5adbff" stroke-width="4"/>
  <path d="M18 62 C30 62 34 38 50 38 C66 38 70 62 82 62" fill="none" stroke="#6df3be" stroke-width="5" stroke-linecap="round"/>
  <path d="M18 72 C32 72 38 54 50 54 C62 54 68 72 82 72" fill="none" stroke="#5adbff" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>
  <path d="M30 30 L40 44 L50 26 L60 44 L70 30" fill="none" stroke="#c6f2ff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";
} // namespace

BrandLogoNameOver::BrandLogoNameOver()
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

    g.setColour (juce::Colour (0xffdcdcdc));
    g.setFont (juce::Font (0.18f * h));
    g.drawText (makerName, getLocalBounds(), juce::Justification::centred, true);
}
