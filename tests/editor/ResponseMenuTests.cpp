/*
 * Checks the Response section of the gear menu: after each pick from it, the processor must play
 * that design, the undo step must be named "Response", and the menu, rebuilt afresh, must tick
 * that design alone.
 */
#include "EditorTestHelpers.h"
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "editor/ResponseChoice.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

using namespace EditorTestHelpers;

/** The response design in the gear menu: ticked as the processor plays it, chosen as an edit. */
TEST (ResponseMenu, PickingADesignSetsTheProcessorAsOneUndoStepAndTheMenuTicksIt)
{
    const auto folder = TestUtilities::createUniqueTemporaryFolder ("response-menu");
    TalEqualizerAudioProcessor processor;
    auto editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, folder);
    auto& bar = editor->getMenuBar();

    // The menu is built anew on every call, so its ticks show the processor as it is at that
    // moment; a section header turns the collecting on for "Response" only, and the ticked names
    // are joined with "|".
    const auto tickedResponse = [&bar] {
        juce::StringArray ticked;
        auto menu = bar.createDisplaySizeMenu();
        bool inResponse = false;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSectionHeader)
                inResponse = item.text == "Response";
            else if (inResponse && item.isTicked)
                ticked.add (item.text);
        }

        return ticked.joinIntoString ("|");
    };

    EXPECT_EQ (tickedResponse(), "Classic");

    // Picks the second table entry and then the first, so the single undo below steps back to the
    // first pick, which the checks expect to be analog-matched.
    for (const auto& choice : { kResponseChoices[1], kResponseChoices[0] })
    {
        bar.handleDisplaySizeMenuResult (choice.menuItemId);
        EXPECT_EQ (processor.getResponseDesign(), choice.design);
        EXPECT_EQ (processor.getUndoDescription(), "Response");
        EXPECT_EQ (tickedResponse(), responseDesign::names()[(int) choice.design]);
    }

    processor.undo();
    EXPECT_EQ (processor.getResponseDesign(), ResponseDesign::analogMatched);
    EXPECT_EQ (tickedResponse(), "Analog-matched");

    // The editor is destroyed before its settings folder is removed.
    editor.reset();
    folder.deleteRecursively();
}
