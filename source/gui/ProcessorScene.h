#pragma once

#include "GraphScene.h"

class TalEqualizerAudioProcessor;

/** Reads what the graph shows of a processor into a scene: "power", the sample rate, the active
    bands with their live offsets, the spectrum mode and the spectra it shows. Sizes, selection and hover are left as they are.
*/
void readProcessorScene (const TalEqualizerAudioProcessor& processor, GraphScene& scene);

/** A whole scene of a processor, as the panel's graph of the given sizes reads it. */
GraphScene readGraphScene (const TalEqualizerAudioProcessor& processor, float panelWidth, float width, float height,
                           int selectedBand, int hoverBand);
