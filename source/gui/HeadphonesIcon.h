#pragma once

#include <juce_graphics/juce_graphics.h>

/** The headphones that mark band listen: on the band panel's listen button and at the listened
    node in the graph. One shape, filled, so both places draw the same mark.
*/
namespace HeadphonesIcon
{
    /** The headband and both ear cups, fitted into the largest square centred in `box`. */
    juce::Path make (juce::Rectangle<float> box);
} // namespace HeadphonesIcon
