/*
 * Builds the band panel's controls once in the constructor and wires each one to a public
 * callback. The controls are the knobs from the knob table, the mode pair, the type radio grid,
 * the listen and on/off switches, the placement and slope boxes and the detector source switch.
 * showBand writes a band into the controls while showingBand is set, so the change handlers stay
 * silent, and readControls reads the values back after onControlsChanged. refresh decides from
 * State what shows, takes input and fades, and setLayout moves every control to where the panel's
 * layout puts it. The destructor takes back the look-and-feels set here on the knobs and buttons.
 */
#include "BandEditor.h"

#include "BandTypeButtonLookAndFeel.h"
#include "ButtonLookAndFeel.h"
#include "ControlNames.h"
#include "PanelLookAndFeels.h"
#include "RotaryLookAndFeel.h"

#include <algorithm>
#include <vector>

namespace
{
    // Every type button shares this radio group id, so turning one on turns the others in the same
    // parent off.
    constexpr int typeButtonRadioGroup = 4201;
    // The fade below which the dynamic column counts as hidden; the painting code uses the same
    // value, so the drawn column and its controls appear and vanish together.
    constexpr float revealVisible = 0.001f;

    // What a screen reader adds to each type button's name, indexed by band type.
    constexpr std::array<const char*, kNumBandTypes> typeButtonDescriptions {
        "Bell: boosts or cuts around the frequency",
        "Low Shelf: boosts or cuts below the frequency",
        "High Shelf: boosts or cuts above the frequency",
        "High-pass: removes what lies below the frequency",
        "Low-pass: removes what lies above the frequency",
        "Notch: removes a narrow band around the frequency",
    };
} // namespace

BandEditor::BandEditor (const PanelAppearance& a, PanelLookAndFeels& lookAndFeels)
    : appearance (a), placementAndSlope (*this, lookAndFeels.dropdown)
{
    // The editor itself takes no clicks, so clicks on its empty parts reach what lies beneath it,
    // while its child controls still get theirs.
    setInterceptsMouseClicks (false, true);
    setUpKnobs (lookAndFeels.rotary);
    setUpButtons (lookAndFeels.button, lookAndFeels.bandTypeButton);
    setUpListenButton (lookAndFeels.listenButton);
    setUpBypassButton (lookAndFeels.powerButton);
    setUpPlacementAndSlope();

    detectorSource.setButtonLookAndFeel (&lookAndFeels.button);
    // Unlike the placement and slope choices, this forward is not held back while showBand runs.
    detectorSource.onSourceChosen = [this] (DetectorSource source) {
        if (onDetectorSourceChosen != nullptr)
            onDetectorSourceChosen (source);
    };
    addAndMakeVisible (detectorSource);

    // Runs last because it lists every control set up above, including the placement and slope
    // boxes' inner boxes.
    setFocusOrder();
}

// The look-and-feels belong to the caller's PanelLookAndFeels; each knob and button given one here
// drops its pointer before it goes.
BandEditor::~BandEditor()
{
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);

    for (auto& button : typeButtons)
        button.setLookAndFeel (nullptr);

    bandStaticButton.setLookAndFeel (nullptr);
    bandDynamicButton.setLookAndFeel (nullptr);
    listenButton.setLookAndFeel (nullptr);
    bypassButton.setLookAndFeel (nullptr);
}

