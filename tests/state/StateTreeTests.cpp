/*
 * Pins down the saved state and how a restore reads it. A fresh save is checked byte by byte and
 * attribute by attribute, and a save-then-restore must reproduce bands, parameters, preset and
 * window fields exactly. Hand-made blocks test how a restore treats missing, repeated,
 * out-of-range and unknown data. Broken blocks must leave the tree and the undo history untouched.
 * Every restore that is accepted clears undo and redo.
 */
#include <gtest/gtest.h>

#include "StateTestHelpers.h"
#include "plugin/Parameters.h"

using namespace StateTestHelpers;

namespace
{
    // Attributes are kept in document order, so comparing two vectors checks names, values and
    // their order at once.
    std::vector<std::pair<juce::String, juce::String>> attributesOf (const juce::XmlElement& element)
    {
        std::vector<std::pair<juce::String, juce::String>> attributes;

        for (int i = 0; i < element.getNumAttributes(); ++i)
            attributes.emplace_back (element.getAttributeName (i), element.getAttributeValue (i));

        return attributes;
    }

    using Attributes = std::vector<std::pair<juce::String, juce::String>>;

    /** An instance with one filed undo step and a few changes, to see what a restore keeps. */
    void prepareWithHistory (TalEqualizerAudioProcessor& processor)
    {
        // The band edit files one undo step, and the mix move changes the tree, so a later restore
        // has both history and a state to replace.
        processor.editBand (3, makeBand (BandType::Notch, BandMode::Static, 440.0f, 0.0f, 8.0f));
        processor.setParameterPlainValue (Parameters::mix, 42.0f);
        // An ASSERT in a void helper ends only the helper; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE (processor.canUndo());
    }
} // namespace

