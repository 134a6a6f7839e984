#pragma once

#include "BandFields.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

/** The ten band slots in their two copies: `bands`, which the message thread edits under
    `bandLock`, and `publishedBands`, one atomic per field and slot, which is all the audio thread
    ever reads. The audio thread also writes each slot's two live readouts here.

    A host moving a band's parameter writes one field from any thread without the lock: the
    published value at once, and the stored band the next time anyone takes the lock.

    Every index outside 0 to 9 is refused: operations do nothing, return false, -1 or the default.
*/
class BandSlots
{
public:
    BandSlots();

    //==============================================================================
    /** Writes the sanitised settings into a slot. Takes no lock and publishes nothing: the caller
        holds `getLock()` and publishes afterwards.
    */
    void storeBand (int index, const BandSettings& settings) noexcept;

    /** Copies a stored slot into the published atomics, field by field. */
    void publishBand (int index) noexcept;

    /** Stores and publishes one slot under the lock; false for a bad index. */
    bool setBand (int index, const BandSettings& settings);

    /** Puts the settings, switched on, into the lowest inactive slot; returns it, or -1 if all are used. */
    int addBand (const BandSettings& settings);

    BandReadout getBand (int index) const;

    /** A host's move of one field: published at once, for the audio thread's next block, and taken
        into the stored band by the next operation that holds the lock. The value is limited as
        storing limits it. Takes no lock and never waits: any thread, the audio thread included.
    */
    void setFieldFromHost (int index, BandFieldId field, float value) noexcept;

    /** Every slot becomes kDefaultBand (inactive) and is published; readouts go to 0 dB and the floor. */
    void initialiseBands();

    /** initialiseBands for a caller that already holds the lock. */
    void initialiseBandsLocked() noexcept;

    bool isBandActive (int index) const noexcept;
    int getNumActiveBands() const noexcept;

    const juce::CriticalSection& getLock() const noexcept { return bandLock; }

    //==============================================================================
    /** What the audio thread sees of a slot. Each field is read on its own, so a slot being
        published at the same moment may show a mix of old and new fields for one block.
    */
    BandSettings readPublished (int index) const noexcept;

    void setReadouts (int index, float dynamicGainDb, float detectorLevelDb) noexcept;
    void resetReadouts() noexcept;

    static bool isValidIndex (int index) noexcept { return index >= 0 && index < kNumBandSlots; }

private:
    template <typename T>
    using SlotAtomics = std::array<std::atomic<T>, kNumBandSlots>;

    // One float per field and slot, as the field's row reads it: exact for every field, since a
    // toggle or a choice is a small whole number.
    using PublishedBands = std::array<SlotAtomics<float>, kNumBandFields>;

    /** Brings the host's moves into `bands`; every operation that holds the lock starts with it. */
    void takeHostMovesLocked() const noexcept;

    // Mutable so that a reader can take in the host's moves first: the stored bands then stay
    // what every reader on the message thread sees.
    mutable std::array<BandSettings, kNumBandSlots> bands;
    mutable PublishedBands publishedBands;

    // Per slot, the fields a host moved that `bands` has not taken in yet, one bit per field.
    mutable std::array<std::atomic<std::uint32_t>, kNumBandSlots> hostMovedFields {};
    static_assert (kNumBandFields <= 32);
    SlotAtomics<float> bandDynamicGainDb, bandDetectorLevelDb;
    juce::CriticalSection bandLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandSlots)
};
