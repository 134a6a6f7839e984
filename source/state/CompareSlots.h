#pragma once

#include "EditHistory.h"
#include "StateSnapshot.h"
#include "UndoableState.h"

#include <atomic>

enum class CompareSlot
{
    a,
    b
};

inline CompareSlot otherCompareSlot (CompareSlot slot) noexcept
{
    return slot == CompareSlot::a ? CompareSlot::b : CompareSlot::a;
}

/** "A" or "B". */
juce::String getCompareSlotLetter (CompareSlot slot);

//==============================================================================
/** A/B compare: two whole states of one instance, one of them live. The active slot is what the
    user hears and edits; the other waits, as it was when the user last left it. They live with the
    instance and are never written into the host's state block or a preset.

    A switch swaps the live state with the waiting slot's, so undoing it is the swap back, and the
    step brings back both the settings and which slot is active. A copy is an undo step too, since
    it overwrites what the other slot held.
*/
class CompareSlots
{
public:
    /** Both slots start empty; call reset once the instance's state is made. */
    CompareSlots (UndoableState& state, EditHistory& history);

    /** Both slots take the live state and A becomes active: a new instance, or a state the host
        restored, which must not be compared with what the instance held before. Any thread.
    */
    void reset();

    CompareSlot getActiveSlot() const noexcept { return activeSlot.load(); }

    /** Stores the live state into the active slot and applies the other's whole state, preset
        record included, as one undo step "Switch to A" or "Switch to B". Message thread.
    */
    void switchSlot();

    /** Stores the live state into the other slot as one undo step "Copy A to B" or "Copy B to A";
        files nothing when that slot holds it already. Message thread.
    */
    void copyActiveToOther();

    static juce::String getSwitchName (CompareSlot target);
    static juce::String getCopyName (CompareSlot source);

private:
    class SwitchAction;
    class CopyAction;

    /** Makes the target the active slot, storing the live state into the one it leaves. */
    bool activate (CompareSlot target);

    StateSnapshot getStored (CompareSlot slot) const;
    void store (CompareSlot slot, StateSnapshot snapshot);

    UndoableState& state;
    EditHistory& history;

    // A host may restore a state on a thread of its own while the editor switches.
    juce::CriticalSection slotLock;
    StateSnapshot slots[2];
    std::atomic<CompareSlot> activeSlot { CompareSlot::a };

    JUCE_DECLARE_NON_COPYABLE (CompareSlots)
};
