#pragma once

#include "GraphScene.h"

#include <juce_graphics/juce_graphics.h>

/** Where the analyser's spectrum lies in the graph, so that a new analyser frame repaints only the
    pixels it can change instead of the whole picture.
*/
namespace SpectrumRegion
{
    /** Every pixel the spectrum's fill and outline can touch, in the graph's coordinates. */
    juce::Rectangle<float> bounds (const GraphScene& scene) noexcept;

    /** True when the two scenes differ in their spectrum and in nothing else that is drawn. */
    bool onlySpectrumDiffers (const GraphScene& a, const GraphScene& b) noexcept;

    /** The pixels whose colour can differ between the picture of `shown` and that of `next`:
        nothing when both draw the same picture, otherwise the whole graph, unless the spectrum
        alone moved. Then, in vertical strips across the graph's whole width, the rows between
        the old and the new outline: below both, the fill covers every pixel in both pictures.
    */
    juce::RectangleList<int> changedArea (const GraphScene& shown, const GraphScene& next);
} // namespace SpectrumRegion
