/*
 * Checks each factory preset against a fixed table of expected bands, and checks what a load does
 * to the global parameters, host notifications, the current-preset record and the undo history.
 * Every test builds its own processors. moveEverythingAway first pushes the globals and every band
 * slot to values a load must overwrite, so a test can tell what the load wrote from what was left
 * over. toSettings turns a table row into the BandSettings that sameBand compares. HostListener
 * counts parameter change callbacks by index. Slots with no row for a preset are expected to equal
 * kDefaultBand.
 */
#include <gtest/gtest.h>

#include "StateTestHelpers.h"
#include "plugin/Parameters.h"

#include <map>

using namespace StateTestHelpers;

namespace
{
    // One active band of one preset: its owning preset name, its slot index, its type and mode as
    // display text, and seven numbers that toSettings passes on in the same order.
    struct ExpectedBand
    {
        // Compared with each factory name using exact, case-sensitive string equality in the load
        // test.
        const char* preset;
        // Slot index of the band. The rows of one preset use distinct slots counting up from 0.
        int slot;
        // Must match an entry of kBandTypeNames exactly, because toSettings turns the text into a
        // BandType through its position in that array.
        const char* type;
        // Only the exact text "Dynamic" gives BandMode::Dynamic. Any other text is read as Static.
        const char* mode;
        float frequency, gain, q, threshold, range, attack, release;
    };