//==============================================================================
TEST (StateTree, AFreshInstanceSavesTheDocumentedTreeAttributeByAttribute)
{
    TalEqualizerAudioProcessor processor;
    const auto block = saveState (processor);

    // The host block: "VC2!", the text length, single-line XML text and a terminating zero.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length field excludes the 4-byte magic, its own 4 bytes and the final zero: a 300-byte
    // block holds 291 bytes of text.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);
    // The text starts after the 8-byte header and stops before the terminating zero.
    const auto text = juce::String::fromUTF8 (bytes + 8, (int) block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
    // Neither a carriage return nor a line feed may appear, so the XML is written on one line.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = readBlockXml (block);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");
    // The root attributes come in this fixed order, with a fresh instance's defaults: no user
    // preset, not modified, and a 960 by 600 window size that is not marked as set.
    EXPECT_EQ (attributesOf (*xml), (Attributes { { "uiCurrentPresetName", "Presets" },
                                                  { "uiCurrentPresetIsUser", "0" },
                                                  { "uiCurrentPresetModified", "0" },
                                                  { "uiSavedWindowWidth", "960.0" },
                                                  { "uiSavedWindowHeight", "600.0" },
                                                  { "uiSavedWindowSizeSet", "0" } }));

    // Four PARAM children and then the bands node, which must be last.
    ASSERT_EQ (xml->getNumChildElements(), 5);
    juce::StringArray parameterIds;

    for (int i = 0; i < 4; ++i)
    {
        const auto* param = xml->getChildElement (i);
        EXPECT_EQ (param->getTagName(), "PARAM");
        parameterIds.add (param->getStringAttribute ("id"));
    }

    // The order of the PARAM elements is not pinned down, so the ids are sorted before they are
    // compared.
    parameterIds.sort (false);
    EXPECT_EQ (parameterIds.joinIntoString (","), "defaultMode,mix,output,power");

    const auto* bands = xml->getChildElement (4);
    EXPECT_EQ (bands->getTagName(), "bands");
    ASSERT_EQ (bands->getNumChildElements(), kNumBandSlots);

    // Every slot writes all eleven attributes, even when inactive; only slot 0 is active in a
    // fresh instance.
    for (int index = 0; index < kNumBandSlots; ++index)
    {
        const auto* band = bands->getChildElement (index);
        EXPECT_EQ (band->getTagName(), "band");
        EXPECT_EQ (attributesOf (*band), (Attributes { { "index", juce::String (index) },
                                                       { "active", index == 0 ? "1" : "0" },
                                                       { "frequency", "1000.0" },
                                                       { "gain", "0.0" },
                                                       { "q", "1.0" },
                                                       { "type", "0" },
                                                       { "mode", "0" },
                                                       { "threshold", "-24.0" },
                                                       { "range", "-6.0" },
                                                       { "attack", "15.0" },
                                                       { "release", "140.0" } }))
            << "band " << index;
    }
}

TEST (StateTree, SaveThenRestoreReproducesEverythingBitForBit)
{
    // Off-grid decimals and values at the range limits make any rounding in the text form show up
    // as a bit difference in sameBand.
    const BandSettings bands[] = {
        { true, 1234.567f, -3.3f, 0.72f, BandType::LowShelf, BandMode::Static, -17.3f, 4.4f, 2.7f, 333.3f },
        { true, 20.0f, 18.0f, 12.0f, BandType::Bell, BandMode::Dynamic, -60.0f, -18.0f, 1.0f, 900.0f },
        { true, 19999.9f, -17.99f, 0.2f, BandType::Notch, BandMode::Dynamic, -0.1f, 17.7f, 249.9f, 5.1f },
        { true, 88.88f, 0.0f, 3.14159f, BandType::LowPass, BandMode::Static, -24.0f, -6.0f, 15.0f, 140.0f },
    };

    TalEqualizerAudioProcessor source;
    source.setBand (0, bands[0], true);
    source.setBand (4, bands[1], true);
    source.setBand (8, bands[2], true);
    source.setBand (9, bands[3], true);
    // Every parameter and every root field is moved off its default, so each one is really carried
    // through the state.
    source.setParameterPlainValue (Parameters::power, 0.0f);
    source.setParameterPlainValue (Parameters::defaultMode, 1.0f);
    source.setParameterPlainValue (Parameters::mix, 37.5f);
    source.setParameterPlainValue (Parameters::output, -4.21f);
    source.setCurrentPreset ("My Mix", true, true);
    source.setSavedWindowSize (1111.5f, 694.25f);

    TalEqualizerAudioProcessor restored;
    restoreState (restored, saveState (source));

    for (int index = 0; index < kNumBandSlots; ++index)
        EXPECT_TRUE (sameBand (restored.getBand (index).settings, source.getBand (index).settings)) << "slot " << index;

    for (auto* id : Parameters::allIds)
        EXPECT_EQ (plainValue (restored, id), plainValue (source, id)) << id;

    EXPECT_EQ (restored.getCurrentPresetName(), "My Mix");
    EXPECT_TRUE (restored.isCurrentPresetUser());
    // The star shows that the modified mark set here was saved and restored with the name.
    EXPECT_EQ (restored.getCurrentPresetDisplayName(), "My Mix *");
    EXPECT_TRUE (restored.isSavedWindowSizeSet());
    EXPECT_EQ (restored.getSavedWindowWidth(), 1111.5f);
    EXPECT_EQ (restored.getSavedWindowHeight(), 694.25f);
    // Comparing whole trees catches any field that the checks above do not name.
    EXPECT_TRUE (restored.createStateTree().isEquivalentTo (source.createStateTree()));
    EXPECT_FALSE (restored.canUndo());
    EXPECT_FALSE (restored.canRedo());
}

TEST (StateTree, ARestoreClearsTheUndoHistoryAndTheModifiedMarkComesFromTheState)
{
    TalEqualizerAudioProcessor source;
    // The source state holds an unmodified factory preset, so the display name after the restore
    // shows whether the modified mark comes from the state.
    source.setCurrentPreset ("Clean", false, false);
    const auto block = saveState (source);

    TalEqualizerAudioProcessor processor;
    prepareWithHistory (processor);
    processor.undo();
    ASSERT_TRUE (processor.canRedo());
    // Redo history and an open gesture are set up before the restore, so the test can see that the
    // restore clears both.
    processor.openUndoGesture ("Move Band");

    restoreState (processor, block);

    EXPECT_FALSE (processor.canUndo());
    EXPECT_FALSE (processor.canRedo());
    // No star: the processor's own earlier edits do not keep it marked as modified once the state
    // says otherwise.
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Clean");

    // The gesture opened before the restore was cancelled: closing files nothing.
    processor.editBand (2, makeDefaultActiveBand());
    processor.closeUndoGesture();
    // Had the open gesture survived the restore, closing it would have filed the edit as "Move
    // Band".
    EXPECT_EQ (processor.getUndoManager().getUndoDescription(), "Edit Band");
}

//==============================================================================
TEST (StateTree, TheBandsNodeIsReadWithDefaultsSkipsAndClamps)
{
    // Gain 0 and Q 1 are the defaults a band reads when the node does not give them.
    const auto band = [] (BandType type, BandMode mode, float frequency, float gain = 0.0f, float q = 1.0f) { return makeBand (type, mode, frequency, gain, q); };

    const struct
    {
        const char* name;
        const char* bandsXml;
        std::vector<std::pair<int, BandSettings>> expected; // every other slot is kDefaultBand
    } cases[] = {
        { "only slots 2 and 7",
          R"(<bands><band index="2" active="1" frequency="200.0"/><band index="7" active="1" frequency="7000.0"/></bands>)",
          { { 2, band (BandType::Bell, BandMode::Static, 200.0f) }, { 7, band (BandType::Bell, BandMode::Static, 7000.0f) } } },
        { "a missing index takes the node's position",
          R"(<bands><band active="1" frequency="100.0"/><band active="1" frequency="300.0"/></bands>)",
          { { 0, band (BandType::Bell, BandMode::Static, 100.0f) }, { 1, band (BandType::Bell, BandMode::Static, 300.0f) } } },
        { "indices 10 and -1 are skipped",
          R"(<bands><band index="10" active="1"/><band index="-1" active="1"/><band index="4" active="1"/></bands>)",
          { { 4, band (BandType::Bell, BandMode::Static, 1000.0f) } } },
        { "type 9 is a Bell and mode 2 is Static",
          R"(<bands><band index="1" active="1" type="9" mode="2" gain="3.0"/></bands>)",
          { { 1, band (BandType::Bell, BandMode::Static, 1000.0f, 3.0f) } } },
        { "5 Hz is clamped to 20 Hz and other fields to their limits",
          R"(<bands><band index="0" active="1" frequency="5.0" gain="40.0" q="0.01" threshold="-99.0" range="30.0" attack="0.0" release="5000.0"/></bands>)",
          { { 0, { true, 20.0f, 18.0f, 0.2f, BandType::Bell, BandMode::Static, -60.0f, 18.0f, 1.0f, 900.0f } } } },
        { "a High-pass with gain 6 and mode 1 is flat and static",
          R"(<bands><band index="3" active="1" type="3" gain="6.0" mode="1" frequency="80.0"/></bands>)",
          { { 3, band (BandType::HighPass, BandMode::Static, 80.0f) } } },
        { "a later node with the same index wins",
          R"(<bands><band index="5" active="1" frequency="100.0"/><band index="5" active="1" frequency="900.0"/></bands>)",
          { { 5, band (BandType::Bell, BandMode::Static, 900.0f) } } },
        { "text that is no number reads as zero, NaN as the lower limit",
          R"(<bands><band index="6" active="1" frequency="nan" gain="loud" q="inf"/></bands>)",
          { { 6, band (BandType::Bell, BandMode::Static, 20.0f, 0.0f, 12.0f) } } },
        { "an empty node clears every slot",
          R"(<bands/>)",
          {} },
    };

    for (const auto& c : cases)
    {
        TalEqualizerAudioProcessor processor;
        // Slot 9 is made active first, so every case shows that slots missing from the node are
        // reset to kDefaultBand rather than kept.
        processor.setBand (9, makeDefaultActiveBand(), false);
        restoreState (processor, makeBlock (stateWithBands (c.bandsXml)));

        for (int index = 0; index < kNumBandSlots; ++index)
        {
            auto expected = kDefaultBand;

            for (const auto& [slot, settings] : c.expected)
                if (slot == index)
                    expected = settings;

            EXPECT_TRUE (sameBand (processor.getBand (index).settings, expected)) << c.name << ", slot " << index;
        }

        // Every expected entry is an active band, so its count is the number of active slots.
        EXPECT_EQ (processor.getNumActiveBands(), (int) c.expected.size()) << c.name;
        // Reading a state does not mark the preset as modified, whatever had to be clamped or
        // skipped.
        EXPECT_FALSE (processor.isPresetModified()) << c.name;
    }
}

TEST (StateTree, AStateWithoutBandsKeepsTheBandsAndMissingAttributesTakeDefaults)
{
    TalEqualizerAudioProcessor processor;
    // With the fresh instance's active slot 0, this makes two active bands before the restore.
    processor.setBand (6, makeBand (BandType::LowShelf, BandMode::Dynamic, 150.0f, 2.0f, 0.7f), true);
    processor.setCurrentPreset ("Before", true, true);
    processor.setSavedWindowSize (1000.0f, 640.0f);

    // The state has no bands node, so the bands stay as they were, while the root fields it omits
    // go back to their defaults.
    restoreState (processor, makeBlock (R"(<PARAMETERS><PARAM id="mix" value="50.0"/></PARAMETERS>)"));

    // Slot 0 and slot 6 are still active, which shows that the bands were kept.
    EXPECT_EQ (processor.getNumActiveBands(), 2);
    EXPECT_EQ (processor.getBand (6).settings.frequency, 150.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::mix), 50.0f);
    // The "Before" preset is replaced by the default name because the state does not name one.
    EXPECT_EQ (processor.getCurrentPresetDisplayName(), "Presets");
    EXPECT_FALSE (processor.isCurrentPresetUser());

    // No saved size in the state: the flag is cleared and the numbers stay.
    EXPECT_FALSE (processor.isSavedWindowSizeSet());
    EXPECT_EQ (processor.getSavedWindowWidth(), 1000.0f);
    EXPECT_EQ (processor.getSavedWindowHeight(), 640.0f);
}

