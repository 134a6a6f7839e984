#pragma once

#include "CommandOptions.h"
#include "editor/GuiScalePreset.h"

#include <optional>

class HostedEditorWindow;

namespace juce
{
    class AudioPluginInstance;
}

/** How the commands that open the editor show it: at a display size, with what the analyser
    shows. Either is left as the user's settings have it when not given.
*/
struct EditorView
{
    std::optional<GuiScalePreset> size;
    int spectrumMode = -1; // 0 off, 1 output, 2 input and output

    /** Declares `--spectrum off|output|both`. */
    void addSpectrumOption (CommandOptions& options);

    /** Resizes the open editor to the display size, as a host resizes it, then sets the analyser
        (after the editor has applied the user's setting, which it would override).
    */
    CommandError applyTo (HostedEditorWindow& window, juce::AudioPluginInstance& instance) const;
};
