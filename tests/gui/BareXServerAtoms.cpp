// Xvfb without a window manager lacks the atoms a window manager would have created, and the
// framework asks for them "if they exist" when it opens its display. A window put on the desktop
// then fails with BadAtom and takes the test run down. Creating them before main, on a connection
// of our own, lets tests give a component a real window (needed for its accessibility handler).
// The connection stays open until the process ends: a server without clients resets and forgets them.

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>

namespace
{
    struct BareXServerAtoms
    {
        BareXServerAtoms()
        {
            auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (x11 == nullptr)
                return;

            using OpenDisplay = void* (*) (const char*);
            using InternAtom = unsigned long (*) (void*, const char*, int);

            const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
            const auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

            if (openDisplay != nullptr && internAtom != nullptr)
            {
                if (auto* display = openDisplay (nullptr))
                {
                    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                        "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                        "_NET_WM_STATE_HIDDEN" })
                        internAtom (display, name, 0);
                }
            }
        }
    };

    const BareXServerAtoms bareXServerAtoms;
} // namespace
#endif