TEST (StateTree, TheSavedWindowSizeIsTakenOnlyWhenMarkedSetAndFinite)
{
    const struct
    {
        const char* attributes;
        bool set;
        float width, height;
    } cases[] = {
        { R"(uiSavedWindowSizeSet="1" uiSavedWindowWidth="1200.0" uiSavedWindowHeight="750.0")", true, 1200.0f, 750.0f },
        { R"(uiSavedWindowSizeSet="0" uiSavedWindowWidth="1200.0" uiSavedWindowHeight="750.0")", false, 800.0f, 500.0f },
        { R"(uiSavedWindowSizeSet="1" uiSavedWindowWidth="nan" uiSavedWindowHeight="750.0")", false, 800.0f, 500.0f },
        { R"(uiSavedWindowSizeSet="1" uiSavedWindowWidth="1200.0" uiSavedWindowHeight="1e999")", false, 800.0f, 500.0f },
    };

    for (const auto& c : cases)
    {
        TalEqualizerAudioProcessor processor;
        // The earlier numbers are 800 by 500, so any case that rejects the saved size must leave
        // these in place.
        processor.setSavedWindowSize (800.0f, 500.0f);
        restoreState (processor, makeBlock (juce::String ("<PARAMETERS ") + c.attributes + "/>"));

        // Only the first case takes 1200 by 750. A flag of 0, a NaN width, or a height of 1e999
        // (which overflows to infinity) each leave the flag cleared and 800 by 500 in place.
        EXPECT_EQ (processor.isSavedWindowSizeSet(), c.set) << c.attributes;
        EXPECT_EQ (processor.getSavedWindowWidth(), c.width) << c.attributes;
        EXPECT_EQ (processor.getSavedWindowHeight(), c.height) << c.attributes;
    }
}

