#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The settings button's gear: six teeth around a round hole, as an SVG document. */
const char* getSettingsGearSvg();

/** The gear as a drawable, or null if the document cannot be parsed. */
std::unique_ptr<juce::Drawable> createSettingsGearIcon();
