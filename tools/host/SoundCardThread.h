#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

/** A host's audio thread at a sound card's pace: every 512 samples at 48 kHz one block of swelling
    noise through each instance in turn, at absolute deadlines, so that a late block is followed
    by a shorter wait rather than drifting. What it measures is published after every block, so
    the message thread can read it at any moment.
*/
class SoundCardThread
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    /** Plays until destroyed, or for this many blocks; Ctrl-C ends it early. */
    explicit SoundCardThread (std::vector<juce::AudioPluginInstance*> instancesToPlay, long numBlocksToPlay = -1);
    ~SoundCardThread();

    bool isRunning() const noexcept { return ! finished.load(); }

    /** The thread's processor time since its first block. */
    double cpuSecondsSoFar() const noexcept { return cpuSeconds.load(); }

    long getBlocksNotFinite() const noexcept { return blocksNotFinite.load(); }

    /** Blocks that took longer than they last: dropouts at a sound card. */
    long getBlocksTooLong() const noexcept { return blocksTooLong.load(); }
    double getLongestBlockMs() const noexcept { return longestBlockMs.load(); }

private:
    void run();

    const std::vector<juce::AudioPluginInstance*> instances;
    const long numBlocks;
    std::atomic<bool> stopping { false }, finished { false };
    std::atomic<double> cpuSeconds { 0.0 }, longestBlockMs { 0.0 };
    std::atomic<long> blocksNotFinite { 0 }, blocksTooLong { 0 };
    std::thread thread;
};
