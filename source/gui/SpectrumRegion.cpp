#include "SpectrumRegion.h"

#include "GraphDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Fewer strips leave more unchanged rows in; more strips cost a blit each on some platforms.
    constexpr int numStrips = 12;

    // The outline's round caps and joints stand out from its points by half its width, and
    // anti-aliasing touches the pixel beyond.
    float outlineMargin (const GraphScene& scene) noexcept
    {
        return 0.5f * GraphDrawing::spectrumLineWidth (scene.panelWidth) + 1.0f;
    }
} // namespace

namespace SpectrumRegion
{
    juce::Rectangle<float> bounds (const GraphScene& scene) noexcept
    {
        const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
        const auto loudest = *std::max_element (scene.spectrumDb.begin(), scene.spectrumDb.end());
        const auto top = GraphDrawing::spectrumToY (loudest, plot);
        return juce::Rectangle<float>::leftTopRightBottom (plot.getX(), top, plot.getRight(), plot.getBottom()).expanded (outlineMargin (scene));
    }

    bool onlySpectrumDiffers (const GraphScene& a, const GraphScene& b) noexcept
    {
        if (a.spectrumDb == b.spectrumDb)
            return false;

        auto withSameSpectrum = b;
        withSameSpectrum.spectrumDb = a.spectrumDb;
        return withSameSpectrum == a;
    }

    juce::RectangleList<int> changedArea (const GraphScene& shown, const GraphScene& next)
    {
        const juce::Rectangle<int> whole { (int) std::ceil (next.width), (int) std::ceil (next.height) };

        if (next.drawsSamePictureAs (shown))
            return {};

        if (! next.powerOn || ! onlySpectrumDiffers (shown, next))
            return whole;

        const auto plot = GraphDrawing::mappingFor (next).getPlotArea();
        const auto margin = outlineMargin (next);
        const auto lastPoint = (int) next.spectrumDb.size() - 1;
        const auto spacing = juce::jmax (plot.getWidth() / (float) lastPoint, 1.0e-3f);

        // The strips tile the graph's whole width, so the clip is as wide as a full paint's: the
        // renderer rasterises a shape cut by the clip's right side a little differently.
        juce::RectangleList<int> area;

        for (int strip = 0; strip < numStrips; ++strip)
        {
            const auto left = whole.getWidth() * strip / numStrips;
            const auto right = whole.getWidth() * (strip + 1) / numStrips;

            // The points whose segments, caps and joints can reach the strip, one more each side
            // for the segments that cross into it.
            const auto first = juce::jlimit (0, lastPoint, (int) std::floor (((float) left - margin - plot.getX()) / spacing) - 1);
            const auto last = juce::jlimit (0, lastPoint, (int) std::ceil (((float) right + margin - plot.getX()) / spacing) + 1);

            auto top = plot.getBottom(), bottom = plot.getY();

            for (const auto* scene : { &shown, &next })
            {
                for (auto i = first; i <= last; ++i)
                {
                    const auto y = GraphDrawing::spectrumToY (scene->spectrumDb[(size_t) i], plot);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }
            }

            const auto rows = juce::Rectangle<float>::leftTopRightBottom ((float) left, top - margin, (float) right, juce::jmax (top, bottom) + margin)
                                  .getSmallestIntegerContainer();
            area.add (rows.withLeft (left).withRight (right).getIntersection (whole));
        }

        return area;
    }
} // namespace SpectrumRegion
