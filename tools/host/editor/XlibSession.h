#pragma once

#include <juce_graphics/juce_graphics.h>

/** What a GUI application's framework does for it and a console host must do for itself on Linux
    before it opens a plug-in's editor: thread support in Xlib before any other Xlib call, and an
    error handler, since Xlib's own ends the process on errors that are harmless here (an editor
    opening in a window without a window manager causes some). Nothing on other platforms.
*/
void initialiseXlibForHosting();

/** False when there is no display to open windows on (Linux without an X server). */
bool isDisplayAvailable();

/** Installs the error handler again: a hosted plug-in's framework may replace it, or restore the
    fatal default when its editor closes.
*/
void installXlibErrorHandler();

/** The pixels of a window as the X server shows them, including the plug-in windows embedded in
    it (which the host's own drawing cannot see); a null image when they cannot be read.
*/
juce::Image captureWindowPixels (void* nativeWindowHandle, int width, int height);
