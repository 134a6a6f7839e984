/*
 * Places and sizes the graph's band nodes, builds their tooltips and picks the node under the
 * pointer. Sizes scale with the panel width, so drawing and hit-testing agree at any size.
 * `hitTest` finds each active slot's node through `placedCentre`, which uses the band's own
 * frequency and gain or, while placement curves are drawn, the level that `placementCurveDb`
 * computes by multiplying the magnitudes of the contributing bands' filter designs.
 */
#include "BandNodes.h"

#include "engine/PassSlopeDesign.h"

#include <cmath>

namespace BandNodes
{
    float radius (float panelWidth) noexcept
    {
        return 0.0102f * panelWidth;
    }

    float hitRadius (float panelWidth) noexcept
    {
        return 0.012f * panelWidth;
    }

    juce::String describe (int index, const BandSettings& band)
    {
        // At 1000 Hz and above the value is shown in kHz to two places, so 1000 gives "1.00 kHz".
        // Below that it is rounded to whole hertz, so 999.6 gives "1000 Hz" and not "1.00 kHz".
        const auto frequency = band.frequency >= 1000.0f ? juce::String (band.frequency / 1000.0f, 2) + " kHz"
                                                         : juce::String (juce::roundToInt (band.frequency)) + " Hz";
        auto text = "Band " + juce::String (index + 1) + ": " + getBandTypeName (band.type) + ", " + frequency;

        // Pass filters have no gain to show. A gain of 0 or more gets an explicit "+", so 3 reads
        // "+3.0 dB".
        if (! isPassFilterType (band.type))
            text << ", " << (band.gain >= 0.0f ? "+" : "") << juce::String (band.gain, 1) << " dB";

        return text + ", Q " + juce::String (band.q, 2);
    }

    juce::Point<float> centre (const BandSettings& band, const PlotMapping& mapping) noexcept
    {
        return { mapping.frequencyToX (band.frequency), mapping.gainToY (nodeGainDb (band)) };
    }

    float placementCurveDb (const GraphScene& scene, BandPlacement placement, float frequency) noexcept
    {
        // A scene with no usable sample rate (1 or less) is computed at 44100 Hz, so the filter
        // designs are never given a zero rate.
        const auto sampleRate = scene.sampleRate > 1.0 ? scene.sampleRate : 44100.0;
        // Past half the sample rate the curve holds its value at Nyquist, as the drawn one does.
        const auto heard = juce::jmin ((double) frequency, 0.5 * sampleRate);
        auto magnitude = 1.0;

        for (const auto& band : scene.bands)
        {
            const auto& s = band.settings;

            // A band counts when it is active, not bypassed, and either Stereo or on the asked
            // placement. This lets a Stereo band lift every placement's curve.
            if (! s.active || s.bypassed || (s.placement != BandPlacement::Stereo && s.placement != placement))
                continue;

            const auto design = makePassCascade (sampleRate, s.type, s.frequency, s.q, s.gain, s.slope, scene.responseDesign);
            magnitude *= getCascadeMagnitude (design, heard, sampleRate);
        }

        // A zero product, such as a notch exactly at the frequency, would make log10 diverge, so
        // it maps straight to the bottom of the plot. The clamp then keeps any other level within
        // plus or minus `gainSpanDb`.
        const auto db = magnitude > 0.0 ? (float) (20.0 * std::log10 (magnitude)) : -PlotMapping::gainSpanDb;
        return juce::jlimit (-PlotMapping::gainSpanDb, PlotMapping::gainSpanDb, db);
    }

    juce::Point<float> placedCentre (const GraphScene& scene, int index, const PlotMapping& mapping) noexcept
    {
        // An out-of-range index is clamped to the nearest slot rather than read past the array.
        const auto& band = scene.bands[(size_t) juce::jlimit (0, kNumBandSlots - 1, index)].settings;

        if (! scene.drawsPlacementCurves())
            return centre (band, mapping);

        return { mapping.frequencyToX (band.frequency), mapping.gainToY (placementCurveDb (scene, band.placement, band.frequency)) };
    }

    int hitTest (const GraphScene& scene, const PlotMapping& mapping, juce::Point<float> position) noexcept
    {
        // The search starts at the squared hit radius, so only nodes within it can win. For
        // example, a 1000 px panel gives 12 px, a limit of 144, and a node 10 px away (100) is
        // picked.
        auto best = juce::square (hitRadius (scene.panelWidth));
        auto result = -1;

        for (int i = 0; i < kNumBandSlots; ++i)
        {
            if (! scene.isActive (i))
                continue;

            const auto c = placedCentre (scene, i, mapping);
            const auto distance = juce::square (c.x - position.x) + juce::square (c.y - position.y);

            // Using `<=` lets a later, higher slot replace an earlier one at equal distance, which
            // matches the drawing order.
            if (distance <= best)
            {
                best = distance;
                result = i;
            }
        }

        return result;
    }

    float dynamicActivity (const BandReadout& band) noexcept
    {
        if (! isDynamicBand (band.settings))
            return 0.0f;

        // This gives the moved gain as a share of the range, capped at 1. For example, -3 dB moved
        // over a 6 dB range gives 0.5. The floor of 0.1 stops a zero range dividing by zero; there
        // any movement of 0.1 dB or more reads as 1.
        return juce::jmin (1.0f, std::abs (band.dynamicGainDb) / juce::jmax (std::abs (band.settings.range), 0.1f));
    }
} // namespace BandNodes
