/*
 * Builds, on first use, 32 bus-layout cases by crossing eight main-bus pairs with four side-chain
 * settings. Each case is named by joining the two names. A case is accepted only when both its
 * main pair and its side-chain are, which leaves six accepted cases.
 */
#include "BusLayoutCases.h"

juce::AudioProcessor::BusesLayout BusLayoutCases::Case::toLayout() const
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.outputBuses.add (output);
    // Added after the output, the side-chain becomes the second input bus, matching the order of
    // the processor's input buses.
    layout.inputBuses.add (sidechain);
    return layout;
}

const std::vector<BusLayoutCases::Case>& BusLayoutCases::get()
{
    using Set = juce::AudioChannelSet;

    static const std::vector<Case> cases = [] {
        const struct
        {
            const char* name;
            Set input, output;
            bool accepted;
        } mainBuses[] {
            { "stereo to stereo", Set::stereo(), Set::stereo(), true },
            { "mono to mono", Set::mono(), Set::mono(), true },
            { "mono to stereo", Set::mono(), Set::stereo(), false },
            { "stereo to mono", Set::stereo(), Set::mono(), false },
            { "disabled input", Set::disabled(), Set::stereo(), false },
            { "disabled output", Set::stereo(), Set::disabled(), false },
            { "5.1 to 5.1", Set::create5point1(), Set::create5point1(), false },
            { "LCR to LCR", Set::createLCR(), Set::createLCR(), false },
        };

        const struct
        {
            const char* name;
            Set set;
            bool accepted;
        } sidechains[] {
            { ", side-chain off", Set::disabled(), true },
            { ", mono side-chain", Set::mono(), true },
            { ", stereo side-chain", Set::stereo(), true },
            { ", 5.1 side-chain", Set::create5point1(), false },
        };

        // The names live as long as the cases, which live as long as the program.
        static std::vector<std::string> names;
        std::vector<Case> all;

        // Every name is built before any `c_str()` pointer is taken, because a later `push_back`
        // could reallocate the vector and invalidate those pointers.
        for (const auto& sidechain : sidechains)
            for (const auto& main : mainBuses)
                names.push_back (std::string (main.name) + sidechain.name);

        size_t index = 0;

        // With the side-chain loop outermost, the first eight cases all have the side-chain off.
        for (const auto& sidechain : sidechains)
            for (const auto& main : mainBuses)
                all.push_back ({ names[index++].c_str(), main.input, main.output, sidechain.set, main.accepted && sidechain.accepted });

        return all;
    }();

    return cases;
}
