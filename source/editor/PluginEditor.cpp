/*
 * The plug-in window: a menu bar strip on top and the main panel below it. EditorSizing picks the
 * size from the display, the editor config, the chosen scale and any size saved in the processor.
 * While applyWindowSize runs, parentSizeChanged records the size the host gives the frame, and
 * takeSizeGrantedByHost then settles on it. A resize made outside that step is saved to the
 * processor. Ctrl/Cmd shortcuts drive undo and redo.
 */
#include "PluginEditor.h"

#include "plugin/PluginProcessor.h"
#include "state/UserDataFolder.h"

TalEqualizerAudioProcessorEditor::TalEqualizerAudioProcessorEditor (TalEqualizerAudioProcessor& p)
    : TalEqualizerAudioProcessorEditor (p, getRoamingApplicationDataFolder())
{
}

TalEqualizerAudioProcessorEditor::TalEqualizerAudioProcessorEditor (TalEqualizerAudioProcessor& p, const juce::File& settingsBaseFolder)
    : AudioProcessorEditor (p), processor (p), mainPanel (p), menuBar (p, editorConfig, settingsBaseFolder)
{
    setResizable (true, true);
    // Called before the scale callback is set, so the settings button appears even though no one
    // is listening yet.
    menuBar.showSettingsButton();

    // The default scale must be known before applyWindowSize below, which sizes the window by it.
    guiScalePreset = menuBar.getDefaultGuiScalePreset();
    menuBar.setGuiScalePreset (guiScalePreset);
    menuBar.setOnGuiScalePresetChanged ([this] (MenuBar::GuiScalePreset preset) { applyGuiScalePreset (preset); });

    // The user's choice, not the instance's: each editor brings its processor in line with it.
    applySpectrumMode (menuBar.getStoredSpectrumMode());
    menuBar.setOnSpectrumModeChanged ([this] (SpectrumMode mode) { applySpectrumMode (mode); });

    // Both children are added before the first size is applied, so the resized() it triggers lays
    // them out.
    addAndMakeVisible (mainPanel);
    addAndMakeVisible (menuBar);

    applyWindowSize();
}

TalEqualizerAudioProcessorEditor::~TalEqualizerAudioProcessorEditor() = default;

//==============================================================================
juce::Rectangle<int> TalEqualizerAudioProcessorEditor::getDisplayUserArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    // Falls back in turn: the display showing the editor, then the primary display, then the
    // bounds of all user areas.
    if (auto* display = displays.getDisplayForRect (getScreenBounds()))
        return display->userArea;

    if (auto* mainDisplay = displays.getPrimaryDisplay())
        return mainDisplay->userArea;

    return displays.getRectangleList (true).getBounds();
}