    // The published table, row by row.
    const ExpectedBand expectedBands[] = {
        { "Blank Canvas", 0, "Bell", "Static", 1000, 0, 1, -24, -6, 15, 140 },
        { "Weight + Air", 0, "Low Shelf", "Static", 90, 1.6f, 0.72f, -24, -6, 15, 140 },
        { "Weight + Air", 1, "Bell", "Dynamic", 2800, -1.1f, 1.45f, -27, -2.8f, 10, 95 },
        { "Weight + Air", 2, "High Shelf", "Static", 12000, 1.8f, 0.68f, -24, -6, 15, 140 },
        { "Surgical Control", 0, "High-pass", "Static", 95, 0, 0.82f, -24, -6, 15, 140 },
        { "Surgical Control", 1, "Bell", "Dynamic", 320, -2.4f, 3, -31, -4.2f, 9, 105 },
        { "Surgical Control", 2, "Bell", "Dynamic", 4100, -2.3f, 3.2f, -29, -5.5f, 4, 80 },
        { "Vocal Tuck", 0, "High-pass", "Static", 120, 0, 0.78f, -24, -6, 15, 140 },
        { "Vocal Tuck", 1, "Bell", "Static", 360, -1.4f, 1.15f, -24, -6, 15, 140 },
        { "Vocal Tuck", 2, "Bell", "Dynamic", 2900, -2, 2.3f, -29, -3.5f, 4, 75 },
        { "Vocal Tuck", 3, "High Shelf", "Static", 12500, 1.3f, 0.68f, -24, -6, 15, 140 },
        { "Punch Shelf", 0, "High-pass", "Static", 60, 0, 0.85f, -24, -6, 15, 140 },
        { "Punch Shelf", 1, "Low Shelf", "Dynamic", 90, 2.4f, 0.8f, -24, -2.3f, 14, 150 },
        { "Punch Shelf", 2, "Bell", "Static", 1800, 1, 0.95f, -24, -6, 15, 140 },
        { "De-Harsh Dynamic", 0, "Bell", "Dynamic", 6800, -1, 2.2f, -31, -6, 2.5f, 60 },
        { "De-Harsh Dynamic", 1, "Bell", "Dynamic", 10500, -0.8f, 2, -33, -4.5f, 1.8f, 55 },
        { "De-Harsh Dynamic", 2, "High Shelf", "Static", 12500, 0.8f, 0.7f, -24, -6, 15, 140 },
        { "Master Polish", 0, "Low Shelf", "Static", 80, 1, 0.75f, -24, -6, 15, 140 },
        { "Master Polish", 1, "Bell", "Dynamic", 300, -1, 1.1f, -30, -2.5f, 14, 130 },
        { "Master Polish", 2, "Bell", "Dynamic", 3200, -0.8f, 1.9f, -28, -2.2f, 6, 85 },
        { "Master Polish", 3, "High Shelf", "Static", 14500, 1.2f, 0.62f, -24, -6, 15, 140 },
        { "Low-End Control", 0, "High-pass", "Static", 35, 0, 0.78f, -24, -6, 15, 140 },
        { "Low-End Control", 1, "Bell", "Dynamic", 75, -1.1f, 1.15f, -27, -3, 18, 180 },
        { "Low-End Control", 2, "Bell", "Dynamic", 220, -1.4f, 1.45f, -30, -3.2f, 12, 130 },
        { "Low-End Control", 3, "Bell", "Static", 2800, 0.8f, 0.9f, -24, -6, 15, 140 },
        { "Presence Lift", 0, "High-pass", "Static", 140, 0, 0.8f, -24, -6, 15, 140 },
        { "Presence Lift", 1, "Bell", "Dynamic", 2100, -0.8f, 1.5f, -28, -2.2f, 7, 90 },
        { "Presence Lift", 2, "Bell", "Static", 4300, 1.6f, 1.05f, -24, -6, 15, 140 },
        { "Presence Lift", 3, "High Shelf", "Static", 11800, 0.9f, 0.7f, -24, -6, 15, 140 },
        { "Air Tamer", 0, "Bell", "Static", 4200, -0.8f, 1.5f, -24, -6, 15, 140 },
        { "Air Tamer", 1, "Bell", "Dynamic", 8300, -1.1f, 2.5f, -31, -5, 2, 58 },
        { "Air Tamer", 2, "High Shelf", "Static", 14500, 1, 0.62f, -24, -6, 15, 140 },
        { "Acoustic Gloss", 0, "High-pass", "Static", 85, 0, 0.8f, -24, -6, 15, 140 },
        { "Acoustic Gloss", 1, "Bell", "Static", 240, -1, 1.2f, -24, -6, 15, 140 },
        { "Acoustic Gloss", 2, "Bell", "Static", 3200, 1.1f, 1, -24, -6, 15, 140 },
        { "Acoustic Gloss", 3, "Bell", "Dynamic", 8700, -0.9f, 2.1f, -30, -3.2f, 3, 65 },
        { "Acoustic Gloss", 4, "High Shelf", "Static", 13500, 1.5f, 0.65f, -24, -6, 15, 140 },
        { "Kick Tightener", 0, "High-pass", "Static", 28, 0, 0.75f, -24, -6, 15, 140 },
        { "Kick Tightener", 1, "Bell", "Static", 62, 1.4f, 0.95f, -24, -6, 15, 140 },
        { "Kick Tightener", 2, "Bell", "Dynamic", 245, -2, 1.6f, -26, -4, 8, 105 },
        { "Kick Tightener", 3, "Bell", "Static", 3300, 1.1f, 1.1f, -24, -6, 15, 140 },
    };

    // Builds the settings a loaded slot should hold: a leading true, then frequency, gain and q,
    // the type found by its position in kBandTypeNames, the mode, and threshold, range, attack and
    // release. For example the "Weight + Air" slot 1 row gives a Dynamic Bell at 2800 with gain
    // -1.1, q 1.45, threshold -27, range -2.8, attack 10 and release 95.
    BandSettings toSettings (const ExpectedBand& row)
    {
        // The array position found by indexOf is cast straight to BandType, so this lookup relies
        // on kBandTypeNames listing the types in BandType order.
        const auto typeNames = juce::StringArray (kBandTypeNames.data(), (int) kBandTypeNames.size());
        return { true, row.frequency, row.gain, row.q, static_cast<BandType> (typeNames.indexOf (row.type)),
                 juce::String (row.mode) == "Dynamic" ? BandMode::Dynamic : BandMode::Static,
                 row.threshold, row.range, row.attack, row.release };
    }

