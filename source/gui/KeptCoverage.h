#pragma once

#include <juce_graphics/juce_graphics.h>

/** What filling one path covers, kept as the framework's software renderer rasterises it (its
    EdgeTable), so a shape that did not move is filled again without being rasterised again.

    Filling through it draws exactly what Graphics::fillPath draws: the coverage is made by the
    renderer's own rasteriser from the same path and transform, and filled by the renderer's own
    routine with the current colour or gradient. Only the rasterising is saved. On any other
    renderer it simply calls fillPath.
*/
class KeptCoverage
{
public:
    void fill (juce::Graphics& g, const juce::Path& path);

    /** How many times the coverage was made since construction; lets tests see it kept. */
    int getNumRasterised() const noexcept { return numRasterised; }

private:
    using Region = juce::RenderingHelpers::SoftwareRendererSavedState::EdgeTableRegionType;

    juce::Path shape;
    juce::AffineTransform madeWith;
    juce::Rectangle<int> madeWithin;
    juce::ReferenceCountedObjectPtr<Region> coverage;
    int numRasterised = 0;
};
