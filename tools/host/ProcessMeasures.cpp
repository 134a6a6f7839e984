/*
 * Reads the process's own resident memory, heap in use and per-thread processor time through each
 * platform's interfaces. It picks Windows calls, /proc and clock_gettime, or glibc's allocator
 * statistics at compile time. Where the platform cannot answer, a function returns 0, or -1 for
 * the heap.
 */
#include "ProcessMeasures.h"

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
// psapi.h builds on windows.h.

 #include <psapi.h>
#else
 #include <ctime>
 #include <unistd.h>
 #if defined(__GLIBC__)
  #include <malloc.h>
 #endif
#endif

namespace ProcessMeasures
{
    std::int64_t residentBytes()
    {
#if JUCE_WINDOWS
        PROCESS_MEMORY_COUNTERS counters {};
        return GetProcessMemoryInfo (GetCurrentProcess(), &counters, sizeof (counters)) ? (std::int64_t) counters.WorkingSetSize : 0;
#else
        // The second field of statm is the resident size in pages.
        const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/statm").loadFileAsString(), false);
        // Converts pages to bytes: 25,000 resident pages at a 4096-byte page size give 102,400,000
        // bytes. A file with fewer than two fields gives 0.
        return fields.size() > 1 ? fields[1].getLargeIntValue() * (std::int64_t) sysconf (_SC_PAGESIZE) : 0;
#endif
    }

    std::int64_t heapBytesInUse()
    {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
        const auto info = mallinfo2();
        // Adds the bytes in ordinary allocated chunks to the bytes in blocks the allocator mapped
        // separately, which large allocations use.
        return (std::int64_t) (info.uordblks + info.hblkhd);
#else
        return -1;
#endif
    }

    double threadCpuSeconds()
    {
#if JUCE_WINDOWS
        FILETIME created, exited, kernel, user;

        if (! GetThreadTimes (GetCurrentThread(), &created, &exited, &kernel, &user))
            return 0.0;

        const auto ticks = [] (const FILETIME& time) { return ((std::uint64_t) time.dwHighDateTime << 32) | time.dwLowDateTime; };
        // FILETIME counts 100-nanosecond ticks, so kernel plus user ticks times 1e-7 gives
        // seconds; 15,000,000 ticks are 1.5 s.
        return (double) (ticks (kernel) + ticks (user)) * 1.0e-7;
#else
        timespec now {};
        // Measures only the calling thread, so the audio thread and the message thread must each
        // call this for themselves.
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
#endif
    }
} // namespace ProcessMeasures