void TalEqualizerAudioProcessorEditor::applyWindowSize()
{
    juce::Point<int> asked;

    {
        // While this flag is set, resized() saves no size and parentSizeChanged records the frame
        // size; it resets when the block ends.
        const juce::ScopedValueSetter<bool> applying (isApplyingSize, true);
        // Clears any answer left from an earlier request.
        frameSizeGrantedWhileApplying.reset();

        const auto savedSize = processor.getSavedWindowSize();
        const EditorSizing::SavedSize saved { savedSize.isSet, savedSize.width, savedSize.height };
        const auto decision = EditorSizing::decideWindowSize (getDisplayUserArea(), editorConfig, getGuiScaleFactor (guiScalePreset), saved);
        const auto& limits = decision.limits;

        setResizable (true, true);
        setResizeLimits (limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
        getConstrainer()->setFixedAspectRatio (EditorSizing::effectiveAspectRatio (editorConfig));

        if (decision.storeSize)
            processor.setSavedWindowSize ((float) decision.size.x, (float) decision.size.y);

        asked = decision.size;
        // This setSize may make the host resize the frame, reaching parentSizeChanged while the
        // flag is still set.
        setSize (asked.x, asked.y);
    }

    takeSizeGrantedByHost (asked);
    showWhetherTheWindowHasThePresetSize();
}

void TalEqualizerAudioProcessorEditor::takeSizeGrantedByHost (juce::Point<int> asked)
{
    // A host answers a size request with the size it gives the window, which need not be the one
    // asked for (one that keeps the window's opening size as its minimum will not shrink it). An
    // answer given within the request resized the plug-in's frame around the editor but not the
    // editor (the VST3 wrapper passes on only the host's own resizes), or the editor while it did
    // not save sizes. Either way the window keeps the granted size, and so does the project.
    const juce::Point<int> current { getWidth(), getHeight() };
    const auto granted = frameSizeGrantedWhileApplying.value_or (current);
    frameSizeGrantedWhileApplying.reset();

    // For example, if 800x500 was asked and the frame reports 900x560 while the editor is still
    // 800x500, the editor is resized to 900x560; resized() then saves it because the flag is
    // clear.
    if (granted == asked)
        return;

    if (granted != current)
        setSize (granted.x, granted.y);
    else if (EditorSizing::isStorableSize (granted.x, granted.y, editorConfig))
        processor.setSavedWindowSize ((float) granted.x, (float) granted.y);
}

void TalEqualizerAudioProcessorEditor::parentSizeChanged()
{
    // Outside applyWindowSize, a frame resize is handled by the normal resize path.
    if (! isApplyingSize)
        return;

    if (auto* frame = getParentComponent())
    {
        // The frame's bounds are converted into the editor's own coordinates before being stored.
        const auto area = getLocalArea (frame, frame->getLocalBounds());
        frameSizeGrantedWhileApplying = juce::Point<int> (area.getWidth(), area.getHeight());
    }
}

void TalEqualizerAudioProcessorEditor::showWhetherTheWindowHasThePresetSize()
{
    const auto presetSize = EditorSizing::computeDefaultSize (getDisplayUserArea(), editorConfig, getGuiScaleFactor (guiScalePreset));
    // Only an exact pixel match counts as having the preset size.
    menuBar.setWindowHasPresetSize (getWidth() == presetSize.x && getHeight() == presetSize.y);
}

void TalEqualizerAudioProcessorEditor::applyGuiScalePreset (MenuBar::GuiScalePreset preset)
{
    guiScalePreset = preset;
    menuBar.setGuiScalePreset (preset);
    // The old saved size is cleared, so applyWindowSize decides the new size without it.
    processor.clearSavedWindowSize();
    applyWindowSize();
    resized();
    repaint();
}

void TalEqualizerAudioProcessorEditor::applySpectrumMode (SpectrumMode mode)
{
    processor.setSpectrumMode (mode);
    menuBar.setSpectrumMode (mode);
}

void TalEqualizerAudioProcessorEditor::resized()
{
    auto bounds = getLocalBounds();
    // The strip's height comes from EditorSizing, based on the window height and the config.
    menuBar.setBounds (bounds.removeFromTop (EditorSizing::menuBarHeight (getHeight(), editorConfig)));
    mainPanel.setBounds (bounds);

    // Skipped while a size is being applied; takeSizeGrantedByHost decides what is stored then.
    if (! isApplyingSize && EditorSizing::isStorableSize (getWidth(), getHeight(), editorConfig))
        processor.setSavedWindowSize ((float) getWidth(), (float) getHeight());

    showWhetherTheWindowHasThePresetSize();
}

bool TalEqualizerAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    // Only Command-modified keys are handled, and never with Alt; everything else goes back to the
    // caller unhandled.
    if (! mods.isCommandDown() || mods.isAltDown())
        return false;

    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());

    // Z means undo; Shift+Z or Y means redo. Shift+Y matches neither and returns false.
    if (letter == 'Z' && ! mods.isShiftDown())
        processor.undo();
    else if ((letter == 'Z' && mods.isShiftDown()) || (letter == 'Y' && ! mods.isShiftDown()))
        processor.redo();
    else
        return false;

    return true;
}
