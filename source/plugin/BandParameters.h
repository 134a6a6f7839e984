#pragma once

#include "engine/BandSlots.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** Every field of every band slot as a host parameter, so a DAW can automate each band: "Band 3
    Frequency" with the ID "band3Frequency", one per row of `kBandFields`, slot after slot, after
    the four global parameters.

    The band slots stay the truth that the audio thread reads and the state stores. A host's move
    goes straight to its slot, lock-free, on whichever thread the host sets it (`Receiver`); every
    other change of a slot reaches the host through `handSlotsToHost`. The parameters hold no state
    of their own that is saved.
*/
class BandParameters
{
public:
    /** Where a host's move of a band parameter goes. Called on the host's thread, the audio thread
        included: it must not lock, wait or allocate. */
    struct Receiver
    {
        virtual ~Receiver() = default;
        virtual void bandFieldMovedByHost (int slot, BandFieldId field, float value) noexcept = 0;
    };

    static constexpr int versionHint = 2;

    explicit BandParameters (Receiver&);
    ~BandParameters();

    /** Adds one group of parameters per slot to the processor; once, in its constructor. */
    void addTo (juce::AudioProcessor&);

    /** "band3Frequency" for the third slot (index 2). */
    static juce::String makeId (int slot, const BandField&);

    /** "Band 3 Frequency". */
    static juce::String makeName (int slot, const BandField&);

    /** Hands the host every field whose stored value differs from what its parameter last told the
        host. As part of an edit in the editor, each parameter it moves opens a change gesture that
        lasts until `endEditGestures`, so a host writing automation records the edit; a whole state
        (a preset, undo, a restore) moves the parameters without gestures. Not for the audio thread.
    */
    void handSlotsToHost (const BandSlots&, bool asEdit);

    /** Ends the change gestures that the edit opened. */
    void endEditGestures();

    juce::RangedAudioParameter& getParameter (int slot, BandFieldId);

    /** One parameter's link to its slot and field (BandParameters.cpp). */
    class Entry;

private:
    Receiver& receiver;
    std::vector<std::unique_ptr<Entry>> ownedEntries;
    std::array<std::array<Entry*, kNumBandFields>, kNumBandSlots> entries {};
    juce::CriticalSection handingLock;

    JUCE_DECLARE_NON_COPYABLE (BandParameters)
};
