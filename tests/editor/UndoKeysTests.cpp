/*
 * Sends key presses straight to the editor's window peer and reads band 0's gain to see which undo
 * step each one took: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, and other combinations and the
 * bare letters are reported unused, so the host can have them.
 */
#include "TestUtilities.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (EditorKeys, CtrlZUndoesAndCtrlShiftZOrCtrlYRedoWhileTheEditorHasTheKeys)
{
    const auto settingsFolder = TestUtilities::createUniqueTemporaryFolder ("undo-keys-settings");
    TalEqualizerAudioProcessor processor;
    auto editor = std::make_unique<TalEqualizerAudioProcessorEditor> (processor, settingsFolder);
    editor->addToDesktop (0);
    editor->setVisible (true);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    // The keys reach the window's focused component, or the editor, and travel up from there.
    editor->getMainPanel().grabKeyboardFocus();

    const auto gainOf = [&processor] { return processor.getBand (0).settings.gain; };
    auto band = makeActiveBand (BandType::Bell, 1000.0f, 3.0f);
    // The band starts at 3 dB and two edits take it to 6 and 9 dB, giving the steps traced below:
    // Z to 6, Z to 3, Shift+Z to 6, Y to 9.
    processor.setBand (0, band, false);
    band.gain = 6.0f;
    processor.editBand (0, band);
    band.gain = 9.0f;
    processor.editBand (0, band);

    // commandModifier is Ctrl on Windows and Linux and Cmd on macOS.
    const auto ctrl = juce::ModifierKeys::commandModifier;
    // handleKeyPress returns whether any component used the key, which the steps compare with
    // used.
    const auto press = [peer] (int key, int mods) { return peer->handleKeyPress (juce::KeyPress (key, juce::ModifierKeys (mods), 0)); };

    struct Step
    {
        int key, mods;
        float gainAfter;
        bool used;
    } steps[] = {
        { 'Z', ctrl, 6.0f, true },
        { 'Z', ctrl, 3.0f, true },
        { 'Z', ctrl | juce::ModifierKeys::shiftModifier, 6.0f, true },
        { 'Y', ctrl, 9.0f, true },
        // Left to the host: other combinations, and the letters alone.
        { 'Z', ctrl | juce::ModifierKeys::altModifier, 9.0f, false },
        { 'Z', 0, 9.0f, false },
        { 'Y', 0, 9.0f, false },
    };

    for (const auto& step : steps)
    {
        EXPECT_EQ (press (step.key, step.mods), step.used) << (char) step.key << " with modifiers " << step.mods;
        EXPECT_FLOAT_EQ (gainOf(), step.gainAfter) << (char) step.key << " with modifiers " << step.mods;
    }

    editor->removeFromDesktop();
    editor.reset();
    settingsFolder.deleteRecursively();
}
