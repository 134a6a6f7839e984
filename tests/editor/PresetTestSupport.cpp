/*
 * Drives the message loop and modal alert windows from tests. dispatchPendingMessages is the step
 * the other helpers end with, so that callbacks posted by a dialog or a key press have run before
 * the test looks again. dispatchMessagesFor repeats it until a deadline so that timers come due. A
 * dialog is found as the currently modal component, read through its accessibility description,
 * and answered by ending its modal state with the chosen button's command id.
 */
#include "PresetTestSupport.h"

#include "EditorTestHelpers.h"

#include <gtest/gtest.h>

namespace juce
{
    // The framework's own message loop step; the modal loops that would wrap it are not built.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace PresetTestSupport
{
    void dispatchPendingMessages()
    {
        // The cap of 10000 keeps a message that reposts itself from hanging the test. Passing true
        // makes each call return false rather than wait once the queue is empty.
        for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    void dispatchMessagesFor (int milliseconds)
    {
        // Each round drains the queue and then sleeps 5 ms, giving timers time to fall due before
        // the next drain.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
        {
            dispatchPendingMessages();
            juce::Thread::sleep (5);
        }

        // One more drain after the deadline delivers whatever was posted during the last sleep.
        dispatchPendingMessages();
    }

    juce::AlertWindow* findOpenDialog()
    {
        // Null when nothing is modal or the modal component is not an AlertWindow.
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    juce::String messageOf (const juce::AlertWindow& dialog)
    {
        // The window keeps its message only in the description it gives accessibility clients.
        return dialog.getDescription().fromFirstOccurrenceOf (dialog.getName() + ". ", false, false);
    }

    juce::Array<juce::TextButton*> findButtons (juce::AlertWindow& dialog)
    {
        juce::Array<juce::TextButton*> buttons;

        for (auto* child : dialog.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.add (button);

        return buttons;
    }

    void answer (juce::AlertWindow& dialog, const juce::String& buttonText)
    {
        for (auto* button : findButtons (dialog))
        {
            if (button->getButtonText() == buttonText)
            {
                // Exiting with the button's command id hands the dialog's callback the result a
                // click would give. The dispatch then lets that callback run before the helper
                // returns.
                dialog.exitModalState (button->getCommandID());
                dispatchPendingMessages();
                return;
            }
        }

        // With no matching button the failure is non-fatal and the dialog stays open.
        ADD_FAILURE() << "no button " << buttonText << " in " << dialog.getName();
    }

    void pressKey (juce::Component& window, int keyCode)
    {
        // The window must be on screen with a peer, or the assertion ends the helper before the
        // key is sent.
        ASSERT_NE (window.getPeer(), nullptr);
        window.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
        dispatchPendingMessages();
    }

    juce::File writeSnapshot (const juce::Image& image, const juce::String& name)
    {
        // The extension is added here, so callers pass the bare name.
        const auto file = EditorTestHelpers::writeSnapshot (image, name + ".png");
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
        return file;
    }

    juce::File writeSnapshot (juce::Component& component, const juce::String& name)
    {
        return writeSnapshot (component.createComponentSnapshot (component.getLocalBounds()), name);
    }
} // namespace PresetTestSupport
