#pragma once

#include "GraphScene.h"

#include <juce_graphics/juce_graphics.h>

/** Where a new analyser frame changes the graph's picture, so that it repaints only that part
    instead of the whole picture.
*/
namespace SpectrumRegion
{
    /** True when the two scenes differ in the spectra they draw and in nothing else. */
    bool onlySpectrumDiffers (const GraphScene& a, const GraphScene& b) noexcept;

    /** The pixels whose colour can differ between the picture of `shown` and that of `next`:
        nothing when both draw the same picture; when the spectra alone moved, the rows from the
        highest to the lowest point of the old and the new outlines (the input's as well when it
        is drawn); otherwise the whole graph.
    */
    juce::Rectangle<int> changedArea (const GraphScene& shown, const GraphScene& next) noexcept;
} // namespace SpectrumRegion
