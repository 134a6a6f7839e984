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
        if (a == b)
            return false;

        auto withSameSpectra = b;
        withSameSpectra.spectrumDb = a.spectrumDb;
        withSameSpectra.inputSpectrumDb = a.inputSpectrumDb;
        withSameSpectra.sidechainSpectrumDb = a.sidechainSpectrumDb;
        return withSameSpectra == a;
    }

    juce::Rectangle<int> changedArea (const GraphScene& shown, const GraphScene& next) noexcept
    {
        const juce::Rectangle<int> whole { (int) std::ceil (next.width), (int) std::ceil (next.height) };

        if (next.drawsSamePictureAs (shown))
            return {};

        if (! next.powerOn || ! onlySpectrumDiffers (shown, next))
            return whole;

        // From the highest to the lowest point of any outline drawn: below them all, the fills
        // cover every pixel in both pictures. Across the graph's whole width: the renderer rasterises a
        // shape cut by the clip's right side a little differently, so a clip no narrower than a
        // full paint's draws the same pixels.
        const auto plot = GraphDrawing::mappingFor (next).getPlotArea();
        auto top = plot.getBottom(), bottom = plot.getY();

        const auto takeIn = [&] (const auto& spectrum) {
            for (const auto level : spectrum)
            {
                const auto y = GraphDrawing::spectrumToY (level, plot);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
        };

        // Both scenes have the same mode here, or more than the spectra would differ.
        for (const auto* scene : { &shown, &next })
        {
            takeIn (scene->spectrumDb);

            if (analysesInput (scene->spectrumMode))
                takeIn (scene->inputSpectrumDb);

            if (scene->drawsSidechainSpectrum())
                takeIn (scene->sidechainSpectrumDb);
        }

        const auto margin = outlineMargin (next);
        const auto rows = juce::Range<float> (top - margin, juce::jmax (top, bottom) + margin);
        return whole.withTop ((int) std::floor (rows.getStart())).withBottom ((int) std::ceil (rows.getEnd())).getIntersection (whole);
    }
} // namespace SpectrumRegion