TEST (StateTree, ParameterValuesAreClampedOnTheWayIn)
{
    TalEqualizerAudioProcessor processor;
    // Power is switched off first, so the NaN case can only pass if the default (on) is taken, not
    // the value already there.
    processor.setParameterPlainValue (Parameters::power, 0.0f);

    restoreState (processor, makeBlock (R"(<PARAMETERS>)"
                                        R"(<PARAM id="mix" value="250.0"/><PARAM id="output" value="-99.0"/>)"
                                        R"(<PARAM id="power" value="nan"/><PARAM id="defaultMode" value="7.0"/>)"
                                        R"(</PARAMETERS>)"));

    // 250 is clamped to the top of the mix range, -99 to the output floor of -18, and defaultMode
    // 7 to its top value, which is Dynamic.
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::mix), 100.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), -18.0f);
    EXPECT_TRUE (processor.isPowerOn()) << "a value that is no number takes the default";
    EXPECT_TRUE (processor.isDefaultModeDynamic());

    // The clamped values are what the next save holds.
    const auto xml = readBlockXml (saveState (processor));
    // The next save holds the clamped values, not the text that was read.
    EXPECT_DOUBLE_EQ (xml->getChildByAttribute ("id", "mix")->getDoubleAttribute ("value"), 100.0);
    EXPECT_DOUBLE_EQ (xml->getChildByAttribute ("id", "power")->getDoubleAttribute ("value"), 1.0);
}

