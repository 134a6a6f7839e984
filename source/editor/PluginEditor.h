#pragma once

#include "EditorConfig.h"
#include "EditorSizing.h"
#include "HoverTooltipWindow.h"
#include "MenuBar.h"
#include "gui/TalEqualizerGUI.h"
#include "plugin/SpectrumViewer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class TalEqualizerAudioProcessor;

/** The editor window: the menu bar across the top and the equalizer panel below it. It draws
    nothing itself; it decides the window's size from the screen, the display size and the size
    last saved in the processor, and saves every size the user or host gives it.
*/
class TalEqualizerAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit TalEqualizerAudioProcessorEditor (TalEqualizerAudioProcessor&);

    /** With the display-size settings under another folder than the user's (tests use a temporary one). */
    TalEqualizerAudioProcessorEditor (TalEqualizerAudioProcessor&, const juce::File& settingsBaseFolder);
    ~TalEqualizerAudioProcessorEditor() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void parentSizeChanged() override;

    /** Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (Cmd on a Mac), as the menu bar's arrows do. */
    bool keyPressed (const juce::KeyPress&) override;

    //==============================================================================
    const EditorConfig& getEditorConfig() const noexcept { return editorConfig; }
    MenuBar::GuiScalePreset getGuiScalePreset() const noexcept { return guiScalePreset; }
    MenuBar& getMenuBar() noexcept { return menuBar; }
    TalEqualizerGUI& getMainPanel() noexcept { return mainPanel; }
    juce::TooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }

    /** The usable area of the display the editor is on (task bars excluded). */
    juce::Rectangle<int> getDisplayUserArea() const;

    /** Applies a display size as if picked from the menu: the saved size gives way to it. */
    void applyGuiScalePreset (MenuBar::GuiScalePreset);

    /** Gives the processor a spectrum mode and ticks it in the menu, as picking it does. */
    void applySpectrumMode (SpectrumMode);

private:
    void applyWindowSize();

    /** After a size request: the size the host gave the window instead, if it gave another. */
    void takeSizeGrantedByHost (juce::Point<int> asked);

    void showWhetherTheWindowHasThePresetSize();

    TalEqualizerAudioProcessor& processor;

    // The analyser runs while an editor is open; the spectrum it shows starts afresh with it.
    SpectrumViewer spectrumViewer { processor };
    EditorConfig editorConfig;
    TalEqualizerGUI mainPanel;
    MenuBar menuBar;

    // A child of the editor, so tips show inside the host's window and go with it.
    HoverTooltipWindow tooltipWindow { this, 700 };
    bool isApplyingSize = false;
    std::optional<juce::Point<int>> frameSizeGrantedWhileApplying;
    MenuBar::GuiScalePreset guiScalePreset = MenuBar::GuiScalePreset::scale100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TalEqualizerAudioProcessorEditor)
};
