/*
 * Paints the band-listen overlay: a light across the plot whose opacity at each sampled frequency
 * follows the listened band's filter magnitude, and a headphones mark beside its node. Both draw
 * functions return early unless power is on and the band is active; markArea checks only that the
 * band is active.
 */
#include "ListenDrawing.h"

#include "BandNodes.h"
#include "GraphDrawing.h"
#include "HeadphonesIcon.h"
#include "engine/PassSlopeDesign.h"

namespace
{
    bool isListening (const GraphScene& scene) noexcept
    {
        return scene.powerOn && scene.isActive (scene.listenBand);
    }
} // namespace

namespace ListenDrawing
{
    void drawRegion (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        if (! isListening (scene))
            return;

        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto plot = mapping.getPlotArea();

        if (plot.isEmpty())
            return;

        const auto& band = scene.bands[(size_t) scene.listenBand].settings;
        // A steep pass filter's region is a cascade; any other is the one filter it always was.
        const auto cascade = makeListenCascade (scene.sampleRate, band.type, band.frequency, band.q, band.slope, scene.responseDesign);
        const auto region = makeListenCoefficients (scene.sampleRate, band.type, band.frequency, band.q, scene.responseDesign);
        const auto magnitudeAt = [&] (double frequency) {
            // Several sections mean a steep pass filter, read through the whole cascade; otherwise
            // the single filter answers.
            return cascade.numSections > 1 ? getCascadeMagnitude (cascade, frequency, scene.sampleRate)
                                           : region->getMagnitudeForFrequency (frequency, scene.sampleRate);
        };
        const auto nyquist = 0.5 * scene.sampleRate;

        const auto colour = palette.listenRegion (scene.listenBand);
        juce::ColourGradient light (colour.withAlpha (0.0f), plot.getX(), 0.0f, colour.withAlpha (0.0f), plot.getRight(), 0.0f, false);
        // Drops the constructor's two stops so only the loop's stops, at 0..1 across the plot,
        // shape the gradient.
        light.clearColours();

        for (int i = 0; i < numRegionStops; ++i)
        {
            // With 96 stops t runs 0, 1/95, ... 1, so the last stop lands on the plot's right
            // edge.
            const auto t = (double) i / (double) (numRegionStops - 1);
            const auto frequency = (double) mapping.xToFrequency (plot.getX() + (float) t * plot.getWidth());
            // Above the Nyquist frequency nothing is heard: the light fades out there.
            const auto magnitude = frequency < nyquist ? magnitudeAt (frequency) : 0.0;
            // A boost draws no brighter than unity; a magnitude of 0.5 halves the region colour's
            // alpha.
            const auto strength = (float) juce::jlimit (0.0, 1.0, magnitude);
            light.addColour (t, colour.withMultipliedAlpha (strength));
        }

        g.setGradientFill (light);
        g.fillRect (plot);
    }

    juce::Rectangle<float> markArea (const GraphScene& scene) noexcept
    {
        if (! scene.isActive (scene.listenBand))
            return {};

        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto r = BandNodes::radius (scene.panelWidth);
        const auto centre = BandNodes::placedCentre (scene, scene.listenBand, mapping);
        const auto side = 1.9f * r;
        const auto offset = 1.35f * r + 0.5f * side;
        // With r = 10: side 19, offset 23, mark top at centre.y - 32.5; if that passes the plot's
        // top, the mark goes below.
        const auto above = centre.y - offset - 0.5f * side >= mapping.getPlotArea().getY();
        return juce::Rectangle<float> (side, side).withCentre ({ centre.x, above ? centre.y - offset : centre.y + offset });
    }

    void drawMark (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        if (! isListening (scene))
            return;

        const auto area = markArea (scene);
        g.setColour (palette.listenMarkShadow);
        // The shadow reaches a fifth of the mark's width past each edge: a 19-pixel mark gets a
        // 26.6-pixel disc.
        g.fillEllipse (area.expanded (0.2f * area.getWidth()));
        g.setColour (palette.listenMark);
        g.fillPath (HeadphonesIcon::make (area));
    }
} // namespace ListenDrawing
