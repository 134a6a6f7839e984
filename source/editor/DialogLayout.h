#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where the preset dialogs put their buttons, from the dialog's size: the first two side by side
    about the centre, or a single one centred, all in the band from 72 % to 90 % of the height.
    Buttons beyond the second keep the framework's place and get no rectangle here.
*/
namespace DialogLayout
{
    std::vector<juce::Rectangle<int>> getButtonBounds (int width, int height, int numButtons);
} // namespace DialogLayout
