/*
 * Tests the band slots as host parameters: their order, IDs, names, ranges and texts; host moves
 * reaching the slot settings and the audio; editor edits and whole-state loads as a listening host
 * hears them; and automation on the audio thread that allocates nothing. HostRecorder attaches to
 * the processor as an AudioProcessorListener. It logs each set, gesture begin and gesture end as a
 * string carrying the parameter ID, and tests compare that log with an expected sequence or count
 * entries by prefix. hostSets and plainValueOf convert between plain and normalised values through
 * each parameter's own range, so tests work in Hz, dB and choice indices.
 */
#include "AllocationCounter.h"
#include "HostParameterTable.h"
#include "TestUtilities.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"
#include "state/CompatibilityFixtures.h"

#include <gtest/gtest.h>

#include <set>

/*  The band slots as host parameters: every field of every slot automatable, moves by the host
    landing in the slots and the audio, every other change reaching the host.
*/
namespace
{
    /** What a host's edit controller hears of the processor's parameters. */
    struct HostRecorder : juce::AudioProcessorListener
    {
        // The recorder registers in the constructor and removes itself in the destructor. It holds
        // a reference, so it must be destroyed before the processor, as it is when declared after
        // it.
        explicit HostRecorder (juce::AudioProcessor& p)
            : processor (p)
        {
            processor.addListener (this);
        }

        ~HostRecorder() override { processor.removeListener (this); }

        // The value is ignored; only which parameter was set is logged.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.add ("set " + idOf (index)); }
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.add ("begin " + idOf (index)); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.add ("end " + idOf (index)); }
        // Changes that are not parameter moves are not recorded.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        // When the parameter has no ID, the index as text is returned instead, so an unexpected
        // parameter still shows up in the log.
        juce::String idOf (int index) const
        {
            if (auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (processor.getParameters()[index]))
                return parameter->getParameterID();

            return juce::String (index);
        }

        // Counts the events whose text starts with prefix. For example, "begin" matches every
        // gesture start and "set band2" matches every set of a slot-2 parameter such as band2Gain.
        int count (const juce::String& prefix) const
        {
            int n = 0;

            for (const auto& event : events)
                n += event.startsWith (prefix) ? 1 : 0;

            return n;
        }

        juce::AudioProcessor& processor;
        juce::StringArray events;
    };

    /** A host's move, as the VST3 client makes it: a normalised value set on the parameter. */
    void hostSets (TalEqualizerAudioProcessor& processor, const juce::String& id, float plainValue)
    {
        // A failed ASSERT in this void helper returns from the helper only; the calling test
        // carries on after a missing ID.
        auto* parameter = processor.findParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        // convertTo0to1 maps the plain value through the parameter's range into the normalised
        // value the host sends.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float plainValueOf (TalEqualizerAudioProcessor& processor, const juce::String& id)
    {
        auto* parameter = processor.findParameter (id);
        // An unknown ID yields NaN, which compares unequal to everything, so any EXPECT_EQ against
        // it fails.
        return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : std::numeric_limits<float>::quiet_NaN();
    }
} // namespace

