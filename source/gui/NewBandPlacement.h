#pragma once

#include "GraphScene.h"

/** Where "+ Add Band" puts its band, at 0 dB: the middle (in log frequency) of the widest stretch
    between 20 Hz, 20 kHz and the active bands' frequencies, so it lands where there is most room
    and never under a node, wherever the bands have been moved.
*/
float newBandFrequency (const GraphScene& scene);
