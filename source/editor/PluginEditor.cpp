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
    menuBar.showSettingsButton();

    guiScalePreset = menuBar.getDefaultGuiScalePreset();
    menuBar.setGuiScalePreset (guiScalePreset);
    menuBar.setOnGuiScalePresetChanged ([this] (MenuBar::GuiScalePreset preset) { applyGuiScalePreset (preset); });

    addAndMakeVisible (mainPanel);
    addAndMakeVisible (menuBar);

    applyWindowSize();
}

TalEqualizerAudioProcessorEditor::~TalEqualizerAudioProcessorEditor() = default;

//==============================================================================
juce::Rectangle<int> TalEqualizerAudioProcessorEditor::getDisplayUserArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    if (auto* display = displays.getDisplayForRect (getScreenBounds()))
        return display->userArea;

    if (auto* mainDisplay = displays.getPrimaryDisplay())
        return mainDisplay->userArea;

    return displays.getRectangleList (true).getBounds();
}

void TalEqualizerAudioProcessorEditor::applyWindowSize()
{
    const juce::ScopedValueSetter<bool> applying (isApplyingSize, true);

    const EditorSizing::SavedSize saved { processor.isSavedWindowSizeSet(), processor.getSavedWindowWidth(), processor.getSavedWindowHeight() };
    const auto decision = EditorSizing::decideWindowSize (getDisplayUserArea(), editorConfig, getGuiScaleFactor (guiScalePreset), saved);
    const auto& limits = decision.limits;

    setResizable (true, true);
    setResizeLimits (limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
    getConstrainer()->setFixedAspectRatio (EditorSizing::effectiveAspectRatio (editorConfig));

    if (decision.storeSize)
        processor.setSavedWindowSize ((float) decision.size.x, (float) decision.size.y);

    setSize (decision.size.x, decision.size.y);
}

void TalEqualizerAudioProcessorEditor::applyGuiScalePreset (MenuBar::GuiScalePreset preset)
{
    guiScalePreset = preset;
    menuBar.setGuiScalePreset (preset);
    processor.clearSavedWindowSize();
    applyWindowSize();
    resized();
    repaint();
}

void TalEqualizerAudioProcessorEditor::resized()
{
    auto bounds = getLocalBounds();
    menuBar.setBounds (bounds.removeFromTop (EditorSizing::menuBarHeight (getHeight(), editorConfig)));
    mainPanel.setBounds (bounds);

    if (! isApplyingSize && EditorSizing::isStorableSize (getWidth(), getHeight(), editorConfig))
        processor.setSavedWindowSize ((float) getWidth(), (float) getHeight());
}
