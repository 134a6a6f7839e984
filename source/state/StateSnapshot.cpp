/*
 * Turns state trees into shared, deflated snapshots and back again. StateSnapshotMaker::make
 * writes the tree's binary form and hashes it. It then reuses a still-alive Data from its small
 * ring of recent snapshots when hash, size and inflated bytes all match. Otherwise it deflates a
 * new Data and stores it in the ring over the oldest slot. StateSnapshot::toTree inflates the
 * bytes, bounded by the stored plain size, and reads a fresh tree from them.
 */
#include "StateSnapshot.h"

namespace
{
    juce::MemoryBlock toPlainBytes (const juce::ValueTree& tree)
    {
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream out (bytes, false);
        tree.writeToStream (out);
        out.flush();
        return bytes;
    }

    juce::MemoryBlock inflate (const juce::MemoryBlock& deflated, size_t plainSize)
    {
        juce::MemoryInputStream in (deflated, false);
        juce::GZIPDecompressorInputStream unzipper (in);
        juce::MemoryBlock plain;
        unzipper.readIntoMemoryBlock (plain, (juce::pointer_sized_int) plainSize);
        return plain;
    }

    juce::MemoryBlock deflate (const juce::MemoryBlock& plain)
    {
        juce::MemoryBlock deflated;
        {
            // The scope ends the compressor before the copy below, so its destructor has flushed
            // the last deflated bytes into the block.
            juce::MemoryOutputStream out (deflated, false);
            juce::GZIPCompressorOutputStream zipper (out, 9);
            zipper.write (plain.getData(), plain.getSize());
        }

        // The output stream grows its block ahead of need; a history of thousands keeps only the bytes.
        juce::MemoryBlock exact (deflated.getData(), deflated.getSize());
        return exact;
    }

    juce::uint64 fnv1a (const juce::MemoryBlock& bytes) noexcept
    {
        juce::uint64 hash = 14695981039346656037ull;

        for (size_t i = 0; i < bytes.getSize(); ++i)
            hash = (hash ^ (juce::uint8) bytes[i]) * 1099511628211ull;

        return hash;
    }
} // namespace

juce::ValueTree StateSnapshot::toTree() const
{
    // A default-constructed snapshot, or one made from an invalid tree, has no data.
    if (data == nullptr)
        return {};

    const auto plain = inflate (data->deflated, data->plainSize);
    return juce::ValueTree::readFromData (plain.getData(), plain.getSize());
}

size_t StateSnapshot::getNumBytesHeld() const noexcept
{
    return data != nullptr ? data->deflated.getSize() : 0;
}

//==============================================================================
StateSnapshot StateSnapshotMaker::make (const juce::ValueTree& tree)
{
    StateSnapshot snapshot;

    if (! tree.isValid())
        return snapshot;

    const auto plain = toPlainBytes (tree);
    const auto hash = fnv1a (plain);

    // The ring holds weak pointers, so it never keeps data alive itself; a snapshot whose copies
    // have all gone fails to lock and is skipped.
    for (const auto& candidate : recent)
    {
        if (auto existing = candidate.lock())
        {
            // Hash and size are cheap filters; the full inflate-and-compare makes sure a hash
            // collision never shares a different state.
            if (existing->hash == hash && existing->plainSize == plain.getSize()
                && inflate (existing->deflated, existing->plainSize) == plain)
            {
                snapshot.data = std::move (existing);
                return snapshot;
            }
        }
    }

    auto made = std::make_shared<StateSnapshot::Data>();
    made->deflated = deflate (plain);
    made->plainSize = plain.getSize();
    made->hash = hash;

    // The ring wraps: with kNumRecent 4, nextRecent 3 stores into slot 3 and then becomes 0, so
    // the oldest entry is replaced next.
    recent[nextRecent] = made;
    nextRecent = (nextRecent + 1) % kNumRecent;

    snapshot.data = std::move (made);
    return snapshot;
}
