/*
 * Tests the processor's listen setting, in which one band is chosen to be heard. Each test builds
 * a ListenRig, requests a listen band with setListenBand, and then checks three things: which
 * requests are accepted, which actions end listening, and which leave it in place. Listening never
 * reaches the saved state, the undo history, the preset-modified flag or the host parameter list.
 * Once something ends listening, only a new request starts it again.
 */
#include "TestUtilities.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"
#include "state/StateTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace StateTestHelpers;

namespace
{
    /** A playing instance with active bands in slots 0, 1 and 2, a user preset "Saved" made when
        only slot 0 was active, the project as it is now, and two undo steps. */
    struct ListenRig
    {
        // The order of steps matters. The preset folder is set before saveUserPreset so that the
        // preset is written into the temporary folder. The preset is saved before the bands are
        // added. The project is captured last, so restoring it brings back all three bands.
        ListenRig()
        {
            processor.getPresetStore().setBaseFolder (presetBase.get());
            processor.prepareToPlay (48000.0, 256);
            processor.saveUserPreset ("Saved");
            processor.addBandWithUndo (makeBand (BandType::HighPass, BandMode::Static, 120.0f, 0.0f, 0.7f));
            processor.editBand (2, makeBand (BandType::Bell, BandMode::Dynamic, 3000.0f, 4.0f, 2.0f));
            project = saveState (processor);
        }

        void processBlock()
        {
            // blocks++ passes a different last argument to makeNoise on each call while also
            // counting the blocks processed.
            auto block = TestUtilities::makeNoise (2, 256, 0.3f, blocks++);
            juce::MidiBuffer midi;
            processor.processBlock (block, midi);
        }

        ScopedTemporaryFolder presetBase;
        TalEqualizerAudioProcessor processor;
        juce::MemoryBlock project;
        int blocks = 0;
    };
} // namespace

TEST (ProcessorListen, ListeningIsNoPartOfTheStateTheHistoryThePresetOrTheHostParameters)
{
    ListenRig rig;
    auto& processor = rig.processor;
    // Selects "Saved" as the current preset, so isPresetModified has a known baseline before
    // listening is switched on.
    processor.setCurrentPreset ("Saved", true, false);
    const auto before = processor.createStateTree();
    const auto steps = processor.getUndoManager().getUndoDescriptions();

    ASSERT_TRUE (processor.setListenBand (2));
    processor.setSpectrumMode (SpectrumMode::inputAndOutput);
    rig.processBlock();

    EXPECT_EQ (processor.getListenBand(), 2);
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before));
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions(), steps);
    EXPECT_FALSE (processor.isPresetModified());
    // The host parameter count is 4 global parameters, one per field of each band slot, and one
    // more. Listening adds nothing to it.
    EXPECT_EQ (processor.getParameters().processor.getParameters().size(), 4 + kNumBandSlots * kNumBandFields + 1);

    // A project reopened from it starts with no band listened to and the default spectrum.
    TalEqualizerAudioProcessor reopened;
    restoreState (reopened, saveState (processor));
    EXPECT_EQ (reopened.getListenBand(), -1);
    EXPECT_EQ (reopened.getSpectrumMode(), SpectrumMode::output);
}

// Slots 0 to 2 are active in the rig. Slots 3 and 9 are empty slots, and 10 and -2 lie outside the
// table. -1 asks for no band and is accepted with power on or off, while a real band is refused
// when power is off.
TEST (ProcessorListen, OnlyAnActiveBandWithPowerOnCanBeListenedTo)
{
    const struct
    {
        int index;
        bool powerOn, accepted;
    } cases[] = {
        { 0, true, true },
        { 1, true, true },
        { 2, true, true },
        { 3, true, false },
        { 9, true, false },
        { 10, true, false },
        { -2, true, false },
        { 0, false, false },
        { -1, true, true },
        { -1, false, true },
    };

    for (const auto& c : cases)
    {
        ListenRig rig;
        rig.processor.setParameterPlainValue (Parameters::power, c.powerOn ? 1.0f : 0.0f);

        EXPECT_EQ (rig.processor.setListenBand (c.index), c.accepted) << "band " << c.index << ", power " << c.powerOn;
        // For an accepted -1 the expected value is -1 either way. A refused request must leave the
        // rig's initial -1.
        EXPECT_EQ (rig.processor.getListenBand(), c.accepted ? c.index : -1) << "band " << c.index << ", power " << c.powerOn;
    }

    // A refused request leaves the band listened to as it was.
    ListenRig rig;
    ASSERT_TRUE (rig.processor.setListenBand (1));
    EXPECT_FALSE (rig.processor.setListenBand (5));
    EXPECT_EQ (rig.processor.getListenBand(), 1);
}

