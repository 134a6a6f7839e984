#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Closes a message box after a while, as if it had been dismissed, unless it has closed already.
    It watches the box only through a weak reference and deletes itself when its time is up.
*/
class SuccessMessageCloser : private juce::Timer
{
public:
    static constexpr int defaultMilliseconds = 3000;

    static void start (juce::Component& messageBox, int milliseconds = defaultMilliseconds);

private:
    explicit SuccessMessageCloser (juce::Component& messageBox)
        : box (&messageBox) {}

    void timerCallback() override;

    juce::Component::SafePointer<juce::Component> box;
};
