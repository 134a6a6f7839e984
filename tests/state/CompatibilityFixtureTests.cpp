/*
 * Checks data saved by version 1.1.1 against today's code. Each state case's fixture must restore
 * and then save again to the same bytes, and a fresh processor brought into that case by its apply
 * function must save those bytes too. The user preset fixture must load the bands of the full
 * state and be written again unchanged. Every state, rendered under each render case, must give
 * the fingerprint listed in the renders file.
 */
#include "CompatibilityFixtures.h"
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

/*  Projects and presets saved by version 1.1.1 must load with the same settings, be saved again
    byte for byte as they were, and sound the same to the last bit. The fixtures were written by
    that version; see CompatibilityFixtures.h.
*/
namespace
{
    const juce::String oldVersion ("1.1.1");

    // A missing file leaves the block empty, which the size assertions turn into a failure rather
    // than a comparison against nothing.
    juce::MemoryBlock readFixture (const juce::String& fileName)
    {
        juce::MemoryBlock block;
        CompatibilityFixtures::getFolder (oldVersion).getChildFile (fileName).loadFileAsData (block);
        return block;
    }
} // namespace

TEST (CompatibilityWith111, EveryStateItSavedIsRestoredAndSavedAgainByteForByte)
{
    for (const auto& state : CompatibilityFixtures::getStateCases())
    {
        const auto saved = readFixture (state.fileName);
        ASSERT_GT (saved.getSize(), 0u) << state.fileName;

        TalEqualizerAudioProcessor processor;
        // Restoring and saving again round-trips through today's code, so any field dropped,
        // reordered or reformatted shows as a byte difference.
        processor.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (CompatibilityFixtures::saveState (processor), saved) << state.fileName;
    }
}

TEST (CompatibilityWith111, AFreshInstanceAndEachFactoryPresetSaveTheBlockTheySavedThen)
{
    for (const auto& state : CompatibilityFixtures::getStateCases())
    {
        TalEqualizerAudioProcessor processor;
        state.apply (processor);
        EXPECT_EQ (CompatibilityFixtures::saveState (processor), readFixture (state.fileName)) << state.fileName;
    }
}

TEST (CompatibilityWith111, ItsUserPresetFileLoadsTheSameBandsAndIsWrittenAgainTheSame)
{
    const StateTestHelpers::ScopedTemporaryFolder base;
    const auto presetBytes = readFixture (CompatibilityFixtures::presetFileName);
    ASSERT_GT (presetBytes.getSize(), 0u);

    TalEqualizerAudioProcessor processor;
    processor.getPresetStore().setBaseFolder (base.get());
    // The preset file is placed where the store looks under the temporary base folder, so
    // loadUserPreset reads the 1.1.1 bytes.
    const auto file = processor.getPresetStore().getPresetFile (CompatibilityFixtures::presetName);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (presetBytes.getData(), presetBytes.getSize()));
    ASSERT_TRUE (processor.loadUserPreset (CompatibilityFixtures::presetName));

    // The reference holds the full-state fixture. Its bands are what the loaded preset must match
    // slot by slot, and it is what gets saved as the preset afterwards.
    TalEqualizerAudioProcessor reference;
    const auto full = readFixture (CompatibilityFixtures::fullStateFile);
    reference.setStateInformation (full.getData(), (int) full.getSize());

    for (int index = 0; index < kNumBandSlots; ++index)
        EXPECT_TRUE (StateTestHelpers::sameBand (processor.getBand (index).settings, reference.getBand (index).settings)) << "slot " << index;

    // Saved again under the same name, the file holds what the old version wrote.
    reference.getPresetStore().setBaseFolder (base.get());
    ASSERT_TRUE (reference.saveUserPreset (CompatibilityFixtures::presetName));
    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, presetBytes);
}

TEST (CompatibilityWith111, EveryStateItSavedSoundsTheSameToTheLastBit)
{
    juce::StringPairArray expected;

    // Each line holds a key and a fingerprint split at the last space. Keys contain spaces
    // themselves, such as "state-fresh.bin 44100 2 512", so splitting at the last space keeps the
    // whole key.
    for (auto line : juce::StringArray::fromLines (CompatibilityFixtures::getFolder (oldVersion).getChildFile (CompatibilityFixtures::rendersFile).loadFileAsString()))
        if (line.isNotEmpty())
            expected.set (line.upToLastOccurrenceOf (" ", false, false), line.fromLastOccurrenceOf (" ", false, false));

    ASSERT_GT (expected.size(), 0);

    for (const auto& state : CompatibilityFixtures::getStateCases())
    {
        const auto saved = readFixture (state.fileName);

        for (const auto& render : CompatibilityFixtures::getRenderCases())
        {
            const auto key = CompatibilityFixtures::renderKey (state.fileName, render);
            // A key missing from the file fails outright, so a new state or render case cannot
            // pass without a listed value.
            ASSERT_TRUE (expected.containsKey (key)) << key;
            EXPECT_EQ (CompatibilityFixtures::renderFingerprint (saved, render), expected[key]) << key;
        }
    }
}