TEST (ProcessorListen, EveryWayListeningEndsEndsItForGood)
{
    // Except where the band goes, it stays active: listening ends for the cause, not for the band.
    const struct
    {
        const char* name;
        int listened;
        std::function<void (ListenRig&)> action;
        // Only the cases that remove or switch off the listened band override this default.
        bool bandStaysActive = true;
    } cases[] = {
        { "the band deleted", 2, [] (ListenRig& r) { r.processor.deleteBand (2); }, false },
        { "the band switched off", 2, [] (ListenRig& r) { r.processor.editBand (2, BandSettings {}); }, false },
        { "power switched off", 2, [] (ListenRig& r) { r.processor.setParameterPlainValue (Parameters::power, 0.0f); } },
        { "power automated off by the host", 0, [] (ListenRig& r) { r.processor.getParameters().getParameter (Parameters::power)->setValueNotifyingHost (0.0f); } },
        { "a host restore", 2, [] (ListenRig& r) { restoreState (r.processor, r.project); } },
        { "a user preset", 0, [] (ListenRig& r) { r.processor.loadUserPreset ("Saved"); } },
        { "a factory preset", 0, [] (ListenRig& r) { r.processor.loadFactoryPreset ("Weight + Air"); } },
        { "undo", 1, [] (ListenRig& r) { r.processor.undo(); } },
        { "redo", 0, [] (ListenRig& r) {
             // Listening is cleared first so that the undo does not end it. It is then requested
             // on band 0, so that only the redo can end it.
             r.processor.setListenBand (-1);
             r.processor.undo();
             r.processor.setListenBand (0);
             r.processor.redo();
         } },
        { "an A/B switch", 0, [] (ListenRig& r) { r.processor.switchCompareSlot(); } },
        { "the editor closed", 2, [] (ListenRig& r) { std::unique_ptr<juce::AudioProcessorEditor> (r.processor.createEditor()).reset(); } },
    };

    for (const auto& c : cases)
    {
        ListenRig rig;
        // An ASSERT inside the loop stops the whole test on the first rejected request, not just
        // this case.
        ASSERT_TRUE (rig.processor.setListenBand (c.listened)) << c.name;
        rig.processBlock();

        c.action (rig);
        EXPECT_EQ (rig.processor.getListenBand(), -1) << c.name;
        EXPECT_EQ (rig.processor.isBandActive (c.listened), c.bandStaysActive) << c.name;

        // Nothing brings it back: not power coming on again, not more audio.
        rig.processor.setParameterPlainValue (Parameters::power, 1.0f);
        rig.processBlock();
        EXPECT_EQ (rig.processor.getListenBand(), -1) << c.name;
    }
}

// The test deletes another band, reshapes bands 0 and 2 while band 2 stays active, moves mix, and
// prepares at a new rate and block size. None of these ends listening on band 2.
TEST (ProcessorListen, EditsThatKeepTheBandOnAndPreparingAgainGoOnListening)
{
    ListenRig rig;
    auto& processor = rig.processor;
    ASSERT_TRUE (processor.setListenBand (2));

    processor.deleteBand (1);
    processor.editBand (0, makeBand (BandType::LowShelf, BandMode::Static, 90.0f, 3.0f, 0.7f));
    processor.editBand (2, makeBand (BandType::Notch, BandMode::Static, 5000.0f, 0.0f, 6.0f));
    processor.setParameterPlainValue (Parameters::mix, 40.0f);
    processor.prepareToPlay (44100.0, 512);
    rig.processBlock();

    EXPECT_EQ (processor.getListenBand(), 2);
}

TEST (ProcessorListen, TheAudioThreadEndsARequestItCannotPlayAndNoOther)
{
    // The band switched off behind the band operations' back, as only the audio thread can see.
    ListenRig rig;
    auto& processor = rig.processor;
    ASSERT_TRUE (processor.setListenBand (2));
    // kDefaultBand is the inactive default, so band 2 is now off, yet the listen band still reads
    // 2 until audio runs.
    processor.storeBand (2, kDefaultBand);
    processor.publishBand (2);

    EXPECT_EQ (processor.getListenBand(), 2);
    rig.processBlock();
    EXPECT_EQ (processor.getListenBand(), -1);

    // A request that is valid at the time it is made survives the next block. The audio thread
    // ended only the unplayable one.
    ASSERT_TRUE (processor.setListenBand (1));
    rig.processBlock();
    EXPECT_EQ (processor.getListenBand(), 1);
}
