#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Driving the preset dialogs as a user would: the message loop, the open dialog, its buttons
    and pictures of it.
*/
namespace PresetTestSupport
{
    /** Delivers every message that is waiting, including the ones that delivering posts. */
    void dispatchPendingMessages();

    /** Keeps delivering messages, timers included, for this long. */
    void dispatchMessagesFor (int milliseconds);

    /** The modal alert window on top, if any. */
    juce::AlertWindow* findOpenDialog();

    /** The message under the dialog's title. */
    juce::String messageOf (const juce::AlertWindow& dialog);

    /** The dialog's buttons in the order they were added. */
    juce::Array<juce::TextButton*> findButtons (juce::AlertWindow& dialog);

    /** Ends the dialog as its button with this text would, then lets its callback run. */
    void answer (juce::AlertWindow& dialog, const juce::String& buttonText);

    /** A key pressed while this window has the keyboard, as the system delivers it. */
    void pressKey (juce::Component& window, int keyCode);

    /** build/tests/snapshots/<name>.png */
    juce::File writeSnapshot (const juce::Image& image, const juce::String& name);
    juce::File writeSnapshot (juce::Component& component, const juce::String& name);
} // namespace PresetTestSupport

namespace juce
{
    // Rectangles named in test failures.
    template <typename Type>
    void PrintTo (const Rectangle<Type>& r, std::ostream* os)
    {
        *os << r.toString();
    }

    inline void PrintTo (const StringArray& a, std::ostream* os) { *os << "{ " << a.joinIntoString (", ") << " }"; }
} // namespace juce
