/*
 * Replaces the global C++ allocation operators and, on glibc, malloc, calloc and realloc, so each
 * allocation passes through noteAllocation. That counts it only while the allocating thread's flag
 * is set, which a ScopedAllocationCounter does from construction to destruction. The count and
 * last size are process-wide and reset by each new counter.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    // Per thread, so allocations on other threads are never counted.
    thread_local bool countingOnThisThread = false;
    std::atomic<int> allocationCount { 0 };
    std::atomic<std::size_t> lastAllocationSize { 0 };

    void noteAllocation (std::size_t size) noexcept
    {
        if (countingOnThisThread)
        {
            allocationCount.fetch_add (1, std::memory_order_relaxed);
            lastAllocationSize.store (size, std::memory_order_relaxed);
        }
    }
} // namespace

ScopedAllocationCounter::ScopedAllocationCounter()
{
    allocationCount = 0;
    lastAllocationSize = 0;
    countingOnThisThread = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    countingOnThisThread = false;
}

int ScopedAllocationCounter::count() const noexcept
{
    return allocationCount.load();
}

std::size_t ScopedAllocationCounter::lastSize() const noexcept
{
    return lastAllocationSize.load();
}

bool ScopedAllocationCounter::seesTheCAllocator() noexcept
{
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

#if defined(__GLIBC__)
extern "C"
{
    // glibc's own allocator entry points; the replacements call these rather than themselves.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation (size);
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation (count * size);
        return __libc_calloc (count, size);
    }

    void* realloc (void* memory, std::size_t size)
    {
        noteAllocation (size);
        return __libc_realloc (memory, size);
    }
}
#endif

// On glibc the std::malloc below is the replaced one and notes the allocation, so noting it here
// too would count it twice.
void* operator new (std::size_t size)
{
#if ! defined(__GLIBC__)
    // On glibc the memory is counted in malloc; elsewhere only the C++ operators can be.
    noteAllocation (size);
#endif

    // A zero-byte request gets one byte, so new still returns a distinct non-null pointer.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }
// The memory came from malloc, so free releases it; frees are not counted.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
