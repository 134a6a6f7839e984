// Under a bare X server (Xvfb without a window manager) the window-manager atoms do not exist yet;
// the framework looks them up without creating them and then sets window properties named by
// atom 0, which ends the process with BadAtom. Creating the atoms before the framework connects
// lets the dialogs open as desktop windows, as they do under any window manager.

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <dlfcn.h>

namespace
{
    struct WindowManagerAtoms
    {
        WindowManagerAtoms()
        {
            auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (library == nullptr)
                return;

            using OpenDisplay = void* (*) (const char*);
            using InternAtom = unsigned long (*) (void*, const char*, int);
            auto* openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
            auto* internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));

            if (openDisplay == nullptr || internAtom == nullptr)
                return;

            // The connection stays open: the server forgets its atoms when its last client leaves.
            if (auto* display = openDisplay (nullptr))
                for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                    "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
                    internAtom (display, name, 0);
        }
    };

    const WindowManagerAtoms windowManagerAtoms;
} // namespace
#endif
