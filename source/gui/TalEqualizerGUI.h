#pragma once

#include "PanelPalette.h"
#include "PlotMapping.h"
#include "engine/BandSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TalEqualizerAudioProcessor;

/** The equalizer panel below the menu bar: the response graph, the header row (power, add,
    delete, default mode) and the band panel that edits the selected band.

    It keeps no copy of the band data: a 33 ms timer polls the processor's band slots and
    parameters, so host automation, undo and preset loads show up within one tick.
*/
class TalEqualizerGUI : public juce::Component,
                        private juce::Timer
{
public:
    class GraphComponent;
    class RotaryLookAndFeel;
    class ButtonLookAndFeel;
    class DefaultModeButtonLookAndFeel;
    class BandTypeButtonLookAndFeel;
    class PowerButtonLookAndFeel;
    class DropdownLookAndFeel;

    explicit TalEqualizerGUI (TalEqualizerAudioProcessor&);
    ~TalEqualizerGUI() override;

    //==============================================================================
    TalEqualizerAudioProcessor& getProcessor() const noexcept { return processor; }
    const PanelPalette& getPalette() const noexcept { return palette; }
    bool isPowerOn() const noexcept;
    int getSelectedBand() const noexcept { return selectedBand; }
    GraphComponent& getGraph() noexcept { return *graph; }
    DropdownLookAndFeel& getDropdownLookAndFeel() noexcept { return *dropdownLookAndFeel; }

    //==============================================================================
    // Panel operations, shared with the graph.
    void selectBand (int index);
    void refreshControlsFromBand();
    void applyControlsToBand();
    void refreshButtonsAndVisibility();
    int panelLayoutMode() const;
    juce::String typeSectionTitle() const;

    /** Adds a band of the given type at a point in the graph's coordinates; returns its slot or -1. */
    int addBandAt (juce::Point<float> graphPosition, int type);
    void deleteBandAndReselect (int index);
    void setBandMode (int mode);
    void setDefaultMode (int mode);

    /** The graph's right-click menu (see BandMenu.cpp). */
    void showBandMenu (juce::Point<float> graphPosition, int bandIndex);
    void handleBandMenuResult (int itemId, juce::Point<float> graphPosition, int bandIndex);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    void timerCallback() override;

    TalEqualizerAudioProcessor& processor;
    std::unique_ptr<GraphComponent> graph;
    std::unique_ptr<DropdownLookAndFeel> dropdownLookAndFeel;
    PanelPalette palette;
    int selectedBand = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TalEqualizerGUI)
};
