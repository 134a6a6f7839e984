/*
 * Strokes a path by filling a cached outline, which is rebuilt only on first use or when the path,
 * the stroke type or the device pixel scale changed.
 */
#include "StrokeOutlineCache.h"

void StrokeOutlineCache::stroke (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& strokeType)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! valid || scale != madeAtScale || strokeType != madeWith || path != source)
    {
        outline.clear();
        strokeType.createStrokedPath (outline, path, {}, scale);
        source = path;
        madeWith = strokeType;
        madeAtScale = scale;
        valid = true;
        ++numOutlinesMade;
    }

    g.fillPath (outline);
}