TEST (StateTree, UnknownAttributesAndNodesSurviveARoundTrip)
{
    // An unknown root attribute, an unknown nested node placed before bands, and an unknown band
    // attribute are all put into one state.
    const auto text = stateWithBands (R"(<bands><band index="1" active="1" futureBandFlag="yes"/></bands>)")
                          .replace ("<PARAMETERS ", R"(<PARAMETERS futureSetting="42" )")
                          .replace ("<bands>", R"(<futureNode colour="teal"><inner depth="2"/></futureNode><bands>)");

    TalEqualizerAudioProcessor processor;
    restoreState (processor, makeBlock (text));
    const auto xml = readBlockXml (saveState (processor));

    EXPECT_EQ (xml->getStringAttribute ("futureSetting"), "42");
    const auto* future = xml->getChildByName ("futureNode");
    ASSERT_NE (future, nullptr);
    EXPECT_EQ (future->getStringAttribute ("colour"), "teal");
    EXPECT_EQ (future->getChildByName ("inner")->getStringAttribute ("depth"), "2");

    // Exactly one "bands" node, still the last child.
    EXPECT_EQ (xml->getChildElement (xml->getNumChildElements() - 1)->getTagName(), "bands");
    int numBandsNodes = 0;

    for (auto* child : xml->getChildIterator())
        numBandsNodes += child->hasTagName ("bands") ? 1 : 0;

    EXPECT_EQ (numBandsNodes, 1);
    // The replaced bands node activates only slot 1, so the fresh slot 0 is no longer active.
    EXPECT_EQ (processor.getNumActiveBands(), 1);
}

TEST (StateTree, AnyRootNameIsAcceptedButTheStateStaysParameters)
{
    TalEqualizerAudioProcessor processor;
    // The root is not named PARAMETERS, yet its preset attribute and PARAM child are still read.
    restoreState (processor, makeBlock (R"(<Something uiCurrentPresetName="Imported"><PARAM id="output" value="3.0"/></Something>)"));

    EXPECT_EQ (processor.getCurrentPresetName(), "Imported");
    EXPECT_FLOAT_EQ (plainValue (processor, Parameters::output), 3.0f);
    EXPECT_EQ (readBlockXml (saveState (processor))->getTagName(), "PARAMETERS");
}