    /** Counts the parameter changes the host hears about. */
    struct HostListener : juce::AudioProcessorListener
    {
        // Adds one for each callback. std::map value-initialises unseen keys, so reading the count
        // of a parameter that was never reported gives 0.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++changes[index]; }
        // Other change notifications are ignored; only per-parameter callbacks are counted.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::map<int, int> changes;
    };

    /** An instance whose parameters and bands are all away from what any preset sets. */
    void moveEverythingAway (TalEqualizerAudioProcessor& processor)
    {
        // Power off, mix 12, output 7 and default mode 1 all differ from what a load resets them
        // to, so a missing reset shows up in the later checks.
        processor.setParameterPlainValue (Parameters::power, 0.0f);
        processor.setParameterPlainValue (Parameters::mix, 12.0f);
        processor.setParameterPlainValue (Parameters::output, 7.0f);
        processor.setParameterPlainValue (Parameters::defaultMode, 1.0f);

        // Covers every slot up to kNumBandSlots, not just the slots presets use, so a load must
        // also clear the slots it does not set.
        for (int index = 0; index < kNumBandSlots; ++index)
            processor.setBand (index, makeBand (BandType::Notch, BandMode::Dynamic, 77.0f, 0.0f, 9.0f), true);
    }
} // namespace

// The names and their order are compared exactly. Adding, renaming or reordering a factory preset
// therefore also means updating this list and expectedBands.
TEST (FactoryPresets, TheTwelveNamesComeInMenuOrder)
{
    TalEqualizerAudioProcessor processor;
    EXPECT_EQ (processor.getFactoryPresetNames(),
               juce::StringArray ({ "Blank Canvas", "Weight + Air", "Surgical Control", "Vocal Tuck", "Punch Shelf", "De-Harsh Dynamic",
                                    "Master Polish", "Low-End Control", "Presence Lift", "Air Tamer", "Acoustic Gloss", "Kick Tightener" }));
}

// For each factory name, a fresh processor is moved away and then loaded, and each slot is
// compared with its table row or with kDefaultBand. For example "Vocal Tuck" has rows for slots 0
// to 3, so four active bands are expected and every slot from 4 up must equal kDefaultBand.
TEST (FactoryPresets, EveryPresetLoadsItsBandsAndOnlyThoseWhateverWasLoadedBefore)
{
    // Used only for the name list. Each preset is loaded into its own fresh processor inside the
    // loop, so no state carries over between presets.
    TalEqualizerAudioProcessor names;

    for (const auto& name : names.getFactoryPresetNames())
    {
        TalEqualizerAudioProcessor processor;
        moveEverythingAway (processor);
        processor.loadFactoryPreset (name);

        // Keyed by slot, so a slot listed twice for one preset would keep only its last row.
        std::map<int, BandSettings> expected;

        for (const auto& row : expectedBands)
            if (name == row.preset)
                expected[row.slot] = toSettings (row);

        // A name with no table rows ends the whole test here instead of reaching the slot
        // comparisons.
        ASSERT_FALSE (expected.empty()) << name;
        // The count must equal the number of rows, so a preset may not enable any band beyond
        // those listed.
        EXPECT_EQ (processor.getNumActiveBands(), (int) expected.size()) << name;

        for (int index = 0; index < kNumBandSlots; ++index)
        {
            const auto it = expected.find (index);
            EXPECT_TRUE (sameBand (processor.getBand (index).settings, it != expected.end() ? it->second : kDefaultBand))
                << name << ", slot " << index;
        }

        // After a factory load the display shows the bare name without the " *" marker, and the
        // record is not a user preset.
        EXPECT_EQ (processor.getCurrentPresetDisplayName(), name);
        EXPECT_FALSE (processor.isCurrentPresetUser()) << name;
    }
}

