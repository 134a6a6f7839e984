#pragma once

#include "GraphScene.h"

#include <juce_graphics/juce_graphics.h>

/** Where the analyser's spectrum lies in the graph, so that a new analyser frame repaints only the
    part of the graph it moves instead of the whole picture.
*/
namespace SpectrumRegion
{
    /** Every pixel the spectrum's fill and outline can touch, in the graph's coordinates. */
    juce::Rectangle<float> bounds (const GraphScene& scene) noexcept;

    /** True when the two scenes differ in their spectrum and in nothing else that is drawn. */
    bool onlySpectrumDiffers (const GraphScene& a, const GraphScene& b) noexcept;

    /** The pixels whose colour can differ between the picture of `shown` and that of `next`:
        nothing when both draw the same picture, the rows of the old and the new place of the
        spectrum when it alone moved, otherwise the whole graph.
    */
    juce::Rectangle<int> changedArea (const GraphScene& shown, const GraphScene& next) noexcept;
} // namespace SpectrumRegion
