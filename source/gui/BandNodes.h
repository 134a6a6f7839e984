#pragma once

#include "GraphScene.h"
#include "PlotMapping.h"

/** Where a band's node sits and how big it is; drawing and hit-testing share these. */
namespace BandNodes
{
    /** The node's radius, 0.0102 W. */
    float radius (float panelWidth) noexcept;

    /** The pointer must come within 0.012 W of a node's centre to pick it. */
    float hitRadius (float panelWidth) noexcept;

    /** A node's tooltip: "Band 3: Bell, 1.00 kHz, +3.0 dB, Q 1.00" (no gain for a pass filter). */
    juce::String describe (int index, const BandSettings& band);

    /** Frequency across, gain up; a pass filter's node stays on the 0 dB line. */
    juce::Point<float> centre (const BandSettings& band, const PlotMapping& mapping) noexcept;

    /** Where a band's node is drawn and picked. While the graph draws one curve per placement the
        node sits on its own placement's curve at its frequency (a Stereo band on the Stereo curve);
        otherwise at `centre`. A drag still moves the band's gain by the pointer's travel from
        wherever the node sits.
    */
    juce::Point<float> placedCentre (const GraphScene& scene, int index, const PlotMapping& mapping) noexcept;

    /** The level in dB of a placement's static curve at a frequency, as the graph draws it: the
        active bands of that placement and the Stereo ones, none bypassed, limited to the plot.
    */
    float placementCurveDb (const GraphScene& scene, BandPlacement placement, float frequency) noexcept;

    /** The active band whose node the point falls on, or -1; where nodes overlap the higher slot,
        which is drawn on top, wins, also at equal distance.
    */
    int hitTest (const GraphScene& scene, const PlotMapping& mapping, juce::Point<float> position) noexcept;

    /** How far a Dynamic band's gain has moved towards its range, 0 to 1; 0 for a Static band. */
    float dynamicActivity (const BandReadout& band) noexcept;
} // namespace BandNodes
