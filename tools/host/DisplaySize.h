#pragma once

#include "editor/GuiScalePreset.h"

#include <juce_graphics/juce_graphics.h>

/** The editor sizes a user can pick, as the host tool's commands name and open them. */
namespace DisplaySize
{
    /** The display size named "50" ... "150" (or "50 %"); false for any other text. */
    bool parse (const juce::String& text, GuiScalePreset& preset);

    /** The size a user gets by picking this display size on this machine's main screen. */
    juce::Point<int> editorSizeFor (GuiScalePreset preset);

    /** Writes a PNG without ever leaving a partial file behind. */
    bool writePng (const juce::Image& image, const juce::File& output);
} // namespace DisplaySize
