#pragma once

#include <cstddef>

/*  Every heap allocation of a test binary that links AllocationCounter.cpp passes through its
    counter: the C++ operators and, on glibc, the C allocator too, which the framework's HeapBlock
    uses and through which a loaded plug-in's allocations come. Only allocations on a thread
    while it holds a ScopedAllocationCounter are counted, so other threads cannot spoil a result.
*/
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    int count() const noexcept;

    /** The size of the last allocation counted. */
    std::size_t lastSize() const noexcept;

    /** Whether the C allocator is counted here, and so allocations made inside a loaded plug-in. */
    static bool seesTheCAllocator() noexcept;
};
