/*
 * Checks the snapshots that hold the undo history. A StateSnapshotMaker turns a state tree into a
 * snapshot that rebuilds an equivalent tree sharing nothing with the live one. Making the same
 * state twice gives back shared data. The processor's undo and redo built on these steps through
 * whole states. One test records the state before and after each of 300 mixed operations and
 * replays them through undo and redo. Another files 30000 band edits and measures the heap they
 * hold through glibc's mallinfo2, and is skipped on other C libraries.
 */
#include <gtest/gtest.h>

#include "StateTestHelpers.h"
#include "state/StateSnapshot.h"
#include "state/StateTree.h"

#include <iostream>
#include <vector>

#if defined(__GLIBC__)
 #include <malloc.h>
#endif

using namespace StateTestHelpers;

namespace
{
    /** A different band for every step number, so no two neighbouring steps hold the same state. */
    BandSettings bandForStep (int step)
    {
        // Each value cycles with a different period, so neighbouring steps never match: step 12345
        // gives mode (12345 / 7) % 2 = 1, first number 20 + 12345 = 12365, second (12345 % 37 =
        // 24) * 0.5 - 9 = 3, third 0.3 + (12345 % 113 = 28) * 0.1 = 3.1.
        auto band = makeBand (static_cast<BandType> (step % kNumBandTypes), static_cast<BandMode> ((step / 7) % 2), 20.0f + (float) (step % 19000), (float) (step % 37) * 0.5f - 9.0f, 0.3f + (float) (step % 113) * 0.1f);
        // Threshold runs from 0 down to -59 and attack from 1 to 240, with periods of their own.
        band.threshold = -(float) (step % 60);
        band.attack = 1.0f + (float) (step % 240);
        return band;
    }

#if defined(__GLIBC__)
    /** Heap bytes in use by the whole process, all arenas and large blocks included. */
    size_t heapBytesInUse()
    {
        const auto info = mallinfo2();
        // uordblks counts bytes in chunks taken from the arenas, and hblkhd counts bytes in blocks
        // mapped on their own for large requests, so the sum covers both kinds of allocation.
        return info.uordblks + info.hblkhd;
    }
#endif
} // namespace

TEST (UndoHistory, ASnapshotGivesBackAnEqualTreeThatSharesNothingWithTheLiveState)
{
    TalEqualizerAudioProcessor processor;
    processor.editBand (0, bandForStep (12345));
    auto live = processor.createStateTree();

    StateSnapshotMaker maker;
    const auto snapshot = maker.make (live);
    auto restored = snapshot.toTree();

    ASSERT_TRUE (restored.isValid());
    EXPECT_TRUE (restored.isEquivalentTo (live));
    EXPECT_TRUE (sameBand (StateTree::bandFromTree (restored.getChildWithName ("bands").getChild (0)), processor.getBand (0).settings));

    // Both the source tree and the rebuilt tree are edited. Comparing with a fresh createStateTree
    // then shows that neither edit reached the snapshot or the processor.
    live.setProperty ("uiCurrentPresetName", "changed", nullptr);
    restored.setProperty ("uiSavedWindowWidth", 1.0, nullptr);
    EXPECT_TRUE (snapshot.toTree().isEquivalentTo (processor.createStateTree())) << "changing either tree leaves the snapshot as it was";
    // A default-constructed snapshot holds nothing and rebuilds an invalid tree.
    EXPECT_FALSE (StateSnapshot().toTree().isValid());
}

TEST (UndoHistory, TheSameStateMadeAgainIsHeldOnce)
{
    TalEqualizerAudioProcessor processor;
    const auto first = processor.createStateTree();
    processor.editBand (0, bandForStep (1));
    const auto second = processor.createStateTree();

    StateSnapshotMaker maker;
    const auto a = maker.make (first);
    const auto b = maker.make (second);

    // Making an equal state again must hand back the already stored data rather than a second
    // copy.
    EXPECT_TRUE (maker.make (first).sharesDataWith (a));
    EXPECT_TRUE (maker.make (second).sharesDataWith (b));
    EXPECT_FALSE (a.sharesDataWith (b));
    // The snapshot's own bytes must stay under 2 KB, a fraction of the plain tree's size.
    EXPECT_LT (a.getNumBytesHeld(), 2048u) << "a state takes about 9 KB as a plain tree";
}

