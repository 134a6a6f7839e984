#include "SpectrumRegion.h"

#include "GraphDrawing.h"

#include <algorithm>
#include <cmath>

namespace SpectrumRegion
{
    juce::Rectangle<float> bounds (const GraphScene& scene) noexcept
    {
        const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
        const auto loudest = *std::max_element (scene.spectrumDb.begin(), scene.spectrumDb.end());
        const auto top = GraphDrawing::spectrumToY (loudest, plot);

        // The fill reaches from the loudest point down to the plot's bottom; the outline's round
        // caps and joints stand out from its points by half its width, and anti-aliasing touches
        // the pixel beyond.
        const auto margin = 0.5f * GraphDrawing::spectrumLineWidth (scene.panelWidth) + 1.0f;
        return juce::Rectangle<float>::leftTopRightBottom (plot.getX(), top, plot.getRight(), plot.getBottom()).expanded (margin);
    }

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

        // The graph's whole width: the renderer rasterises a shape cut by the clip's right side a
        // little differently, so a clip no narrower than a full paint's draws the same pixels.
        const auto rows = bounds (shown).getUnion (bounds (next)).getSmallestIntegerContainer();
        return whole.withTop (rows.getY()).withBottom (rows.getBottom()).getIntersection (whole);
    }
} // namespace SpectrumRegion
