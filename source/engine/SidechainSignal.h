#pragma once

/** The side-chain input of one block as the engine reads it: nothing (the host offers no
    side-chain, or its bus is off), one channel or two, each as long as the main buffer.
*/
struct SidechainSignal
{
    const float* left = nullptr;
    const float* right = nullptr; // the left channel again for a mono side-chain

    bool isConnected() const noexcept { return left != nullptr; }
    bool isStereo() const noexcept { return left != nullptr && right != left; }

    /** The first two of the channels given; none for zero channels. */
    static SidechainSignal fromChannels (const float* const* channels, int numChannels) noexcept
    {
        if (channels == nullptr || numChannels < 1 || channels[0] == nullptr)
            return {};

        const auto* second = numChannels > 1 && channels[1] != nullptr ? channels[1] : channels[0];
        return { channels[0], second };
    }
};