TEST (BandAutomation, EveryFieldOfEverySlotIsAParameterInSlotOrderAfterTheFourGlobalOnes)
{
    TalEqualizerAudioProcessor processor;
    const auto& all = static_cast<juce::AudioProcessor&> (processor).getParameters();
    const auto numBandParameters = kNumBandSlots * kNumBandFields;
    // The count is the global IDs, then kNumBandSlots times kNumBandFields band parameters, then
    // one more for the response choice.
    ASSERT_EQ (all.size(), (int) Parameters::allIds.size() + numBandParameters + 1);

    std::set<juce::String> ids;

    for (int index = 0; index < all.size(); ++index)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[index]);
        ASSERT_NE (parameter, nullptr);
        // insert returns false in .second for an ID already seen, which fails the check on the
        // duplicate.
        EXPECT_TRUE (ids.insert (parameter->getParameterID()).second) << parameter->getParameterID();

        if (index < (int) Parameters::allIds.size())
        {
            EXPECT_EQ (parameter->getParameterID(), Parameters::allIds[(size_t) index]);
            continue;
        }

        // The response design comes last, a choice of its own.
        if (index == all.size() - 1)
        {
            EXPECT_EQ (parameter->getParameterID(), "response");
            EXPECT_EQ (parameter->getName (100), "Response");
            EXPECT_EQ (parameter->getVersionHint(), 2);
            EXPECT_TRUE (parameter->isAutomatable());
            EXPECT_TRUE (parameter->isDiscrete());
            EXPECT_EQ (parameter->getText (0.0f, 100), "Classic");
            EXPECT_EQ (parameter->getText (1.0f, 100), "Analog-matched");
            continue;
        }

        // Band parameters run field by field within a slot, one slot after another. With four
        // global IDs, index 4 + 2 * kNumBandFields + 1 is slot 2 (named band3) with field
        // kBandFields[1].
        const auto slot = (index - (int) Parameters::allIds.size()) / kNumBandFields;
        const auto& field = kBandFields[(size_t) ((index - (int) Parameters::allIds.size()) % kNumBandFields)];
        EXPECT_EQ (parameter->getParameterID(), BandParameters::makeId (slot, field));
        EXPECT_EQ (parameter->getName (100), BandParameters::makeName (slot, field));
        EXPECT_EQ (parameter->getVersionHint(), 2) << parameter->getParameterID();
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getNormalisableRange().start, field.limit.minimum) << parameter->getParameterID();
        EXPECT_EQ (parameter->getNormalisableRange().end, field.limit.maximum) << parameter->getParameterID();
        // A field of any kind other than continuous must be reported as discrete.
        EXPECT_EQ (parameter->isDiscrete(), field.kind != BandFieldKind::continuous) << parameter->getParameterID();
    }

    // The IDs and names as released; the bundle's test ties them to the VST3 IDs a host stores.
    std::vector<HostParameterTable::Row> released;

    // Rows whose id is "-" are skipped. The remaining rows must match the processor's parameters
    // one for one, in the same order.
    for (const auto& row : HostParameterTable::read())
        if (row.id != "-")
            released.push_back (row);

    ASSERT_EQ (released.size(), (size_t) all.size()) << HostParameterTable::file().getFullPathName();

    for (size_t i = 0; i < released.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[(int) i]);
        EXPECT_EQ (parameter->getParameterID(), released[i].id);
        EXPECT_EQ (parameter->getName (128), released[i].name);
    }

    // Slots are zero-based in code but one-based in IDs and names: slot 2 becomes band3 and slot 9
    // becomes band10.
    EXPECT_EQ (BandParameters::makeId (2, getBandField (BandFieldId::frequency)), "band3Frequency");
    EXPECT_EQ (BandParameters::makeId (9, getBandField (BandFieldId::q)), "band10Q");
    EXPECT_EQ (BandParameters::makeName (2, getBandField (BandFieldId::frequency)), "Band 3 Frequency");
}

TEST (BandAutomation, ParametersShowThePanelsTextsAndReadTypedValues)
{
    TalEqualizerAudioProcessor processor;
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "band1Frequency", 2500.0f, "2.50 kHz" },
        { "band1Frequency", 440.0f, "440 Hz" },
        { "band2Gain", -3.5f, "-3.5 dB" },
        { "band3Q", 1.41f, "1.41" },
        { "band4Attack", 15.0f, "15.0 ms" },
        { "band5Type", 3.0f, "High-pass" },
        { "band6Mode", 1.0f, "Dynamic" },
    };

    for (const auto& c : cases)
    {
        auto* parameter = processor.findParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        // Each plain value goes through convertTo0to1 and then back out as text, so the range
        // mapping and the text function are checked together. For example, 2500 Hz reads "2.50
        // kHz" while 440 Hz reads "440 Hz".
        EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (c.value), 100), c.text) << c.id;
    }

    auto* frequency = processor.findParameter ("band1Frequency");
    // The text parser accepts a k suffix: "3k" must read back as 3000 Hz, within 0.01.
    EXPECT_NEAR (frequency->convertFrom0to1 (frequency->getValueForText ("3k")), 3000.0f, 0.01f);
}

TEST (BandAutomation, AHostsMoveReachesTheSlotAndTheAudioFilesNoUndoStepAndMarksThePresetModified)
{
    TalEqualizerAudioProcessor processor;
    // Prepared for 480-sample blocks, which is 10 ms at 48 kHz, the block size the loop below
    // uses.
    processor.prepareToPlay (48000.0, 480);

    // Set again to what it holds, as hosts do after a restore: nothing moved.
    hostSets (processor, "band1Frequency", processor.getBand (0).settings.frequency);
    // Setting a parameter to the value it already holds must not mark the preset modified.
    EXPECT_FALSE (processor.isPresetModified());

    hostSets (processor, "band1Gain", -12.0f);

    EXPECT_EQ (processor.getBand (0).settings.gain, -12.0f);
    // A host move files no undo step, unlike an edit made in the editor.
    EXPECT_FALSE (processor.canUndo());
    EXPECT_TRUE (processor.isPresetModified());

    // After the 30 ms ramp the 1 kHz bell cuts a 1 kHz tone by 12 dB.
    auto tone = TestUtilities::makeSine (2, 9600, 48000.0, 1000.0, 0.25f);
    // An unprocessed copy, kept for comparison after processing.
    const auto input = tone;
    juce::MidiBuffer midi;

    for (int start = 0; start < tone.getNumSamples(); start += 480)
    {
        // The block views the tone's own channels at each offset, so processing writes back into
        // tone in place. The 9600 samples make 20 blocks of 480.
        juce::AudioBuffer<float> block (tone.getArrayOfWritePointers(), 2, start, 480);
        processor.processBlock (block, midi);
    }

    EXPECT_NEAR (TestUtilities::rmsDb (tone, 0, 4800) - TestUtilities::rmsDb (input, 0, 4800), -12.0f, 0.1f);
}

