#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>

/** A whole state tree as the undo history keeps it: the tree's binary form, deflated, and never
    changed once made. Copies share the bytes, so two steps that hold the same state hold it once.
*/
class StateSnapshot
{
public:
    StateSnapshot() = default;

    bool isValid() const noexcept { return data != nullptr; }

    /** A new tree equal to the one the snapshot was made from, independent of every other tree;
        invalid for an empty snapshot.
    */
    juce::ValueTree toTree() const;

    /** The bytes this snapshot holds, shared with every copy of it. */
    size_t getNumBytesHeld() const noexcept;

    bool sharesDataWith (const StateSnapshot& other) const noexcept { return data != nullptr && data == other.data; }

private:
    friend class StateSnapshotMaker;

    struct Data
    {
        juce::MemoryBlock deflated;
        size_t plainSize = 0;
        juce::uint64 hash = 0;
    };

    std::shared_ptr<const Data> data;
};

//==============================================================================
/** Makes snapshots, and gives back one it made recently when the state is the same: the state
    after one edit is usually the state before the next, and then both steps share one copy.
*/
class StateSnapshotMaker
{
public:
    StateSnapshot make (const juce::ValueTree& tree);

private:
    static constexpr size_t kNumRecent = 4;

    std::array<std::weak_ptr<const StateSnapshot::Data>, kNumRecent> recent;
    size_t nextRecent = 0;
};
