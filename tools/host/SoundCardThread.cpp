/*
 * Runs the audio loop the header describes on its own std::thread, started from the constructor
 * and stopped by the destructor. Results flow out only through the atomics, so the message thread
 * polls them while run loops.
 */
#include "SoundCardThread.h"

#include "Commands.h"
#include "MovingMaterial.h"
#include "ProcessMeasures.h"

#include <algorithm>
#include <chrono>
#include <cmath>

// The thread is initialised last, after every member run reads, because it is declared last; keep
// it last.
SoundCardThread::SoundCardThread (std::vector<juce::AudioPluginInstance*> instancesToPlay, long numBlocksToPlay)
    : instances (std::move (instancesToPlay)), numBlocks (numBlocksToPlay), thread ([this] { run(); })
{
}

SoundCardThread::~SoundCardThread()
{
    stopping.store (true);
    thread.join();
}

void SoundCardThread::run()
{
    const auto input = MovingMaterial::makeSwellingNoise ((int) sampleRate * 4, sampleRate);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto period = std::chrono::duration<double> (blockSize / sampleRate);
    const auto start = std::chrono::steady_clock::now();
    const auto cpuAtStart = ProcessMeasures::threadCpuSeconds();

    for (long block = 0; (numBlocks < 0 || block < numBlocks) && ! stopping.load() && ! wasInterrupted(); ++block)
    {
        const auto blockStart = std::chrono::steady_clock::now();
        // With 192000 input samples the modulus is 191488, so positions cycle 0 to 190976 every
        // 374 blocks and each 512-sample copy stays inside the input.
        const auto position = (int) ((block * blockSize) % (input.getNumSamples() - blockSize));

        for (auto* instance : instances)
        {
            // Refilled before each instance, so every instance gets the same input rather than the
            // previous one's output.
            for (int channel = 0; channel < 2; ++channel)
                buffer.copyFrom (channel, 0, input, channel, position, blockSize);

            instance->processBlock (buffer, midi);

            if (! std::isfinite (buffer.getMagnitude (0, blockSize)))
                blocksNotFinite.fetch_add (1);
        }

        const auto blockMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - blockStart).count();
        longestBlockMs.store (std::max (longestBlockMs.load(), blockMs));
        blocksTooLong.fetch_add (blockMs > 1000.0 * period.count() ? 1 : 0);
        cpuSeconds.store (ProcessMeasures::threadCpuSeconds() - cpuAtStart);

        // Deadline N+1 is measured from start, not from now, so time lost in one block is taken
        // from the next wait.
        std::this_thread::sleep_until (start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (period * (double) (block + 1)));
    }

    finished.store (true);
}
