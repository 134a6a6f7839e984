/*
 * Parses the --spectrum option into a mode index, and for an open editor resizes its window to the
 * chosen display size before setting the analyser through the plug-in.
 */
#include "EditorView.h"

#include "DisplaySize.h"
#include "HostedEditorWindow.h"
#include "HostedPlugin.h"

void EditorView::addSpectrumOption (CommandOptions& options)
{
    options.value ("--spectrum", [this] (const juce::String& text) -> CommandError {
        const auto value = text.trim();
        // The word's index, 0 to 2, is the mode; any other word gives -1, which is rejected.
        spectrumMode = juce::StringArray { "off", "output", "both" }.indexOf (value);

        if (spectrumMode < 0)
            return "--spectrum takes off, output or both, not " + value;

        return {};
    });
}

CommandError EditorView::applyTo (HostedEditorWindow& window, juce::AudioPluginInstance& instance) const
{
    if (size.has_value())
    {
        const auto pixels = DisplaySize::editorSizeFor (*size);
        window.resizeTo (pixels.x, pixels.y);
    }

    if (spectrumMode >= 0)
        if (auto error = HostedPlugin::setSpectrumMode (instance, spectrumMode); error.isNotEmpty())
            return { error, exitCheckFailed };

    return {};
}
