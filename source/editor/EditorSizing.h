#pragma once

#include "EditorConfig.h"

#include <juce_graphics/juce_graphics.h>

/** The editor's size rules as pure functions of the usable screen area, so that any screen can be
    tried without one.
*/
namespace EditorSizing
{
    struct Limits
    {
        int minWidth, minHeight, maxWidth, maxHeight;
    };

    /** The aspect ratio as used everywhere: never below 0.1, widened to double. */
    double effectiveAspectRatio (const EditorConfig&);

    /** The window size a display size gives on this usable area, shrunk to fit it. */
    juce::Point<int> computeDefaultSize (juce::Rectangle<int> usableArea, const EditorConfig&, float scaleFactor);

    /** The resize limits on this usable area; the width is never above the screen's. */
    Limits computeLimits (juce::Rectangle<int> usableArea, const EditorConfig&);

    /** A saved size clamped to the limits, width and height independently. */
    juce::Point<int> clampSavedSize (float savedWidth, float savedHeight, const Limits&);

    /** A clamped saved size made to fit the usable height, keeping the aspect ratio. */
    juce::Point<int> fitSavedSizeToScreen (juce::Point<int> size, juce::Rectangle<int> usableArea, const EditorConfig&, const Limits&);

    struct SavedSize
    {
        bool isSet = false;
        float width = 0.0f, height = 0.0f;
    };

    struct WindowSizeDecision
    {
        Limits limits;
        juce::Point<int> size;
        bool storeSize = false; // nothing was saved yet: the default size is remembered at once
    };

    /** What the editor does when it applies a size: the default size while nothing is saved,
        otherwise the saved size clamped to this screen's limits and to its height.
    */
    WindowSizeDecision decideWindowSize (juce::Rectangle<int> usableArea, const EditorConfig&, float scaleFactor, SavedSize saved);

    /** Whether a size is large enough to be remembered: at least the configured minimum, whatever
        the screen.
    */
    bool isStorableSize (int width, int height, const EditorConfig&);

    /** The menu bar's height in a window of this height. */
    int menuBarHeight (int windowHeight, const EditorConfig&);
} // namespace EditorSizing