TEST (BandAutomation, EditsInTheEditorReachTheHostAsOneGesturePerParameterTheyTouch)
{
    TalEqualizerAudioProcessor processor;
    HostRecorder host (processor);

    // A node dragged: frequency and gain move together over several events, one undo step.
    processor.openUndoGesture ("Move Band");

    for (int step = 1; step <= 3; ++step)
    {
        auto band = processor.getBand (0).settings;
        band.frequency = 1000.0f + 100.0f * (float) step;
        band.gain = (float) step;
        ASSERT_TRUE (processor.editBand (0, band));
    }

    processor.closeUndoGesture();

    // Only the first change to each parameter within the undo gesture begins a host gesture; later
    // changes add only a set. Closing the undo gesture ends both host gestures in the order they
    // began.
    EXPECT_EQ (host.events, juce::StringArray ({ "begin band1Frequency", "set band1Frequency", "begin band1Gain", "set band1Gain",
                                                 "set band1Frequency", "set band1Gain", "set band1Frequency", "set band1Gain",
                                                 "end band1Frequency", "end band1Gain" }));
    // The values are from the last of the three steps: 1000 + 100 * 3 = 1300 Hz and a gain of 3
    // dB.
    EXPECT_EQ (plainValueOf (processor, "band1Frequency"), 1300.0f);
    EXPECT_EQ (plainValueOf (processor, "band1Gain"), 3.0f);

    // Adding and deleting a band: each is its own gesture on every parameter it changes.
    host.events.clear();
    // Slot 0 holds the band edited above, so the new band takes the next slot, 1.
    const auto slot = processor.addBandWithUndo (makeActiveBand (BandType::HighShelf, 8000.0f, 4.0f));
    ASSERT_EQ (slot, 1);
    EXPECT_EQ (host.count ("begin"), 4) << host.events.joinIntoString (", "); // active, frequency, gain, type
    EXPECT_EQ (host.count ("end"), 4);
    // The high shelf added above reads back as choice index 2 on the slot's type parameter.
    EXPECT_EQ (plainValueOf (processor, "band2Type"), 2.0f);

    host.events.clear();
    ASSERT_TRUE (processor.deleteBand (slot));
    EXPECT_EQ (host.count ("begin"), 4) << host.events.joinIntoString (", ");
    EXPECT_EQ (host.count ("end"), 4);
    // Deleting a band keeps the slot's parameters and switches its Active parameter off.
    EXPECT_EQ (plainValueOf (processor, "band2Active"), 0.0f);
}

TEST (BandAutomation, WholeStatesMoveEveryChangedParameterWithoutGesturesOrExtraUndoSteps)
{
    TalEqualizerAudioProcessor processor;
    HostRecorder host (processor);

    // A preset load sets parameters without any gestures, yet still files one undo step.
    processor.loadFactoryPreset ("Weight + Air");
    EXPECT_EQ (host.count ("begin"), 0);
    EXPECT_GT (host.count ("set band2"), 0);
    EXPECT_EQ (plainValueOf (processor, "band2Frequency"), processor.getBand (1).settings.frequency);
    EXPECT_TRUE (processor.canUndo());

    host.events.clear();
    // Undoing the load brings back the state from before it: slot 2 off and band 1 at 1000 Hz.
    processor.undo();
    EXPECT_EQ (host.count ("begin"), 0);
    EXPECT_EQ (plainValueOf (processor, "band2Active"), 0.0f);
    EXPECT_EQ (plainValueOf (processor, "band1Frequency"), 1000.0f);
    // The load was the only step taken, so nothing is left to undo.
    EXPECT_FALSE (processor.canUndo());

    // A project from 1.1.1: every parameter shows its band.
    const auto saved = CompatibilityFixtures::getFolder ("1.1.1").getChildFile (CompatibilityFixtures::fullStateFile);
    juce::MemoryBlock block;
    ASSERT_TRUE (saved.loadFileAsData (block));
    processor.setStateInformation (block.getData(), (int) block.getSize());

    for (int slot = 0; slot < kNumBandSlots; ++slot)
    {
        const auto band = processor.getBand (slot).settings;

        for (const auto& field : kBandFields)
            EXPECT_NEAR (plainValueOf (processor, BandParameters::makeId (slot, field)), field.get (band), field.step * 0.5f)
                << BandParameters::makeId (slot, field);
    }
}

