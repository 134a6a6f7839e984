#pragma once

#include "BrandLogoNameOver.h"
#include "PanelAppearance.h"
#include "PanelLayout.h"
#include "PanelPalette.h"
#include "PlotMapping.h"
#include "engine/BandSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class TalEqualizerAudioProcessor;
class RotaryLookAndFeel;
class ButtonLookAndFeel;
class DefaultModeButtonLookAndFeel;
class BandTypeButtonLookAndFeel;
class PowerButtonLookAndFeel;
class DropdownLookAndFeel;

/** The equalizer panel below the menu bar: the response graph, the header row (power, add,
    delete, default mode) and the band panel that edits the selected band.

    It keeps no copy of the band data: a 33 ms timer polls the processor's band slots and
    parameters, so host automation, undo and preset loads show up within one tick.
*/
class TalEqualizerGUI : public juce::Component,
                        public PanelAppearance,
                        private juce::Timer
{
public:
    class GraphComponent;

    // The look-and-feels know only what they read while drawing (PanelAppearance).
    using RotaryLookAndFeel = ::RotaryLookAndFeel;
    using ButtonLookAndFeel = ::ButtonLookAndFeel;
    using DefaultModeButtonLookAndFeel = ::DefaultModeButtonLookAndFeel;
    using BandTypeButtonLookAndFeel = ::BandTypeButtonLookAndFeel;
    using PowerButtonLookAndFeel = ::PowerButtonLookAndFeel;
    using DropdownLookAndFeel = ::DropdownLookAndFeel;

    explicit TalEqualizerGUI (TalEqualizerAudioProcessor&);
    ~TalEqualizerGUI() override;

    //==============================================================================
    TalEqualizerAudioProcessor& getProcessor() const noexcept { return processor; }
    float getPanelWidth() const override { return (float) getWidth(); }
    bool isPowerOn() const override;
    const PanelPalette& getPalette() const override { return palette; }
    int getSelectedBand() const noexcept { return selectedBand; }
    GraphComponent& getGraph() noexcept { return *graph; }
    DropdownLookAndFeel& getDropdownLookAndFeel() noexcept { return *dropdownLookAndFeel; }

    //==============================================================================
    // Panel operations, shared with the graph.
    void selectBand (int index);
    void refreshControlsFromBand();
    void applyControlsToBand();
    void refreshButtonsAndVisibility();
    PanelLayoutMode panelLayoutMode() const;
    juce::String typeSectionTitle() const;

    /** Adds a band of the given type at a point in the graph's coordinates; returns its slot or -1. */
    int addBandAt (juce::Point<float> graphPosition, BandType type);
    void deleteBandAndReselect (int index);
    void setBandMode (BandMode mode);
    void setDefaultMode (BandMode mode);

    /** The graph's right-click menu (see BandMenu.cpp). */
    void showBandMenu (juce::Point<float> graphPosition, int bandIndex);
    void handleBandMenuResult (int itemId, juce::Point<float> graphPosition, int bandIndex);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    //==============================================================================
    /** The rectangles of the last layout pass. */
    const PanelLayout& getLayout() const noexcept { return layout; }

    /** How far the dynamic column has slid open, 0..1. */
    float getDynamicReveal() const noexcept { return dynamicReveal; }

    /** Puts the slide of the dynamic column at a given point and lays out again; for tests and snapshots. */
    void setDynamicReveal (float reveal);

    /** One refresh from the processor, as the timer runs it every 33 ms. */
    void refreshFromProcessor();

private:
    void timerCallback() override;

    bool isSelectionValid() const;
    bool isAnyKnobHeld() const;
    void setUpKnobs();
    void setUpButtons();
    void setUpAccessibility();
    void placeKnob (juce::Slider&, const KnobPlacement&);

    void drawAreaBackground (juce::Graphics&, juce::Rectangle<float> area, bool isGraph) const;
    void drawSectionPanel (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title) const;
    void drawModeSelectorFrame (juce::Graphics&, juce::Rectangle<float> area, const PowerPair& fill) const;
    void drawKnobCaption (juce::Graphics&, juce::Rectangle<float> captionArea, const juce::String& text) const;
    void drawEmptyState (juce::Graphics&) const;
    void drawBandSections (juce::Graphics&, PanelLayoutMode layoutMode) const;

    //==============================================================================
    TalEqualizerAudioProcessor& processor;
    const PanelPalette palette;
    std::unique_ptr<GraphComponent> graph;
    std::unique_ptr<RotaryLookAndFeel> rotaryLookAndFeel;
    std::unique_ptr<ButtonLookAndFeel> buttonLookAndFeel;
    std::unique_ptr<DefaultModeButtonLookAndFeel> defaultModeButtonLookAndFeel;
    std::unique_ptr<BandTypeButtonLookAndFeel> bandTypeButtonLookAndFeel;
    std::unique_ptr<PowerButtonLookAndFeel> powerButtonLookAndFeel;
    std::unique_ptr<DropdownLookAndFeel> dropdownLookAndFeel;

    juce::ToggleButton powerButton;
    juce::TextButton addBandButton { "+ Add Band" }, deleteBandButton { "Delete Band" };
    juce::Label defaultModeCaption { {}, "New bands" };
    juce::TextButton defaultStaticButton { "Static" }, defaultDynamicButton { "Dynamic" };
    juce::TextButton bandStaticButton { "Static" }, bandDynamicButton { "Dynamic" };
    std::array<juce::ToggleButton, kNumBandTypes> typeButtons; // indexed by band type
    std::array<juce::Slider, numKnobs> knobs;                  // indexed by KnobId
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    int selectedBand = -1;
    bool updatingControls = false;
    int knobDragsInProgress = 0;
    float dynamicReveal = 0.0f;
    PanelLayoutMode lastLayoutMode = PanelLayoutMode::noBand;
    PanelLayout layout;
    BrandLogoNameOver brandBadge { palette.brandName };

    /** What the panel's own surfaces show; the timer repaints them only when this changes, so an
        idle editor costs next to nothing. The controls repaint themselves when their state changes.
    */
    struct SurfaceState
    {
        bool powerOn = true;
        PanelLayoutMode layoutMode = PanelLayoutMode::noBand;
        float reveal = -1.0f;
        juce::String typeTitle;

        bool operator== (const SurfaceState& other) const noexcept
        {
            return powerOn == other.powerOn && layoutMode == other.layoutMode
                && reveal == other.reveal && typeTitle == other.typeTitle;
        }
    };

    SurfaceState lastSurfaceState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TalEqualizerGUI)
};
