#include "HostedEditorWindow.h"

#include "XlibSession.h"

HostedEditorWindow::HostedEditorWindow (juce::AudioPluginInstance& instance, int millisecondsToSettle)
{
    editor.reset (instance.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    window.setOpaque (true);
    window.setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
    window.addAndMakeVisible (*editor);
    editor->addComponentListener (this);

    // The plug-in's view is attached when the window becomes visible on the desktop.
    window.addToDesktop (0);
    window.setTopLeftPosition (0, 0);
    window.setVisible (true);
    installXlibErrorHandler();

    if (millisecondsToSettle > 0)
    {
        letMessagesRun (millisecondsToSettle);
        installXlibErrorHandler();
    }
}

HostedEditorWindow::~HostedEditorWindow()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);

        // The framework's embedded-window component answers a resize with a call posted to the
        // message queue that refers to itself: let it run before the editor is destroyed.
        letMessagesRun (100);
        editor.reset();
        letMessagesRun (100);
        installXlibErrorHandler();
    }

    window.removeFromDesktop();
}

juce::Rectangle<int> HostedEditorWindow::getEditorBounds() const
{
    return editor != nullptr ? editor->getBounds() : juce::Rectangle<int>();
}

void HostedEditorWindow::resizeTo (int width, int height)
{
    if (editor == nullptr)
        return;

    editor->setSize (width, height);
    letMessagesRun (500);
}

juce::Image HostedEditorWindow::capturePixels() const
{
    if (auto* peer = window.getPeer())
        return captureWindowPixels (peer->getNativeHandle(), window.getWidth(), window.getHeight());

    return {};
}

void HostedEditorWindow::letMessagesRun (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void HostedEditorWindow::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // The plug-in may resize its view itself; the window follows.
    if (wasResized)
        window.setSize (component.getWidth(), component.getHeight());
}