TEST (BandAutomation, AnInactiveSlotKeepsAutomatedValuesAndSwitchedOnByTheHostIsABand)
{
    TalEqualizerAudioProcessor processor;

    hostSets (processor, "band4Frequency", 250.0f);
    hostSets (processor, "band4Gain", 5.0f);
    // Moving the fields of an inactive slot stores the values but does not switch the slot on, so
    // only the one default band stays active.
    EXPECT_FALSE (processor.isBandActive (3));
    EXPECT_EQ (processor.getBand (3).settings.frequency, 250.0f);
    EXPECT_EQ (processor.getNumActiveBands(), 1);

    hostSets (processor, "band4Active", 1.0f);
    EXPECT_TRUE (processor.isBandActive (3));
    // Switching the slot on keeps the gain that was set while it was off.
    EXPECT_EQ (processor.getBand (3).settings.gain, 5.0f);

    // The editor's next band goes past it: the slot is a band like any other.
    EXPECT_EQ (processor.addBandWithUndo (makeActiveBand (BandType::Bell, 4000.0f)), 1);
    EXPECT_EQ (processor.addBandWithUndo (makeActiveBand (BandType::Bell, 5000.0f)), 2);
    // Slot 3 (band4) was switched on by the host, so the third added band skips it and lands in
    // slot 4.
    EXPECT_EQ (processor.addBandWithUndo (makeActiveBand (BandType::Bell, 6000.0f)), 4);
}

TEST (BandAutomation, APassFilterChosenByTheHostDropsTheGainAndModeWhichTheNextHandOverTellsTheHost)
{
    TalEqualizerAudioProcessor processor;
    hostSets (processor, "band1Gain", 6.0f);
    hostSets (processor, "band1Mode", 1.0f);
    // Choosing a pass type clears the slot's gain to 0 and its mode to Static in the same move.
    hostSets (processor, "band1Type", (float) BandType::HighPass);

    const auto band = processor.getBand (0).settings;
    EXPECT_EQ (band.type, BandType::HighPass);
    EXPECT_EQ (band.gain, 0.0f);
    EXPECT_EQ (band.mode, BandMode::Static);

    // The audio thread hears the same, before and after the message thread takes the move in.
    EXPECT_EQ (processor.getBand (0).settings, band);

    // The slot's own settings are handed back through editBand. The parameters are read only after
    // this hand-over, which must bring gain and mode to 0.
    processor.editBand (0, processor.getBand (0).settings);
    EXPECT_EQ (plainValueOf (processor, "band1Gain"), 0.0f);
    EXPECT_EQ (plainValueOf (processor, "band1Mode"), 0.0f);
    EXPECT_EQ (processor.findParameter ("band1Type")->getCurrentValueAsText(), "High-pass");
}

TEST (BandAutomation, TheAudioThreadNeverAllocatesWhileTheHostMovesEveryBandParameterEveryBlock)
{
    TalEqualizerAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    for (int slot = 0; slot < kNumBandSlots; ++slot)
        processor.setBand (slot, makeDynamic (makeActiveBand (BandType::Bell, 60.0f * std::pow (1.7f, (float) slot), 3.0f), -40.0f, -6.0f, 5.0f, 60.0f), false);

    std::vector<juce::RangedAudioParameter*> bandParameters;

    for (int slot = 0; slot < kNumBandSlots; ++slot)
        for (const auto& field : kBandFields)
            bandParameters.push_back (&processor.getBandParameter (slot, field.id));

    const auto noise = TestUtilities::makeNoise (2, 512, 0.5f, 7);
    auto block = noise;
    juce::MidiBuffer midi;
    int allocations = 0;

    for (int round = 0; round < 200; ++round)
    {
        // Fresh noise for each round. Copying into the existing buffer of the same size reuses its
        // storage rather than allocating.
        block.makeCopyOf (noise, true);
        ScopedAllocationCounter counter;

        // As the VST3 client does on the audio thread before each block.
        for (size_t i = 0; i < bandParameters.size(); ++i)
            bandParameters[i]->setValueNotifyingHost ((float) ((round * 7 + (int) i * 13) % 100) / 99.0f);

        processor.processBlock (block, midi);
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0);
    // Even with every band parameter jumping in every block, the last block must hold only finite
    // samples.
    EXPECT_TRUE (TestUtilities::isFinite (block));
}
