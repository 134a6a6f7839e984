#pragma once

#include <juce_graphics/juce_graphics.h>

/** The outline of a stroked path, kept while the path, the stroke and the pixel scale stay the
    same. Filling it gives exactly what Graphics::strokePath draws, since that makes the same
    outline and fills it; only the making is saved.
*/
class StrokeOutlineCache
{
public:
    void stroke (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& strokeType);

    /** How many outlines were made since construction; lets tests see the cache work. */
    int getNumOutlinesMade() const noexcept { return numOutlinesMade; }

private:
    juce::Path source, outline;
    juce::PathStrokeType madeWith { 0.0f };
    float madeAtScale = 0.0f;
    bool valid = false;
    int numOutlinesMade = 0;
};
