/*
 * Fuzzes host state blocks. A processor with one band edited receives the bytes, and
 * StateTree::readHostBlock decides beforehand whether the block is one it should accept. An
 * accepted block must clear the undo history, while a refused one must leave the state and history
 * untouched. Either way, parameters must stay in range, bands must equal their sanitised form, and
 * the state must survive a round trip.
 */
#include "FuzzSupport.h"
#include "state/StateTree.h"

#include <limits>

// Arbitrary bytes as a host state block: whatever the block holds, the instance must stay sound,
// and whatever it accepted must save and restore unchanged.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzSupport::initialiseJuce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // setStateInformation takes an int size; -1 keeps such inputs out of the corpus.
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return -1;

    TalEqualizerAudioProcessor processor;
    // The edit leaves one undo step, which the refused case checks is still there.
    processor.editBand (1, makeDefaultActiveBand());
    const auto before = processor.createStateTree();

    const auto accepted = StateTree::readHostBlock (data, (int) size).isValid();
    processor.setStateInformation (data, (int) size);

    if (accepted)
    {
        FuzzSupport::check (! processor.canUndo(), "an accepted block clears the undo history");
    }
    else
    {
        FuzzSupport::checkEquivalent (processor.createStateTree(), before, "a refused block changes nothing");
        FuzzSupport::check (processor.canUndo(), "a refused block keeps the undo history");
    }

    for (auto* parameter : processor.getParameters().processor.getParameters())
        FuzzSupport::check (parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f, "parameters stay within their range");

    for (int index = 0; index < kNumBandSlots; ++index)
        FuzzSupport::check (processor.getBand (index).settings == sanitiseBand (processor.getBand (index).settings),
                            "restored bands lie within their limits");

    FuzzSupport::checkStateSurvivesRoundTrip (processor);
    return 0;
}
