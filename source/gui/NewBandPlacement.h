#pragma once

#include "GraphScene.h"
#include "PlotMapping.h"

/** Where "+ Add Band" puts its band: 1 kHz at 0 dB, unless a node already lies there, in which
    case the new one would hide under it. Then it goes, at 0 dB, to the middle (in log frequency)
    of the widest stretch between 20 Hz, 20 kHz and the active bands' frequencies.
*/
float newBandFrequency (const GraphScene& scene, const PlotMapping& mapping);
