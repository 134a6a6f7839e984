#include "TestUtilities.h"
#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include <atomic>
#include <cstdlib>
#include <new>

/*  Every heap allocation of this test binary passes through here. Only allocations on the thread
    that opened a counting window are counted, so other threads cannot spoil a result. On glibc the
    C allocator is wrapped too, since the framework's HeapBlock and Array allocate with malloc.
*/
namespace
{
    thread_local bool countingOnThisThread = false;
    std::atomic<int> allocationCount { 0 };

    void noteAllocation() noexcept
    {
        if (countingOnThisThread)
            allocationCount.fetch_add (1, std::memory_order_relaxed);
    }

    struct ScopedAllocationCounter
    {
        ScopedAllocationCounter()
        {
            allocationCount = 0;
            countingOnThisThread = true;
        }

        ~ScopedAllocationCounter() { countingOnThisThread = false; }

        int count() const { return allocationCount.load(); }
    };
} // namespace

void* operator new (std::size_t size)
{
    noteAllocation();

    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

#if defined(__GLIBC__)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* memory, std::size_t size)
    {
        noteAllocation();
        return __libc_realloc (memory, size);
    }
}
#endif

//==============================================================================
TEST (AudioThreadAllocations, TheCounterSeesAllocations)
{
    std::unique_ptr<std::vector<int>> numbers;
    {
        ScopedAllocationCounter counter;
        numbers = std::make_unique<std::vector<int>> (100);
        EXPECT_GE (counter.count(), 2);
    }

#if defined(__GLIBC__)
    juce::HeapBlock<float> block;
    {
        ScopedAllocationCounter counter;
        block.malloc (64);
        EXPECT_EQ (counter.count(), 1);
    }
#endif
}

TEST (AudioThreadAllocations, ProcessBlockNeverAllocates)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        BandSettings band;
        band.active = index != 9;
        band.frequency = 40.0f * std::pow (2.0f, (float) index);
        band.gain = index % 2 == 0 ? 6.0f : -4.0f;
        band.type = kBandTypes[(size_t) (index % 6)];
        band.mode = index % 3 == 0 ? BandMode::Static : BandMode::Dynamic;
        band.threshold = -45.0f;
        band.range = index % 2 == 0 ? -9.0f : 9.0f;
        processor.setBand (index, band, false);
    }

    // Sizes the host might send, prepared size and beyond, made before counting starts.
    const int sizes[] = { 512, 1, 13, 512, 4096, 0, 511, 8192, 64 };
    std::vector<juce::AudioBuffer<float>> blocks;

    for (int i = 0; i < 300; ++i)
        blocks.push_back (TestUtilities::makeNoise (2, sizes[i % 9], 0.5f, i));

    juce::MidiBuffer midi;
    int allocations = 0;

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (i % 25 == 0)
        {
            // Edits between blocks, as from the editor: they allocate nothing the audio thread owns.
            auto band = processor.getBand ((int) (i / 25) % kNumBandSlots).settings;
            band.frequency *= 1.3f;
            band.gain = -band.gain;
            processor.setBand ((int) (i / 25) % kNumBandSlots, band, false);
            processor.setParameterPlainValue ("mix", 50.0f + (float) (i % 50));
        }

        ScopedAllocationCounter counter;
        processor.processBlock (blocks[i], midi);
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0);

    // The analyser did run: frames came out of the blocks above.
    float spectrum[kNumSpectrumPoints];
    processor.copySpectrum (spectrum);
    EXPECT_GT (*std::max_element (spectrum, spectrum + kNumSpectrumPoints), -60.0f);
}