void BandEditor::setUpKnobs (juce::LookAndFeel& rotaryLook)
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        // Knob i takes its spec from kKnobs[i], so knobs and kKnobs share the KnobId order;
        // showBand and readControls rely on the same pairing.
        const auto& spec = *kKnobs[i];

        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setRotaryParameters (kKnobStartAngle, kKnobEndAngle, true);
        // Keeps the current text box size; placeKnob later sets the size from the layout.
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, knob.getTextBoxWidth(), knob.getTextBoxHeight());
        knob.setLookAndFeel (&rotaryLook);
        knob.setColour (juce::Slider::textBoxOutlineColourId, appearance.getPalette().knobValueBox);
        knob.setColour (juce::Slider::textBoxBackgroundColourId, appearance.getPalette().knobValueBox);
        knob.setColour (juce::Slider::textBoxTextColourId, appearance.getPalette().knobValueText.on);

        knob.textFromValueFunction = spec.valueToText;

        // Without a textToValue function the slider keeps its own parsing of typed text.
        if (spec.textToValue != nullptr)
            knob.valueFromTextFunction = spec.textToValue;

        // A whole drag, or one typed value, is one edit.
        knob.onDragStart = [this] {
            // Counts drags rather than holding a flag, so isAnyKnobHeld stays true from start to
            // end of each drag.
            ++knobDragsInProgress;

            if (onKnobDragStarted != nullptr)
                onKnobDragStarted();
        };
        knob.onDragEnd = [this] {
            // The end is reported before the count drops, so isAnyKnobHeld still says true while
            // onKnobDragEnded runs; jmax keeps the count at zero if an end arrives without a
            // start.
            if (onKnobDragEnded != nullptr)
                onKnobDragEnded();

            knobDragsInProgress = juce::jmax (0, knobDragsInProgress - 1);
        };

        // Must come before the skew, because the skew from a midpoint is worked out against the
        // range already set.
        knob.setRange (spec.limit.minimum, spec.limit.maximum, spec.step);

        // A midpoint of zero or less leaves the knob's travel linear.
        if (spec.skewMidPoint > 0.0f)
            knob.setSkewFactorFromMidPoint ((double) spec.skewMidPoint);

        knob.setDefaultValue ((double) spec.getDefault());

        // Every value change goes through reportControlsChanged, which drops it while showBand is
        // writing the band.
        knob.onValueChange = [this] { reportControlsChanged(); };
        addAndMakeVisible (knob);

        knob.setTitle (spec.name);
        knob.setComponentID (spec.name);
    }
}

void BandEditor::setUpButtons (juce::LookAndFeel& buttonLook, juce::LookAndFeel& typeLook)
{
    // Both mode buttons toggle on click; refresh then sets which one is lit from the layout mode.
    for (auto* button : { &bandStaticButton, &bandDynamicButton })
    {
        button->setLookAndFeel (&buttonLook);
        button->setClickingTogglesState (true);
        addAndMakeVisible (*button);
    }

    // Only a click that leaves its button on is reported: clicking the lit one turns it off and
    // reports nothing, and it stays off until refresh sets the pair again.
    const auto reportChoice = [this] (juce::Button& button, BandMode mode) {
        button.onClick = [this, &button, mode] {
            if (button.getToggleState() && onModeChosen != nullptr)
                onModeChosen (mode);
        };
    };

    reportChoice (bandStaticButton, BandMode::Static);
    reportChoice (bandDynamicButton, BandMode::Dynamic);

    applyControlNames ({ { bandStaticButton, "Static", "The selected band keeps its gain", "bandStatic" },
                         { bandDynamicButton, "Dynamic", "The selected band moves its gain with the level", "bandDynamic" } });

    for (const auto type : kBandTypes)
    {
        // Indexed by the type's value, the same index setLayout uses for layout.typeButtons.
        auto& button = typeButtons[(size_t) type];
        // The buttons carry no text: the type look-and-feel draws each from the type stored by
        // setButtonType, and the tooltip and title give the name.
        button.setButtonText ({});
        button.setTooltip (getBandTypeName (type));
        BandTypeButtonLookAndFeel::setButtonType (button, type);
        button.setClickingTogglesState (true);
        button.setRadioGroupId (typeButtonRadioGroup);
        button.setLookAndFeel (&typeLook);
        button.onClick = [this, &button, type] {
            // The radio group also sends a click to the button it turns off; only the new type is an edit.
            if (! button.getToggleState())
                return;

            // Relights the whole grid from each button's stored type without notifying, so exactly
            // the clicked type is on when readControls looks for the first lit button.
            for (auto& other : typeButtons)
                other.setToggleState (BandTypeButtonLookAndFeel::getButtonType (other) == type, juce::dontSendNotification);

            reportControlsChanged();
        };
        addAndMakeVisible (button);

        button.setTitle (getBandTypeName (type));
        button.setDescription (typeButtonDescriptions[(size_t) type]);
        button.setComponentID (getBandTypeName (type));
    }
}

