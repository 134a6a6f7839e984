#include "BrandLogoNameOver.h"

#include "ReadableText.h"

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

juce::StringArray BrandLogoNameOver::getNameLines()
{
    return juce::StringArray::fromTokens (makerName, " ", "");
}

juce::Font BrandLogoNameOver::getNameFont() const
{
    return ReadableText::font (0.18f * (float) getHeight());
}

juce::Rectangle<float> BrandLogoNameOver::getNameArea() const
{
    const auto font = getNameFont();
    const auto lines = getNameLines();
    auto widest = 0.0f;

    for (const auto& line : lines)
        widest = juce::jmax (widest, font.getStringWidthFloat (line));

    const auto bounds = getLocalBounds().toFloat();
    const auto nameHeight = (float) lines.size() * font.getHeight();

    // Only where the disc above keeps at least half the badge; otherwise the badge shows the logo alone.
    if (widest > bounds.getWidth() || nameHeight > 0.5f * bounds.getHeight())
        return {};

    return bounds.withTop (bounds.getBottom() - nameHeight);
}

juce::Rectangle<float> BrandLogoNameOver::getLogoArea() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto nameArea = getNameArea();

    if (nameArea.isEmpty())
        return { (float) (int) (0.1f * w), (float) (int) (0.1f * h), (float) (int) (0.8f * w), (float) (int) (0.8f * h) };

    // The disc above the name, a little clear of it.
    const auto side = juce::jmax (0.0f, nameArea.getY() - 0.04f * h);
    return { (w - side) * 0.5f, 0.0f, side, side };
}

void BrandLogoNameOver::paint (juce::Graphics& g)
{
    if (logo != nullptr)
        logo->drawWithin (g, getLogoArea(), juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);

    // Written over the disc the name crossed its ring and touched the mark; under it, it has the
    // badge's full width.
    const auto nameArea = getNameArea();

    if (nameArea.isEmpty())
        return;

    const auto font = getNameFont();
    auto row = nameArea;
    g.setColour (nameColour);
    g.setFont (font);

    for (const auto& line : getNameLines())
        g.drawText (line, row.removeFromTop (font.getHeight()), juce::Justification::centred, false);
}
