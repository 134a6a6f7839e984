/*
 * Keeps a component's picture as an ARGB image drawn at the display's scale, and copies it back
 * while the size and scale match. `redraw` draws afresh through the given callback and looks for
 * an opaque inside. `matches` tells the caller whether the kept picture still fits. `drawTo`
 * copies it, copying any opaque inside without alpha and blending only the frame around it.
 */
#include "KeptPicture.h"

namespace
{
    // Reads every pixel of `area` and stops at the first alpha below full. The image is always
    // made as ARGB in `redraw`, so each line is read as `PixelARGB`.
    bool isOpaque (const juce::Image& image, juce::Rectangle<int> area)
    {
        const juce::Image::BitmapData data (image, area.getX(), area.getY(), area.getWidth(), area.getHeight());

        for (int y = 0; y < data.height; ++y)
        {
            const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));

            for (int x = 0; x < data.width; ++x)
                if (pixel[x].getAlpha() != 0xff)
                    return false;
        }

        return true;
    }
} // namespace

void KeptPicture::redraw (int width, int height, float scale, juce::BorderSize<int> frame,
                          const std::function<void (juce::Graphics&)>& draw)
{
    // The image size in device pixels, at least 1: a width of 300 at scale 1.5 gives 450.
    const auto pixelWidth = juce::jmax (1, juce::roundToInt ((float) width * scale));
    const auto pixelHeight = juce::jmax (1, juce::roundToInt ((float) height * scale));

    // A new image only when the size changed; otherwise it is cleared to transparent, so nothing
    // of the last picture shows through.
    if (picture.getWidth() != pixelWidth || picture.getHeight() != pixelHeight)
        picture = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
    else
        picture.clear (picture.getBounds());

    {
        // The scope ends the `Graphics` before the image is read below. The scale transform lets
        // `draw` work in component units.
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
    }

    keptWidth = width;
    keptHeight = height;
    keptScale = scale;
    // Cleared first, so an earlier opaque part is never paired with a new picture that is not
    // opaque there.
    opaqueInside = {};
    opaqueArea = {};

    // Only at a scale of 1 does a pixel of the picture land on one pixel of the screen.
    const auto inside = frame.subtractedFrom (picture.getBounds());

    if (scale == 1.0f && ! inside.isEmpty() && isOpaque (picture, inside))
    {
        opaqueArea = inside;
        // Converted to RGB so the copy carries no alpha and needs no blend.
        opaqueInside = picture.getClippedImage (inside).convertedToFormat (juce::Image::RGB);
    }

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

    if (opaqueInside.isNull())
    {
        // Drawn back down to component units: 450 pixels at scale 1.5 fill 300.
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / keptScale));
        return;
    }

    // The opaque part goes first. The whole picture then goes in with that area clipped out, so
    // only the frame is blended. The scale here is 1, so no transform is needed.
    g.drawImageAt (opaqueInside, opaqueArea.getX(), opaqueArea.getY());

    juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (opaqueArea);
    g.drawImageAt (picture, 0, 0);
}