TEST (StateTree, ASecondBandsNodeDoesNotComeBackAsAStaleCopy)
{
    TalEqualizerAudioProcessor processor;
    // The second bands node is placed after the first, just before the root closes.
    restoreState (processor, makeBlock (stateWithBands (R"(<bands><band index="2" active="1"/></bands>)")
                                            .replace ("</PARAMETERS>", R"(<bands><band index="8" active="1"/></bands></PARAMETERS>)")));
    // Only the first bands node is read: slot 2 is on and slot 8 is off.
    ASSERT_TRUE (processor.isBandActive (2));
    ASSERT_FALSE (processor.isBandActive (8));

    // Turning slot 2 off and slot 5 on means a stale copy of either node would show up as a wrong
    // slot after the round trip.
    processor.setBand (2, kDefaultBand, true);
    processor.setBand (5, makeDefaultActiveBand(), true);

    TalEqualizerAudioProcessor restored;
    restoreState (restored, saveState (processor));
    EXPECT_FALSE (restored.isBandActive (2));
    EXPECT_TRUE (restored.isBandActive (5));
    // Slot 8 stays off, so the second node was not saved back where a later restore could read it.
    EXPECT_FALSE (restored.isBandActive (8));
}

//==============================================================================
TEST (StateTree, ABadBlockChangesNothingAndKeepsTheUndoHistory)
{
    // A good block with its own preset name, used as the source for the broken cases and, at the
    // end, to show that a restore can still succeed.
    const auto valid = [] { TalEqualizerAudioProcessor p; p.setCurrentPreset ("Valid", false, false); return saveState (p); }();

    // Writes any magic number and length in front of any bytes, so each header field can be broken
    // on its own.
    const auto withHeader = [] (juce::uint32 magic, juce::int32 length, const juce::MemoryBlock& rest) {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) magic);
        out.writeInt (length);
        out.write (rest.getData(), rest.getSize());
        out.flush();
        return block;
    };

    // Everything after the 8-byte header, including the terminating zero.
    const juce::MemoryBlock text (static_cast<const char*> (valid.getData()) + 8, valid.getSize() - 8);
    // The length field a correct header would carry for this text.
    const auto textLength = (juce::int32) valid.getSize() - 9;

    const struct
    {
        const char* name;
        juce::MemoryBlock block;
    } cases[] = {
        { "an empty block", {} },
        { "8 bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "another magic number", withHeader (0x21324357, textLength, text) },
        { "a zero length", withHeader (0x21324356, 0, text) },
        { "a negative length", withHeader (0x21324356, -5, text) },
        { "a length larger than the data", withHeader (0x21324356, textLength + 2, text) },
        { "a truncated block", juce::MemoryBlock (valid.getData(), valid.getSize() / 2) },
        { "text that is not XML", makeBlock ("this is not a state") },
        { "a processing instruction inside the root", makeBlock ("<PARAMETERS>\r\n=\"1\"<?xml version0\" enco-8\"?>\r\n/>\r\rold=\"-24") },
        { "an attribute given twice", makeBlock (R"(<PARAMETERS uiCurrentPresetName="A" uiCurrentPresetName="B"/>)") },
        { "text that is not UTF-8", withHeader (0x21324356, 37, juce::MemoryBlock ("<PARAMETERS uiCurrentPresetName=\"\xc3\"/>", 38)) },
        { "a document type whose entity expands into itself",
          makeBlock (R"(<?xml version="1.0"?><!DOCTYPE a [<!ENTITY e "&xe;">]><PARAMETERS uiCurrentPresetName="&e;"/>)") },
        { "nesting far deeper than a state", makeBlock (juce::String::repeatedString ("<x>", 200) + juce::String::repeatedString ("</x>", 200)) },
    };

    // Each case starts from an instance with undo history and a changed mix, so a rejected block
    // must leave both the tree and the undo history exactly as they were.
    for (const auto& c : cases)
    {
        TalEqualizerAudioProcessor processor;
        prepareWithHistory (processor);
        const auto before = processor.createStateTree();

        restoreState (processor, c.block);

        EXPECT_TRUE (processor.createStateTree().isEquivalentTo (before)) << c.name;
        EXPECT_TRUE (processor.canUndo()) << c.name;
    }

    TalEqualizerAudioProcessor processor;
    prepareWithHistory (processor);
    // A null pointer with a size of zero is also rejected without touching the history.
    processor.setStateInformation (nullptr, 0);
    EXPECT_TRUE (processor.canUndo());

    // The unbroken block is accepted, so the cases above failed for their own fault.
    restoreState (processor, valid);
    EXPECT_EQ (processor.getCurrentPresetName(), "Valid");
}
