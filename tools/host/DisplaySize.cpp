/*
 * Turns a display-size name into a GUI scale preset, works out the editor size that preset gives
 * on the primary display's usable area, and writes PNG pictures through a temporary file that
 * replaces the target only after the whole image has been written.
 */
#include "DisplaySize.h"

#include "editor/EditorConfig.h"
#include "editor/EditorSizing.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace DisplaySize
{
    bool parse (const juce::String& text, GuiScalePreset& preset)
    {
        const auto value = text.trim();

        for (auto& info : getGuiScalePresetTable())
        {
            // Trims the text, then accepts either the short key or the menu label; juce::String
            // comparison is case-sensitive, so the match is exact.
            if (value == info.keyText || value == info.menuLabel)
            {
                preset = info.preset;
                return true;
            }
        }

        return false;
    }

    juce::Point<int> editorSizeFor (GuiScalePreset preset)
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        // With no primary display, it falls back to the bounding box of the user areas of all
        // displays.
        const auto area = displays.getPrimaryDisplay() != nullptr ? displays.getPrimaryDisplay()->userArea
                                                                  : displays.getRectangleList (true).getBounds();
        return EditorSizing::computeDefaultSize (area, EditorConfig(), getGuiScaleFactor (preset));
    }

    bool writePng (const juce::Image& image, const juce::File& output)
    {
        juce::TemporaryFile temporary (output);
        bool written = false;

        if (auto stream = temporary.getFile().createOutputStream())
        {
            written = juce::PNGImageFormat().writeImageToStream (image, *stream);
            stream->flush();
            // Flushing can fail after encoding succeeds, so the stream's status is checked as
            // well; on failure the target is left untouched.
            written = written && stream->getStatus().wasOk();
        }

        return written && temporary.overwriteTargetFileWithTemporary();
    }
} // namespace DisplaySize
