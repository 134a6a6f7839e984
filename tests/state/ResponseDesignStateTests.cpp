#include "StateTestHelpers.h"

#include <gtest/gtest.h>

using namespace StateTestHelpers;

/*  The instance's response design in the state: a root attribute only when it is not Classic,
    restored with every whole state, one undo step when chosen, a host parameter, and part of
    presets and A/B. */
namespace
{
    juce::String responseAttribute (TalEqualizerAudioProcessor& processor)
    {
        const auto xml = readBlockXml (saveState (processor));
        return xml != nullptr ? xml->getStringAttribute ("response", "<absent>") : "<no state>";
    }

    float hostValue (TalEqualizerAudioProcessor& processor)
    {
        auto* parameter = processor.findParameter ("response");
        return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : -1.0f;
    }
} // namespace

TEST (ResponseDesignState, ClassicIsWrittenAsNothingAndAnalogMatchedAsOneRootAttribute)
{
    TalEqualizerAudioProcessor processor;
    const auto fresh = saveState (processor);
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::classic);
    EXPECT_EQ (responseAttribute (processor), "<absent>");

    processor.chooseResponseDesign (ResponseDesign::analogMatched);
    EXPECT_EQ (responseAttribute (processor), "analogMatched");
    EXPECT_EQ (hostValue (processor), 1.0f);
    EXPECT_TRUE (processor.isPresetModified());

    // Restored into another instance, and a state that names no design over it means Classic.
    TalEqualizerAudioProcessor other;
    restoreState (other, saveState (processor));
    EXPECT_EQ (other.getResponseDesign(), ResponseDesign::analogMatched);
    EXPECT_EQ (hostValue (other), 1.0f);

    restoreState (other, fresh);
    EXPECT_EQ (other.getResponseDesign(), ResponseDesign::classic);
    EXPECT_EQ (hostValue (other), 0.0f);
    EXPECT_EQ (saveState (other), fresh);

    // An unknown value is no design of ours: Classic.
    auto xml = readBlockXml (fresh);
    xml->setAttribute ("response", "warm");
    restoreState (other, makeBlock (xml->toString()));
    EXPECT_EQ (other.getResponseDesign(), ResponseDesign::classic);
}

TEST (ResponseDesignState, ChoosingIsOneNamedUndoStepAndTheSameChoiceNone)
{
    TalEqualizerAudioProcessor processor;
    const auto before = saveState (processor);

    processor.chooseResponseDesign (ResponseDesign::classic);
    EXPECT_FALSE (processor.canUndo());

    processor.chooseResponseDesign (ResponseDesign::analogMatched);
    const auto after = saveState (processor);
    ASSERT_TRUE (processor.canUndo());
    EXPECT_EQ (processor.getUndoDescription(), "Response");

    processor.undo();
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::classic);
    EXPECT_EQ (hostValue (processor), 0.0f);
    EXPECT_EQ (saveState (processor), before);

    processor.redo();
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::analogMatched);
    EXPECT_EQ (saveState (processor), after);
}

TEST (ResponseDesignState, AHostsMoveSetsTheDesignAndModifiesThePresetWithoutAnUndoStep)
{
    TalEqualizerAudioProcessor processor;
    processor.setParameterPlainValue ("response", 1.0f);

    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::analogMatched);
    EXPECT_TRUE (processor.isPresetModified());
    EXPECT_FALSE (processor.canUndo());
    EXPECT_EQ (responseAttribute (processor), "analogMatched");

    processor.setParameterPlainValue ("response", 0.0f);
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::classic);
}

TEST (ResponseDesignState, PresetsAndCompareSlotsCarryTheDesign)
{
    ScopedTemporaryFolder base;
    TalEqualizerAudioProcessor processor;
    processor.getPresetStore().setBaseFolder (base.get());

    processor.chooseResponseDesign (ResponseDesign::analogMatched);
    ASSERT_TRUE (processor.saveUserPreset ("Matched"));

    // The factory presets name no design, so they play Classic.
    processor.loadFactoryPreset ("Weight + Air");
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::classic);
    EXPECT_EQ (hostValue (processor), 0.0f);

    ASSERT_TRUE (processor.loadUserPreset ("Matched"));
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::analogMatched);

    // A plays matched; B, copied from it and set back to Classic, plays Classic.
    processor.copyToOtherCompareSlot();
    processor.switchCompareSlot();
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::analogMatched);
    processor.chooseResponseDesign (ResponseDesign::classic);

    processor.switchCompareSlot();
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::analogMatched);
    processor.switchCompareSlot();
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::classic);
}
