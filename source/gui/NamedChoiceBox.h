#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A drop-down box that a screen reader names by its title ("Placement") and whose choice it
    reads as the value, with the tooltip as help. The framework's own box is heard by its choice
    alone, which does not say what is being chosen.
*/
class NamedChoiceBox : public juce::ComboBox
{
public:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
