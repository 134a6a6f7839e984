#pragma once

#include "DetectorSourceControl.h"
#include "Knob.h"
#include "KnobTable.h"
#include "PanelAppearance.h"
#include "PanelLayout.h"
#include "PlacementSlopeBoxes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <optional>

struct PanelLookAndFeels;

/** The band panel below the graph: the type grid, the selected band's mode pair and the seven
    knobs, over the section boxes it draws ("Type", "Mode", "Primary EQ", "Dynamic"), or the "No
    Band Selected" box. It edits nothing itself: it shows the band it is given and reports what the
    user changed, and the panel decides what that does to the band.
*/
class BandEditor : public juce::Component
{
public:
    BandEditor (const PanelAppearance&, PanelLookAndFeels&);
    ~BandEditor() override;

    //==============================================================================
    /** Writes a band into the knobs and type buttons without reporting it back as an edit. */
    void showBand (const BandSettings&);

    /** The knobs' values and the type of the first type button that is on (Bell when none is);
        the other fields keep their defaults.
    */
    BandSettings readControls() const;

    /** While the mouse holds a knob, the panel's refresh leaves the knobs alone. */
    bool isAnyKnobHeld() const;

    /** What the editor shows besides the band's values. */
    struct State
    {
        PanelLayoutMode mode = PanelLayoutMode::noBand;
        float dynamicReveal = 0.0f;
        bool powerOn = true;
        juce::String typeTitle { "Type" };

        /** Shown instead of typeTitle where that does not fit its row: the type name alone. */
        juce::String shortTypeTitle { "Type" };

        /** The listen button is lit: the selected band is heard alone. */
        bool listening = false;

        /** The selected band is switched off, its settings kept. */
        bool bypassed = false;

        /** The selected band's slot, whose colour the type title takes; -1 with none. */
        int slot = -1;

        /** The processor has a stereo pair in and out, so the band's placement can be chosen. */
        bool placementApplies = true;
        /** What the selected band's detector listens to, and whether a side-chain comes in. */
        DetectorSource detectorSource = DetectorSource::thisTrack;
        bool sidechainConnected = false;
    };

    /** Sets which controls show and take input, the mode pair, the fade of the dynamic knobs and
        the texts of the sections.
    */
    void refresh (const State&);

    /** Takes its bounds (the band area) and its controls' from the panel's layout. Controls the
        layout leaves out keep their place in the panel.
    */
    void setLayout (const PanelLayout&);

    //==============================================================================
    /** A knob moved or a type button was clicked: `readControls` holds the new values. */
    std::function<void()> onControlsChanged;

    /** The band's "Static" or "Dynamic" button was clicked on; clicking the lit one reports nothing. */
    std::function<void (BandMode)> onModeChosen;

    /** A knob drag began or ended; one drag is one edit. */
    std::function<void()> onKnobDragStarted;
    std::function<void()> onKnobDragEnded;

    /** The listen button was turned on (listen to the selected band alone) or off. */
    std::function<void (bool shouldListen)> onListenToggled;

    /** The band's on/off button was clicked: the band is to be switched off (bypassed) or on. */
    std::function<void (bool shouldBypass)> onBypassToggled;

    /** Another placement or slope was chosen in its box. */
    std::function<void (BandPlacement)> onPlacementChosen;
    std::function<void (PassSlope)> onSlopeChosen;
    /** The detector source switch was clicked: the band's detector is to listen to this. */
    std::function<void (DetectorSource)> onDetectorSourceChosen;

    /** The type title as drawn: the whole title where its row has room, the short one otherwise. */
    juce::String getDrawnTypeTitle() const;

    /** The dynamic column's title as drawn: "Dynamic", or the side-chain warning. */
    juce::String getDynamicTitle() const;

    //==============================================================================
    void paint (juce::Graphics&) override;

private:
    void setUpKnobs (juce::LookAndFeel&);
    void setUpButtons (juce::LookAndFeel& buttonLook, juce::LookAndFeel& typeLook);
    void setUpListenButton (juce::LookAndFeel& listenLook);
    void setUpBypassButton (juce::LookAndFeel& switchLook);
    void setUpPlacementAndSlope();
    void setFocusOrder();
    void reportControlsChanged();
    void placeKnob (juce::Slider&, const KnobPlacement&);

    void drawBandSections (juce::Graphics&) const;
    void drawEmptyState (juce::Graphics&) const;
    void drawSectionPanel (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title, bool mayElide = true,
                           std::optional<juce::Colour> titleColour = {}) const;
    juce::Rectangle<float> sectionTitleArea (juce::Rectangle<float> section) const;
    juce::Rectangle<float> detectorSourceArea() const;
    juce::Font sectionTitleFont() const;
    void drawModeSelectorFrame (juce::Graphics&, juce::Rectangle<float> area, const PowerPair& fill) const;
    void drawKnobCaption (juce::Graphics&, juce::Rectangle<float> captionArea, const juce::String& text) const;

    const PanelAppearance& appearance;
    std::array<juce::ToggleButton, kNumBandTypes> typeButtons; // indexed by band type
    juce::TextButton bandStaticButton { "Static" }, bandDynamicButton { "Dynamic" };
    juce::ToggleButton listenButton;
    juce::ToggleButton bypassButton;  // lit while the band is on, as the power button
    std::array<Knob, numKnobs> knobs; // indexed by KnobId
    PlacementSlopeBoxes placementAndSlope;
    DetectorSourceControl detectorSource;

    State state;
    PanelLayout layout;
    bool showingBand = false;
    int knobDragsInProgress = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BandEditor)
};
