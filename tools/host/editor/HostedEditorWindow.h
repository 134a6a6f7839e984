#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A hosted plug-in's editor in a top-level window of its own, as a DAW shows it: the editor is
    the plug-in's IPlugView, attached to a native window, and the host resizes it through the view.
*/
class HostedEditorWindow : private juce::ComponentListener
{
public:
    /** Opens the editor and lets it paint for a while (with no time to settle, returns as soon as
        the editor is attached); isOpen tells whether the plug-in gave one.
    */
    explicit HostedEditorWindow (juce::AudioPluginInstance&, int millisecondsToSettle = 800);
    ~HostedEditorWindow() override;

    bool isOpen() const noexcept { return editor != nullptr; }

    /** The editor's size as the host sees it. */
    juce::Rectangle<int> getEditorBounds() const;

    /** A host resize: the view checks the size against its constraints, then takes it. */
    void resizeTo (int width, int height);

    /** The window's pixels as the X server shows them. */
    juce::Image capturePixels() const;

    /** Runs the message loop so that the plug-in handles its events and paints. */
    static void letMessagesRun (int milliseconds);

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    juce::Component window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
