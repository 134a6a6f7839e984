#pragma once

#include "GraphScene.h"
#include "PanelPalette.h"

#include <juce_graphics/juce_graphics.h>

/** The small labelled boxes drawn over the graph: the dragged band's values beside its node, the
    pointer's frequency and gain over an empty spot, and the legend naming the two spectra.
    Their text keeps the readable floor at every display size.
*/
namespace GraphReadouts
{
    /** "1.00 kHz" from 1 kHz up, "250 Hz" below. */
    juce::String frequencyText (float frequencyHz);

    /** "1.00 kHz  +3.0 dB  Q 1.00"; a pass filter shows its type instead of a gain. */
    juce::String dragText (const BandSettings& band);

    /** "1.00 kHz  -3.0 dB" for a point of the plot. */
    juce::String cursorText (float frequencyHz, float gainDb);

    /** Where the dragged band's readout goes: above and to the right of its node, turned to the
        other side where the plot's edge is too near. Empty with no drag.
    */
    juce::Rectangle<float> dragArea (const GraphScene& scene);

    /** Where the pointer's readout goes, just below and right of it; empty when it shows none. */
    juce::Rectangle<float> cursorArea (const GraphScene& scene);

    /** The legend's box at the plot's top right; empty unless both spectra show. */
    juce::Rectangle<float> legendArea (const GraphScene& scene);

    void drawDrag (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);
    void drawCursor (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);
    void drawSpectrumLegend (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette);
} // namespace GraphReadouts
