#pragma once

#include <cstdint>

/** What the host tool reads about its own process to report what hosting the plug-in costs. */
namespace ProcessMeasures
{
    /** The process's resident memory (its working set on Windows), in bytes. */
    std::int64_t residentBytes();

    /** Heap memory handed out and not yet freed, in bytes; -1 where the allocator cannot say. */
    std::int64_t heapBytesInUse();

    /** Processor time the calling thread has used so far, in seconds. */
    double threadCpuSeconds();
} // namespace ProcessMeasures