TEST (UndoHistory, EveryStepOfALongHistoryUndoesAndRedoesToTheWholeStateExactly)
{
    TalEqualizerAudioProcessor processor;
    std::vector<juce::ValueTree> befores, afters;

    // The four operations take turns by step % 4. Steps that fail or change nothing, such as
    // deleting an empty slot, are left out of befores and afters because they file no undo step.
    for (int step = 0; step < 300; ++step)
    {
        // Parameter moves are not steps of their own, so a step's before often differs from the
        // state that the previous step left.
        if (step % 5 == 0)
            processor.setParameterPlainValue ("mix", (float) (step % 100));

        const auto before = processor.createStateTree();

        switch (step % 4)
        {
            case 0: processor.editBand (step % kNumBandSlots, bandForStep (step)); break;
            case 1: processor.addBandWithUndo (bandForStep (step)); break;
            case 2: processor.deleteBand ((step * 3) % kNumBandSlots); break;
            // Only steps 3, 7 and 11 modulo 12 reach this case, so names at indices 3, 7 and 11 of
            // the factory list are loaded.
            default: processor.loadFactoryPreset (processor.getFactoryPresetNames()[step % 12]); break;
        }

        const auto after = processor.createStateTree();

        // The number of recorded changes is what the undo history must hold; equal states would
        // file nothing.
        if (! after.isEquivalentTo (before))
        {
            befores.push_back (before);
            afters.push_back (after);
        }
    }

    // One undo step per recorded change, so the history must keep all of them for this run.
    ASSERT_EQ (processor.getUndoManager().getUndoDescriptions().size(), (int) befores.size());

    // Undo walks from the last change back to the first. Each must give back exactly the state
    // taken before it, including the mix value set just before that step.
    for (auto i = (int) befores.size() - 1; i >= 0; --i)
    {
        processor.undo();
        ASSERT_TRUE (processor.createStateTree().isEquivalentTo (befores[(size_t) i])) << "undo of step " << i;
    }

    for (size_t i = 0; i < afters.size(); ++i)
    {
        // Redo then replays forward from the first change, each ending on the state recorded after
        // it.
        processor.redo();
        ASSERT_TRUE (processor.createStateTree().isEquivalentTo (afters[i])) << "redo of step " << i;
    }
}

TEST (UndoHistory, ThirtyThousandStepsStayUnderSixtyFourMegabytes)
{
#if defined(__GLIBC__)
    constexpr int numSteps = 30000;
    TalEqualizerAudioProcessor processor;

    // Slots 1 onward are filled before the reference reading, so their memory is not counted as
    // history.
    for (int i = 1; i < kNumBandSlots; ++i)
        processor.addBand (bandForStep (i * 1000), false);

    // Warm the allocator and the framework's caches before the reference reading.
    processor.editBand (0, bandForStep (0));
    // The warming edit is undone so it leaves no undo step; the first edit of the loop then
    // discards its redo step, and the count below comes out at exactly numSteps.
    processor.undo();
    const auto before = heapBytesInUse();

    for (int step = 0; step < numSteps; ++step)
        ASSERT_TRUE (processor.editBand (step % kNumBandSlots, bandForStep (step)));

    // The difference covers everything allocated during the loop, not only the history. The 64 MB
    // limit allows about 67108864 / 30000 ≈ 2237 bytes a step.
    const auto held = heapBytesInUse() - before;
    ASSERT_EQ (processor.getUndoManager().getUndoDescriptions().size(), numSteps);

    std::cout << "  30000 undo steps hold " << juce::String ((double) held / (1024.0 * 1024.0), 1) << " MB ("
              << held / numSteps << " bytes a step)" << std::endl;
    EXPECT_LT (held, (size_t) 64 * 1024 * 1024);

    // The full history still steps back and forth through whole states.
    const auto last = processor.createStateTree();
    // Two undos must leave the last state, and two redos must bring it back, across the full
    // history.
    processor.undo();
    processor.undo();
    EXPECT_FALSE (processor.createStateTree().isEquivalentTo (last));
    processor.redo();
    processor.redo();
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (last));
#else
    GTEST_SKIP() << "reads the heap through glibc";
#endif
}
