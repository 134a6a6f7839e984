/*
 * Sorts the log frequencies of 20 Hz, 20 kHz and each active band (clamped to that range) and
 * returns the exponential of the widest gap's midpoint.
 */
#include "NewBandPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

float newBandFrequency (const GraphScene& scene)
{
    std::vector<float> edges { std::log (20.0f), std::log (20000.0f) };

    for (int i = 0; i < kNumBandSlots; ++i)
        if (scene.isActive (i))
            edges.push_back (std::log (juce::jlimit (20.0f, 20000.0f, scene.bands[(size_t) i].settings.frequency)));

    std::sort (edges.begin(), edges.end());

    auto widest = 0.0f, middle = std::log (1000.0f);

    for (size_t i = 1; i < edges.size(); ++i)
    {
        // Strict >: of equal gaps the lowest wins; with no bands it is about 632 Hz.
        if (edges[i] - edges[i - 1] > widest)
        {
            widest = edges[i] - edges[i - 1];
            middle = 0.5f * (edges[i] + edges[i - 1]);
        }
    }

    return std::exp (middle);
}
