/*
 * Copies the on-screen pixels under a native Windows window into an RGB JUCE image. It copies from
 * the screen device context through a top-down 32-bit DIB section. Every GDI object it acquires is
 * released on each path out, and any failure gives a null image.
 */
#include "XlibSession.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>

juce::Image captureWindowPixels (void* nativeWindowHandle, int width, int height)
{
    // Read the screen where the host window is, as the X11 version reads the root window: the
    // plug-in's own child window is drawn there, where the host's painting cannot see it.
    const auto window = (HWND) nativeWindowHandle;
    RECT bounds {};

    if (window == nullptr || width <= 0 || height <= 0 || ! GetWindowRect (window, &bounds))
        return {};

    const auto x = juce::jmax (0, (int) bounds.left);
    const auto y = juce::jmax (0, (int) bounds.top);
    // The capture follows the window rectangle clamped to the primary screen, so the width and
    // height arguments only gate the call. For example, left 1800 and width 300 on a 1920-pixel
    // screen give w = min(300, 120) = 120.
    const auto w = juce::jmin ((int) (bounds.right - bounds.left), GetSystemMetrics (SM_CXSCREEN) - x);
    const auto h = juce::jmin ((int) (bounds.bottom - bounds.top), GetSystemMetrics (SM_CYSCREEN) - y);

    if (w <= 0 || h <= 0)
        return {};

    juce::Image result;
    const auto screen = GetDC (nullptr);
    const auto memory = CreateCompatibleDC (screen);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    const auto bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);

    if (bitmap != nullptr && bits != nullptr)
    {
        const auto previous = SelectObject (memory, bitmap);

        // CAPTUREBLT also copies layered windows drawn over the area, so the result matches what
        // the screen shows.
        if (BitBlt (memory, 0, 0, w, h, screen, x, y, SRCCOPY | CAPTUREBLT))
        {
            // Pending GDI drawing into the DIB section must finish before its memory is read
            // through bits.
            GdiFlush();
            result = juce::Image (juce::Image::RGB, w, h, false);
            juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);
            const auto* row = static_cast<const juce::uint8*> (bits);

            for (int py = 0; py < h; ++py, row += 4 * w)
                for (int px = 0; px < w; ++px)
                    pixels.setPixelColour (px, py, juce::Colour (row[4 * px + 2], row[4 * px + 1], row[4 * px]));
        }

        // The bitmap is deselected before DeleteObject, since GDI does not delete a bitmap that is
        // still selected into a DC.
        SelectObject (memory, previous);
    }

    if (bitmap != nullptr)
        DeleteObject (bitmap);

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return result;
}

#endif