// Air Tamer is loaded on top of moved-away globals. Power, mix, output and default mode must come
// back as on, 100, 0 and not dynamic.
TEST (FactoryPresets, LoadingResetsTheGlobalParametersAndTellsTheHost)
{
    TalEqualizerAudioProcessor processor;
    moveEverythingAway (processor);

    // The listener is attached only around the load, so the changes made by moveEverythingAway are
    // not counted.
    HostListener host;
    processor.addListener (&host);
    processor.loadFactoryPreset ("Air Tamer");
    processor.removeListener (&host);

    EXPECT_TRUE (processor.isPowerOn());
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::mix), 100.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), 0.0f);
    EXPECT_FALSE (processor.isDefaultModeDynamic());

    // Parameter indices 0 to 3 must each be reported exactly once. A count of 0 would mean the
    // host missed a change, and 2 or more would mean a repeated notification.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ (host.changes[index], 1) << "parameter " << index;

    EXPECT_FALSE (processor.isPresetModified()) << "the reset itself does not mark the preset";
}

// Covers a lowercase spelling of a real name, a name that matches nothing and an empty name. Each
// falls back to one default active band in slot 0, with mix reset to 100.
TEST (FactoryPresets, AnUnknownNameGivesTheDefaultBandAndIsShownAsTheCurrentPreset)
{
    for (auto* name : { "blank canvas", "Nothing Like It", "" })
    {
        TalEqualizerAudioProcessor processor;
        moveEverythingAway (processor);
        processor.loadFactoryPreset (name);

        EXPECT_EQ (processor.getNumActiveBands(), 1) << name;
        EXPECT_TRUE (sameBand (processor.getBand (0).settings, makeDefaultActiveBand())) << name;
        EXPECT_FLOAT_EQ (plainValue (processor, Parameters::mix), 100.0f) << name;
        // The unmatched name is still recorded and shown as the current preset. Only the empty
        // name shows the fallback text "Presets".
        EXPECT_EQ (processor.getCurrentPresetDisplayName(), juce::String (name).isEmpty() ? "Presets" : name);
    }
}

TEST (FactoryPresets, LoadingIsOneUndoStepThatRestoresBandsParametersAndName)
{
    TalEqualizerAudioProcessor processor;
    // A user record named Mine. The edits made by moveEverythingAway then mark it modified, which
    // shows as "Mine *" after the undo.
    processor.setCurrentPreset ("Mine", true, false);
    moveEverythingAway (processor);
    const auto before = processor.createStateTree();

    processor.loadFactoryPreset ("Punch Shelf");
    const auto loaded = processor.createStateTree();
    // Exactly one entry. The edits from moveEverythingAway add none, and the load's resets and
    // band writes form a single step.
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions(), juce::StringArray ("Factory Preset"));

    processor.undo();
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before));
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Mine *");
    EXPECT_TRUE (processor.isCurrentPresetUser());
    EXPECT_FALSE (processor.isPowerOn());
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), 7.0f);
    // Slot 9 still holds the frequency 77 written by moveEverythingAway, because Punch Shelf sets
    // only slots 0 to 2.
    EXPECT_EQ (processor.getBand (9).settings.frequency, 77.0f);

    processor.redo();
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (loaded));
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Punch Shelf");
}

// Loading the same unchanged preset twice leaves one undo entry. After an edit the list holds
// three: the first load, the edit and the reload. Undoing the reload gives back the edited state.
TEST (FactoryPresets, ReloadingTheUnchangedPresetFilesNoStepButReloadingAfterAnEditDoes)
{
    TalEqualizerAudioProcessor processor;
    processor.loadFactoryPreset ("Master Polish");
    processor.loadFactoryPreset ("Master Polish");
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions().size(), 1);

    processor.editBand (2, makeBand (BandType::Bell, BandMode::Static, 500.0f, 3.0f, 2.0f));
    const auto edited = processor.createStateTree();
    processor.loadFactoryPreset ("Master Polish");
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions().size(), 3);

    processor.undo();
    EXPECT_TRUE (processor.createStateTree().isEquivalentTo (edited));
}
