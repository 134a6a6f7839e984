#pragma once

#include "BandEditor.h"
#include "BrandLogoNameOver.h"
#include "GraphComponent.h"
#include "HeaderRow.h"
#include "ListenRequest.h"
#include "PanelAppearance.h"
#include "PanelLayout.h"
#include "PanelLookAndFeels.h"
#include "PanelPalette.h"
#include "SelectedBand.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TalEqualizerAudioProcessor;

/** The equalizer panel below the menu bar. It owns three regions, each a component of its own: the
    header row across the top of the graph (power, add, delete, default mode), the response graph,
    and the band editor below it, which edits the selected band. None of them knows the processor
    or the panel: they draw what they are given and report what the user did, and the panel wires
    those reports to the processor's band operations and undo gestures in one place
    (`connectParts`).

    It keeps no copy of the band data: a 33 ms timer polls the processor's band slots and
    parameters, so host automation, undo and preset loads show up within one tick.
*/
class TalEqualizerGUI : public juce::Component,
                        public PanelAppearance,
                        private juce::Timer
{
public:
    // The panel's parts, by the names they have always gone by.
    using GraphComponent = ::GraphComponent;
    using RotaryLookAndFeel = ::RotaryLookAndFeel;
    using ButtonLookAndFeel = ::ButtonLookAndFeel;
    using DefaultModeButtonLookAndFeel = ::DefaultModeButtonLookAndFeel;
    using BandTypeButtonLookAndFeel = ::BandTypeButtonLookAndFeel;
    using PowerButtonLookAndFeel = ::PowerButtonLookAndFeel;
    using DropdownLookAndFeel = ::DropdownLookAndFeel;

    explicit TalEqualizerGUI (TalEqualizerAudioProcessor&);
    ~TalEqualizerGUI() override;

    //==============================================================================
    float getPanelWidth() const override { return (float) getWidth(); }
    bool isPowerOn() const override;
    const PanelPalette& getPalette() const override { return palette; }

    int getSelectedBand() const noexcept { return selectedBand; }
    GraphComponent& getGraph() noexcept { return graph; }
    BandEditor& getBandEditor() noexcept { return bandEditor; }

    //==============================================================================
    // Panel operations.
    void selectBand (int index);

    /** Shows the selected band as the processor has it now, read once for every part that shows it. */
    void showSelectedBand();

    void applyControlsToBand();
    PanelLayoutMode panelLayoutMode() const;
    juce::String typeSectionTitle() const;

    /** Adds a band of the given type at a point in the graph's coordinates; returns its slot or -1. */
    int addBandAt (juce::Point<float> graphPosition, BandType type);
    void deleteBandAndReselect (int index);
    void setBandMode (BandMode mode);

    /** Switches a band off (bypassed, its settings kept) or on again, as one undo step. */
    void setBandBypassed (int index, bool shouldBypass);

    /** Changes the selected band's fields the panel has no knob for (placement, slope, detector
        source) as one undo step. */
    void editSelectedBand (const juce::String& undoName, const std::function<void (BandSettings&)>& change);

    /** One field of a band changed from its menu on the graph: one edit, the band then shown. */
    void editBandFromMenu (int bandIndex, const std::function<void (BandSettings&)>& change);

    void setDefaultMode (BandMode mode);

    /** The graph's right-click menu. */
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
    void connectParts();
    bool isSelectionValid() const;
    SelectedBand readSelectedBand() const;

    /** Selects a band unless it is the selected one already, then shows the selected band. */
    void selectOrShow (int index);
    void showBand (const SelectedBand&);
    void refreshButtonsAndVisibility (const SelectedBand&);
    void repaintSurfacesIfChanged (const SelectedBand&);
    void drawAreaBackground (juce::Graphics&, juce::Rectangle<float> area, bool isGraph) const;

    //==============================================================================
    TalEqualizerAudioProcessor& processor;
    ListenRequest listen;
    const PanelPalette palette;
    PanelLookAndFeels lookAndFeels { *this };

    GraphComponent graph { palette };
    HeaderRow header { *this, lookAndFeels };
    BandEditor bandEditor { *this, lookAndFeels };
    BrandLogoNameOver brandBadge { palette.brandName };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> outputAttachment, mixAttachment;

    int selectedBand = -1;
    float dynamicReveal = 0.0f;
    PanelLayoutMode lastLayoutMode = PanelLayoutMode::noBand;
    PanelLayout layout;

    /** What the panel's own surfaces show; they are repainted only when this changes, so an idle
        editor, or one whose node is being dragged, does not paint them again. The controls repaint
        themselves when their state changes, and the graph when its picture would.
    */
    struct SurfaceState
    {
        bool powerOn = true;
        PanelLayoutMode layoutMode = PanelLayoutMode::noBand;
        float reveal = -1.0f;
        juce::String typeTitle;
        int slot = -1;

        bool operator== (const SurfaceState& other) const noexcept
        {
            return powerOn == other.powerOn && layoutMode == other.layoutMode
                && reveal == other.reveal && typeTitle == other.typeTitle && slot == other.slot;
        }
    };

    SurfaceState lastSurfaceState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TalEqualizerGUI)
};
