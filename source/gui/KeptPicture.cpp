#include "KeptPicture.h"

void KeptPicture::redraw (int width, int height, float scale, int opaqueEdgeRows, const std::function<void (juce::Graphics&)>& draw)
{
    const auto pixelWidth = juce::jmax (1, juce::roundToInt ((float) width * scale));
    const auto pixelHeight = juce::jmax (1, juce::roundToInt ((float) height * scale));

    if (picture.getWidth() != pixelWidth || picture.getHeight() != pixelHeight)
        picture = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
    else
        picture.clear (picture.getBounds());

    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
    }

    keptWidth = width;
    keptHeight = height;
    keptScale = scale;
    edgeRows = juce::jlimit (0, height / 2, opaqueEdgeRows);
    opaqueRows = {};

    if (scale == 1.0f && height > 2 * edgeRows)
        opaqueRows = picture.getClippedImage ({ 0, edgeRows, width, height - 2 * edgeRows }).convertedToFormat (juce::Image::RGB);

    valid = true;
}

bool KeptPicture::matches (int width, int height, float scale) const noexcept
{
    return valid && width == keptWidth && height == keptHeight && scale == keptScale;
}

void KeptPicture::drawTo (juce::Graphics& g) const
{
    if (! valid)
        return;

    if (opaqueRows.isNull())
    {
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / keptScale));
        return;
    }

    g.drawImageAt (opaqueRows, 0, edgeRows);

    for (const auto top : { 0, keptHeight - edgeRows })
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, top, keptWidth, edgeRows);
        g.drawImageAt (picture, 0, 0);
    }
}