void BandEditor::setUpListenButton (juce::LookAndFeel& listenLook)
{
    // The listen look-and-feel draws the button, so it has no text.
    listenButton.setButtonText ({});
    listenButton.setLookAndFeel (&listenLook);
    listenButton.setClickingTogglesState (true);
    listenButton.setTooltip ("Listen to this band alone");
    // Reports the state the click left, so on means listen to this band alone.
    listenButton.onClick = [this] {
        if (onListenToggled != nullptr)
            onListenToggled (listenButton.getToggleState());
    };
    applyControlNames ({ { listenButton, "Listen", "Hear only the part of the sound the selected band works on", "listenBand" } });
    addAndMakeVisible (listenButton);
}

void BandEditor::setUpBypassButton (juce::LookAndFeel& switchLook)
{
    bypassButton.setButtonText ({});
    bypassButton.setLookAndFeel (&switchLook);
    bypassButton.setClickingTogglesState (true);
    bypassButton.setTooltip ("Switch this band on or off; it keeps its settings");
    // The button is lit while the band is on, so the request is the inverse of its state: a click
    // that lights it asks for the band not to be bypassed.
    bypassButton.onClick = [this] {
        if (onBypassToggled != nullptr)
            onBypassToggled (! bypassButton.getToggleState());
    };
    applyControlNames ({ { bypassButton, "Band On", "Switches the selected band on or off without deleting it", "bandBypass" } });
    addAndMakeVisible (bypassButton);
}

void BandEditor::setUpPlacementAndSlope()
{
    // Choices made while showingBand is set are dropped, the same rule reportControlsChanged keeps
    // for knobs and type buttons.
    placementAndSlope.onPlacementChosen = [this] (BandPlacement placement) {
        if (! showingBand && onPlacementChosen != nullptr)
            onPlacementChosen (placement);
    };
    placementAndSlope.onSlopeChosen = [this] (PassSlope slope) {
        if (! showingBand && onSlopeChosen != nullptr)
            onSlopeChosen (slope);
    };
}

void BandEditor::setFocusOrder()
{
    // The keys walk the panel as it reads: the type grid row by row, the mode pair, placement and
    // slope, the primary knobs, the dynamic column's source switch and knobs, then listen and the
    // band's switch.
    std::vector<juce::Component*> order;

    // Row by row, which is not the kBandTypes order the buttons are indexed by.
    for (auto type : { BandType::Bell, BandType::Notch, BandType::LowShelf, BandType::HighShelf, BandType::HighPass, BandType::LowPass })
        order.push_back (&typeButtons[(size_t) type]);

    for (auto* component : std::initializer_list<juce::Component*> { &bandStaticButton, &bandDynamicButton, &placementAndSlope.getPlacementBox(), &placementAndSlope.getSlopeBox() })
        order.push_back (component);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // The source switch takes its focus place just before the threshold knob.
        if (i == (size_t) thresholdKnob)
            order.push_back (&detectorSource);

        order.push_back (&knobs[i]);
    }

    order.push_back (&listenButton);
    order.push_back (&bypassButton);

    // Orders start at 1 because JUCE reads 0 as having no explicit focus order.
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->setExplicitFocusOrder ((int) i + 1);
}

//==============================================================================
void BandEditor::showBand (const BandSettings& band)
{
    // The setter restores the flag's former value on return, so everything written below,
    // placement and slope included, is kept from being reported as an edit.
    const juce::ScopedValueSetter<bool> showing (showingBand, true);

    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setValue (kKnobs[i]->get (band), juce::dontSendNotification);

    const auto type = sanitiseBandType (band.type);

    // Set without notifying, so no click handler runs; only buttons whose stored type equals the
    // band's type light up.
    for (auto& button : typeButtons)
        button.setToggleState (BandTypeButtonLookAndFeel::getButtonType (button) == type, juce::dontSendNotification);

    placementAndSlope.showBand (band);
}

