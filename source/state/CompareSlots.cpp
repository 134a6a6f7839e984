/*
 * Keeps the two A/B slots as whole-state snapshots and turns a switch or a copy into an undo step.
 * Both public operations close any open gesture, build an action and hand it to
 * EditHistory::perform, which performs it at once; SwitchAction then calls activate and CopyAction
 * calls store. The slot array is read and written only under slotLock, while the active slot is an
 * atomic read without it.
 */
#include "CompareSlots.h"

#include "StateTree.h"

namespace
{
    StateSnapshot makeSnapshot (const juce::ValueTree& tree)
    {
        return StateSnapshotMaker().make (tree);
    }

    /** The editor keeps the size it has: a slot's state brings its settings, not its window. */
    void takeWindowSize (juce::ValueTree& target, const juce::ValueTree& live)
    {
        // Copies each of the three window properties from the live tree and removes any the live
        // tree lacks, so a size stored in the slot never comes back on a switch.
        for (const auto& id : { StateTree::Ids::windowWidth, StateTree::Ids::windowHeight, StateTree::Ids::windowSizeSet })
        {
            if (live.hasProperty (id))
                target.setProperty (id, live[id], nullptr);
            else
                target.removeProperty (id, nullptr);
        }
    }
} // namespace

juce::String getCompareSlotLetter (CompareSlot slot)
{
    return slot == CompareSlot::a ? "A" : "B";
}

//==============================================================================
class CompareSlots::SwitchAction : public juce::UndoableAction
{
public:
    SwitchAction (CompareSlots& s, CompareSlot t)
        : slots (s), target (t) {}

    // activate gives false when the target slot holds no valid snapshot, telling the undo manager
    // the switch did not happen.
    bool perform() override { return slots.activate (target); }
    bool undo() override { return slots.activate (otherCompareSlot (target)); }
    int getSizeInUnits() override { return 1; }

private:
    CompareSlots& slots;
    const CompareSlot target;
};

class CompareSlots::CopyAction : public juce::UndoableAction
{
public:
    // previous is what the target held, possibly an invalid snapshot when the slot was never
    // filled; undo writes it back exactly as it was.
    CopyAction (CompareSlots& s, CompareSlot t, StateSnapshot copy, StateSnapshot previous)
        : slots (s), target (t), copied (std::move (copy)), overwritten (std::move (previous)) {}

    bool perform() override
    {
        slots.store (target, copied);
        return true;
    }

    bool undo() override
    {
        slots.store (target, overwritten);
        return true;
    }

    int getSizeInUnits() override { return 1; }

private:
    CompareSlots& slots;
    const CompareSlot target;
    const StateSnapshot copied, overwritten;
};

//==============================================================================
CompareSlots::CompareSlots (UndoableState& s, EditHistory& h)
    : state (s), history (h)
{
}

void CompareSlots::reset()
{
    // The snapshot is made before the lock is taken, so the lock covers only the assignments.
    const auto live = makeSnapshot (state.createStateTree());

    const juce::ScopedLock sl (slotLock);
    slots[0] = slots[1] = live;
    activeSlot.store (CompareSlot::a);
}

void CompareSlots::switchSlot()
{
    // An edit still open becomes its own step before the switch.
    history.closeGesture();

    // The target is always the slot not active now, so two switches in a row come back to the
    // first: A to B, then B to A.
    const auto target = otherCompareSlot (getActiveSlot());
    history.perform (std::make_unique<SwitchAction> (*this, target), getSwitchName (target));
}

void CompareSlots::copyActiveToOther()
{
    history.closeGesture();

    const auto source = getActiveSlot();
    const auto target = otherCompareSlot (source);
    const auto previous = getStored (target);
    auto copy = makeSnapshot (state.createStateTree());

    // Example: with A active and B last copied from an unchanged A, the trees are equivalent and
    // no step is filed; an invalid B always takes the copy.
    if (previous.isValid() && previous.toTree().isEquivalentTo (copy.toTree()))
        return;

    history.perform (std::make_unique<CopyAction> (*this, target, std::move (copy), previous), getCopyName (source));
}

juce::String CompareSlots::getSwitchName (CompareSlot target)
{
    return "Switch to " + getCompareSlotLetter (target);
}

juce::String CompareSlots::getCopyName (CompareSlot source)
{
    return "Copy " + getCompareSlotLetter (source) + " to " + getCompareSlotLetter (otherCompareSlot (source));
}

//==============================================================================
bool CompareSlots::activate (CompareSlot target)
{
    const auto leaving = getActiveSlot();

    // Asking for the slot already active succeeds and changes nothing.
    if (leaving == target)
        return true;

    auto live = state.createStateTree();
    // The target is read before the leaving slot is overwritten; an invalid target fails before
    // anything is stored or applied.
    auto next = getStored (target).toTree();

    if (! next.isValid())
        return false;

    takeWindowSize (next, live);
    // The leaving slot takes the live state as it is now, so switching back restores what the user
    // left there.
    store (leaving, makeSnapshot (live));

    // The same whole-state path as a preset: under the audio callback lock, listening ends.
    state.applyStateTree (next, true);
    activeSlot.store (target);
    return true;
}

StateSnapshot CompareSlots::getStored (CompareSlot slot) const
{
    const juce::ScopedLock sl (slotLock);
    return slots[(size_t) slot];
}

void CompareSlots::store (CompareSlot slot, StateSnapshot snapshot)
{
    const juce::ScopedLock sl (slotLock);
    slots[(size_t) slot] = std::move (snapshot);
}
