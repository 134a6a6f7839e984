/*
 * Handles the Xlib side of hosting editors from a console program: thread support, an error
 * handler that ignores errors, a display probe, and screen capture. Each capture opens its own
 * display connection. It reads the root window at the window's screen position and converts each
 * pixel through the visual's channel masks. On other platforms these become stubs, and Windows
 * captures through GDI elsewhere.
 */
#include "XlibSession.h"

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>

namespace
{
    // Returning normally instead of exiting lets the failed request be dropped while the process
    // keeps running.
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    // Counts the mask's trailing zero bits, for example 0xF800 gives 11, and gives 0 for an empty
    // mask.
    int shiftOf (unsigned long mask)
    {
        int shift = 0;

        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }

        return shift;
    }

    juce::uint8 channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        const auto value = (pixel & mask) >> shiftOf (mask);
        const auto maximum = mask >> shiftOf (mask);
        // Scales the field to 0..255 with rounding. For a 5-bit mask 0xF800, a field value of 16
        // gives (16*255 + 15) / 31 = 132, and 31 gives 255.
        return (juce::uint8) ((value * 255 + maximum / 2) / maximum);
    }
} // namespace

void initialiseXlibForHosting()
{
    // Must come before any other Xlib call in the process.
    XInitThreads();
    installXlibErrorHandler();
}

void installXlibErrorHandler()
{
    XSetErrorHandler (ignoreXError);
}

bool isDisplayAvailable()
{
    // A throwaway connection only proves a server is reachable.
    if (auto* display = XOpenDisplay (nullptr))
    {
        XCloseDisplay (display);
        return true;
    }

    return false;
}

juce::Image captureWindowPixels (void* nativeWindowHandle, int width, int height)
{
    if (nativeWindowHandle == nullptr || width <= 0 || height <= 0)
        return {};

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    juce::Image result;
    const auto window = (Window) (juce::pointer_sized_uint) nativeWindowHandle;
    const auto root = DefaultRootWindow (display);
    int x = 0, y = 0;
    Window child = 0;

    // Read the root window where the host window is: that is what the screen shows, embedded
    // windows of any depth included.
    if (XTranslateCoordinates (display, window, root, 0, 0, &x, &y, &child) != 0)
    {
        XWindowAttributes rootAttributes;
        XGetWindowAttributes (display, root, &rootAttributes);
        // The area is clipped to the root window, so a window reaching past the screen edge yields
        // a smaller image.
        const auto w = juce::jmin (width, rootAttributes.width - x);
        const auto h = juce::jmin (height, rootAttributes.height - y);

        if (x >= 0 && y >= 0 && w > 0 && h > 0)
        {
            if (auto* image = XGetImage (display, root, x, y, (unsigned int) w, (unsigned int) h, AllPlanes, ZPixmap))
            {
                result = juce::Image (juce::Image::RGB, w, h, false);
                juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

                for (int py = 0; py < h; ++py)
                    for (int px = 0; px < w; ++px)
                    {
                        // XGetPixel decodes any depth or byte order the server returned, at the
                        // cost of one call per pixel.
                        const auto p = XGetPixel (image, px, py);
                        pixels.setPixelColour (px, py, juce::Colour (channel (p, image->red_mask), channel (p, image->green_mask), channel (p, image->blue_mask)));
                    }

                XDestroyImage (image);
            }
        }
    }

    XCloseDisplay (display);
    return result;
}

#else

// Without X11 there is nothing to set up, and a display is assumed to exist.
void initialiseXlibForHosting() {}
void installXlibErrorHandler() {}
bool isDisplayAvailable() { return true; }

 #if ! JUCE_WINDOWS // Windows reads the screen through GDI: WindowCaptureWin32.cpp
// No capture on this platform, so callers get a null image.
juce::Image captureWindowPixels (void*, int, int)
{
    return {};
}
 #endif

#endif
