#pragma once

#include "engine/StereoPlacement.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The colours of the graph's response curves when bands work on different signals: one per
    placement, named by it, the Stereo curve in the graph's usual curve colour.
*/
struct PlacementPalette
{
    juce::Colour stereo { 0xffc6f2ff };
    juce::Colour left { 0xffffa45c };
    juce::Colour right { 0xff72d98e };
    juce::Colour mid { 0xffffdd66 };
    juce::Colour side { 0xffd09cff };

    juce::Colour colourOf (BandPlacement placement) const noexcept
    {
        const std::array<juce::Colour, kNumBandPlacements> byPlacement { stereo, left, right, mid, side };
        return byPlacement[(size_t) placement];
    }
};
