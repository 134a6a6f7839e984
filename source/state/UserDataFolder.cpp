#include "UserDataFolder.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
// shlobj.h builds on windows.h, so it stays in a block of its own after it.

 #include <shlobj.h>
#endif

juce::File getRoamingApplicationDataFolder()
{
#if JUCE_WINDOWS
    WCHAR path[MAX_PATH] = {};

    if (SHGetSpecialFolderPathW (nullptr, path, CSIDL_APPDATA, FALSE))
        return juce::File (juce::String (path));

    return {};
#else
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#endif
}
