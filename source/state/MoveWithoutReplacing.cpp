#include "MoveWithoutReplacing.h"

#include <cerrno>
#include <cstdio>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#elif JUCE_LINUX || JUCE_BSD
 #include <fcntl.h>
#endif

bool moveFileWithoutReplacing (const juce::File& source, const juce::File& target)
{
    // Checked first as well, so that a name differing only in case counts as taken everywhere.
    if (! source.existsAsFile() || target.exists())
        return false;

#if JUCE_WINDOWS
    // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a name that is taken.
    return MoveFileExW (source.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(), 0) != 0;
#else
 #if (JUCE_LINUX || JUCE_BSD) && defined(RENAME_NOREPLACE)
    if (renameat2 (AT_FDCWD, source.getFullPathName().toRawUTF8(), AT_FDCWD, target.getFullPathName().toRawUTF8(), RENAME_NOREPLACE) == 0)
        return true;

    // Only a file system that cannot refuse in the move itself gets the plain rename below.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
 #endif

    return ! target.exists() && std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
#endif
}
