#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresettableProcessor;

/** What the preset menu holds and how it opens: the factory presets with the loaded one ticked,
    then, if there are any, the user presets, each with a submenu to load, rename or delete it.
*/
namespace PresetMenuContent
{
    juce::PopupMenu create (const PresettableProcessor& processor, juce::LookAndFeel& lookAndFeel);

    /** Below the preset button, at least four bar heights (and 180 pixels) wide. */
    juce::PopupMenu::Options makeOptions (juce::Component& presetButton, float barHeight);
} // namespace PresetMenuContent
