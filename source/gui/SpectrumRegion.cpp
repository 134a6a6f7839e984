#include "SpectrumRegion.h"

#include "GraphDrawing.h"

#include <cmath>

namespace
{
    // The outline's round caps and joints stand out from its points by half its width, and
    // anti-aliasing touches the pixel beyond.
    float outlineMargin (const GraphScene& scene) noexcept
    {
        return 0.5f * GraphDrawing::spectrumLineWidth (scene.panelWidth) + 1.0f;
    }
} // namespace

namespace SpectrumRegion
{
    bool onlySpectrumDiffers (const GraphScene& a, const GraphScene& b) noexcept
    {
        if (a.spectrumDb == b.spectrumDb)
            return false;

        auto withSameSpectrum = b;
        withSameSpectrum.spectrumDb = a.spectrumDb;
        return withSameSpectrum == a;
    }

    juce::Rectangle<int> changedArea (const GraphScene& shown, const GraphScene& next) noexcept
    {
        const juce::Rectangle<int> whole { (int) std::ceil (next.width), (int) std::ceil (next.height) };

        if (next.drawsSamePictureAs (shown))
            return {};

        if (! next.powerOn || ! onlySpectrumDiffers (shown, next))
            return whole;

        // From the highest to the lowest point of either outline: below both, the fill covers
        // every pixel in both pictures. Across the graph's whole width: the renderer rasterises a
        // shape cut by the clip's right side a little differently, so a clip no narrower than a
        // full paint's draws the same pixels.
        const auto plot = GraphDrawing::mappingFor (next).getPlotArea();
        auto top = plot.getBottom(), bottom = plot.getY();

        for (const auto* scene : { &shown, &next })
        {
            for (const auto level : scene->spectrumDb)
            {
                const auto y = GraphDrawing::spectrumToY (level, plot);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
        }

        const auto margin = outlineMargin (next);
        const auto rows = juce::Range<float> (top - margin, juce::jmax (top, bottom) + margin);
        return whole.withTop ((int) std::floor (rows.getStart())).withBottom ((int) std::ceil (rows.getEnd())).getIntersection (whole);
    }
} // namespace SpectrumRegion
