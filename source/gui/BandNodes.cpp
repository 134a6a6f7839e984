#include "BandNodes.h"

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
        const auto frequency = band.frequency >= 1000.0f ? juce::String (band.frequency / 1000.0f, 2) + " kHz"
                                                         : juce::String (juce::roundToInt (band.frequency)) + " Hz";
        auto text = "Band " + juce::String (index + 1) + ": " + getBandTypeName (band.type) + ", " + frequency;

        if (! isPassFilterType (band.type))
            text << ", " << (band.gain >= 0.0f ? "+" : "") << juce::String (band.gain, 1) << " dB";

        return text + ", Q " + juce::String (band.q, 2);
    }

    juce::Point<float> centre (const BandSettings& band, const PlotMapping& mapping) noexcept
    {
        return { mapping.frequencyToX (band.frequency), mapping.gainToY (nodeGainDb (band)) };
    }

    int hitTest (const GraphScene& scene, const PlotMapping& mapping, juce::Point<float> position) noexcept
    {
        auto best = juce::square (hitRadius (scene.panelWidth));
        auto result = -1;

        for (int i = 0; i < kNumBandSlots; ++i)
        {
            if (! scene.isActive (i))
                continue;

            const auto c = centre (scene.bands[(size_t) i].settings, mapping);
            const auto distance = juce::square (c.x - position.x) + juce::square (c.y - position.y);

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

        return juce::jmin (1.0f, std::abs (band.dynamicGainDb) / juce::jmax (std::abs (band.settings.range), 0.1f));
    }
} // namespace BandNodes
