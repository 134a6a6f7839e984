#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

/** Bus layouts a host may offer, each with the plug-in's answer: it takes mono to mono and
    stereo to stereo, nothing else, each with the side-chain input off, mono or stereo. The tests
    ask the processor about every one, in process and through the built bundle, and so does the
    host tool's check.
*/
namespace BusLayoutCases
{
    struct Case
    {
        const char* name;
        juce::AudioChannelSet input, output, sidechain;
        bool accepted;

        juce::AudioProcessor::BusesLayout toLayout() const;

        /** A VST3 host switches a bus off apart from its speaker arrangement, so a disabled bus
            reaches the plug-in as the bus's last arrangement and is not refused that way.
        */
        bool isVst3Arrangement() const noexcept { return ! input.isDisabled() && ! output.isDisabled(); }
    };

    const std::vector<Case>& get();
} // namespace BusLayoutCases