BandSettings BandEditor::readControls() const
{
    BandSettings band;

    // Each knob writes its value through its spec's setter into a default band, the reverse of
    // showBand.
    for (size_t i = 0; i < knobs.size(); ++i)
        kKnobs[i]->set (band, (float) knobs[i].getValue());

    const auto firstOn = std::find_if (typeButtons.begin(), typeButtons.end(),
                                       [] (const juce::ToggleButton& b) { return b.getToggleState(); });
    band.type = firstOn != typeButtons.end() ? BandTypeButtonLookAndFeel::getButtonType (*firstOn) : BandType::Bell;
    return band;
}

void BandEditor::reportControlsChanged()
{
    if (! showingBand && onControlsChanged != nullptr)
        onControlsChanged();
}

bool BandEditor::isAnyKnobHeld() const
{
    // The count covers the span between onDragStart and onDragEnd; the mouse test also covers a
    // knob that is pressed outside that span.
    if (knobDragsInProgress > 0)
        return true;

    return std::any_of (knobs.begin(), knobs.end(), [] (const juce::Slider& knob) { return knob.isMouseButtonDown(); });
}

//==============================================================================
void BandEditor::refresh (const State& newState)
{
    // Worked out before state is replaced, so the panel is repainted only when the dynamic
    // column's warning title changes.
    const auto warningChanged = DetectorSourceControl::warningFor (newState.detectorSource, newState.sidechainConnected)
                             != DetectorSourceControl::warningFor (state.detectorSource, state.sidechainConnected);
    state = newState;

    if (warningChanged)
        repaint();

    const auto m = state.mode;
    const auto selected = m != PanelLayoutMode::noBand;

    for (auto& button : typeButtons)
    {
        button.setVisible (selected);
        button.setEnabled (selected);
    }

    bandStaticButton.setVisible (selected);
    bandStaticButton.setEnabled (selected);
    // Static is lit on any selected band that is not dynamic, pass filters included; on a pass
    // filter the Dynamic button is shown but disabled and unlit.
    bandStaticButton.setToggleState (selected && m != PanelLayoutMode::dynamicBand, juce::dontSendNotification);

    const auto dynamicAllowed = selected && m != PanelLayoutMode::passFilter;
    bandDynamicButton.setVisible (selected);
    bandDynamicButton.setEnabled (dynamicAllowed);
    bandDynamicButton.setToggleState (m == PanelLayoutMode::dynamicBand, juce::dontSendNotification);

    listenButton.setVisible (selected);
    // Listen takes input only while the power is on, but its light still follows state.listening.
    listenButton.setEnabled (selected && state.powerOn);
    listenButton.setToggleState (selected && state.listening, juce::dontSendNotification);

    bypassButton.setVisible (selected);
    bypassButton.setEnabled (selected);
    // Lit means the band is on, so a bypassed band shows it unlit.
    bypassButton.setToggleState (selected && ! state.bypassed, juce::dontSendNotification);

    placementAndSlope.refresh (selected, m == PanelLayoutMode::passFilter, state.placementApplies, appearance.getPalette().titleText (state.powerOn));

    for (auto id : { frequencyKnob, qKnob })
    {
        knobs[id].setVisible (selected);
        knobs[id].setEnabled (selected);
    }

    // Gain shows only on static and dynamic bands: a pass filter or no band hides it.
    const auto hasGain = m == PanelLayoutMode::staticBand || m == PanelLayoutMode::dynamicBand;
    knobs[gainKnob].setVisible (hasGain);
    knobs[gainKnob].setEnabled (hasGain);

    for (auto id : { thresholdKnob, rangeKnob, attackKnob, releaseKnob })
    {
        // The dynamic knobs stay visible while their fade is above revealVisible, but take input
        // only on a dynamic band. For example, a reveal of 0.5 on a static band shows them
        // half-opaque and disabled.
        knobs[id].setVisible (m == PanelLayoutMode::dynamicBand || state.dynamicReveal > revealVisible);
        knobs[id].setEnabled (m == PanelLayoutMode::dynamicBand);
        knobs[id].setAlpha (state.dynamicReveal);
    }

    // The source belongs with the dynamic knobs: shown and faded with them, usable on a dynamic band.
    detectorSource.setVisible (m == PanelLayoutMode::dynamicBand || state.dynamicReveal > revealVisible);
    detectorSource.setEnabled (m == PanelLayoutMode::dynamicBand);
    detectorSource.setAlpha (state.dynamicReveal);
    detectorSource.showSource (state.detectorSource);

    for (auto& knob : knobs)
    {
        // The value text's colour and editability follow the power state.
        knob.setColour (juce::Slider::textBoxTextColourId, appearance.getPalette().knobValueText (state.powerOn));
        knob.setTextBoxIsEditable (state.powerOn);
    }
}

