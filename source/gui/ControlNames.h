#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a screen reader says of a control, and the ID by which tests and hosts find it. */
struct ControlName
{
    juce::Component& component;
    const char* title;
    const char* description;
    const char* id;
};

inline void applyControlNames (std::initializer_list<ControlName> names)
{
    for (const auto& name : names)
    {
        name.component.setTitle (name.title);
        name.component.setDescription (name.description);
        name.component.setComponentID (name.id);
    }
}