void BandEditor::setLayout (const PanelLayout& newLayout)
{
    // Taken before setBounds moves the editor, so the move can be measured below.
    const auto previousPosition = getPosition();
    layout = newLayout;
    setBounds (layout.bandArea.getSmallestIntegerContainer());

    // Controls the layout leaves out keep their place in the panel, wherever the band area moved.
    if (const auto shift = previousPosition - getPosition(); ! shift.isOrigin())
        for (auto* child : getChildren())
            child->setTopLeftPosition (child->getPosition() + shift);

    // Layout rectangles are in panel coordinates, so subtracting the editor's position turns them
    // into child coordinates.
    const auto origin = getPosition();

    // Without a type column, the mode pair, switches, boxes and type grid are not placed and keep
    // their shifted positions.
    if (! layout.typeColumn.isEmpty())
    {
        // The mode pair reads at the size of the placement and slope boxes below it.
        for (auto* button : { &bandStaticButton, &bandDynamicButton })
            button->getProperties().set (ButtonLookAndFeel::textHeightProperty, choiceBoxTextHeight (appearance.getPanelWidth()));

        bandStaticButton.setBounds (layout.bandStaticButton - origin);
        bandDynamicButton.setBounds (layout.bandDynamicButton - origin);
        listenButton.setBounds (layout.listenButton - origin);
        bypassButton.setBounds (layout.bypassButton - origin);
        placementAndSlope.setBounds (layout.placementBox - origin, layout.slopeBox - origin);

        for (size_t type = 0; type < typeButtons.size(); ++type)
            typeButtons[type].setBounds (layout.typeButtons[type] - origin);
    }

    // A knob with no placement in this layout stays where the shift left it.
    for (size_t i = 0; i < knobs.size(); ++i)
        if (layout.knobs[i].has_value())
            placeKnob (knobs[i], *layout.knobs[i]);

    if (! layout.dynamicColumn.isEmpty())
    {
        // The source switch shares the dynamic column's title row: its area is the right part of
        // the row the painted title gives up.
        detectorSource.setTextHeight (sectionTitleFont().getHeight());
        detectorSource.setBounds (detectorSourceArea().toNearestInt() - origin);
    }
}

void BandEditor::placeKnob (juce::Slider& knob, const KnobPlacement& placement)
{
    // Set before the bounds, so the look-and-feel finds the font height when the knob is next laid
    // out and drawn.
    knob.getProperties().set (RotaryLookAndFeel::textBoxFontHeightProperty, placement.textBoxFontHeight);
    knob.setBounds (placement.bounds - getPosition());

    // The text box is rebuilt only when its size changes; the read-only flag is the inverse of the
    // current editability, so the setting made by refresh is kept.
    if (knob.getTextBoxWidth() != placement.textBoxWidth || knob.getTextBoxHeight() != placement.textBoxHeight)
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, ! knob.isTextBoxEditable(), placement.textBoxWidth, placement.textBoxHeight);
}
