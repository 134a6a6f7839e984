#include "TalEqualizerGUI.h"

#include "BandTypeButtonLookAndFeel.h"
#include "ButtonLookAndFeel.h"
#include "DefaultModeButtonLookAndFeel.h"
#include "DropdownLookAndFeel.h"
#include "GraphComponent.h"
#include "PowerButtonLookAndFeel.h"
#include "RotaryLookAndFeel.h"
#include "plugin/PluginProcessor.h"

#include <algorithm>

namespace
{
    constexpr int typeButtonRadioGroup = 4201;
    constexpr int refreshIntervalMs = 33;
    constexpr float revealStep = 0.22f;
    constexpr float revealSnap = 0.0025f;
    constexpr float revealVisible = 0.001f;
    constexpr float dimmedAlpha = 0.55f;

    BandType typeOfButton (const juce::Button& button)
    {
        return BandTypeButtonLookAndFeel::getButtonType (button);
    }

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

//==============================================================================
TalEqualizerGUI::TalEqualizerGUI (TalEqualizerAudioProcessor& p)
    : processor (p), graph (std::make_unique<GraphComponent> (*this)), rotaryLookAndFeel (std::make_unique<RotaryLookAndFeel> (*this)), buttonLookAndFeel (std::make_unique<ButtonLookAndFeel> (*this)), defaultModeButtonLookAndFeel (std::make_unique<DefaultModeButtonLookAndFeel> (*this)), bandTypeButtonLookAndFeel (std::make_unique<BandTypeButtonLookAndFeel> (*this)), powerButtonLookAndFeel (std::make_unique<PowerButtonLookAndFeel> (*this)), dropdownLookAndFeel (std::make_unique<DropdownLookAndFeel> (*this))
{
    setWantsKeyboardFocus (true);

    setUpKnobs();
    setUpButtons();

    addAndMakeVisible (brandBadge);
    brandBadge.setAlpha (0.8f);

    // Says what the default-mode pair is for, so it is not taken for the selected band's mode.
    defaultModeCaption.setJustificationType (juce::Justification::centredRight);
    defaultModeCaption.setBorderSize ({});
    defaultModeCaption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (defaultModeCaption);

    addAndMakeVisible (*graph);
    graph->toBack();

    powerButton.setClickingTogglesState (true);
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.getParameters(), "power", powerButton);

    setUpAccessibility();

    int firstActive = -1;

    for (int i = 0; i < kNumBandSlots && firstActive < 0; ++i)
        if (processor.isBandActive (i))
            firstActive = i;

    if (firstActive >= 0)
    {
        selectBand (firstActive);
    }
    else
    {
        refreshControlsFromBand();
        refreshButtonsAndVisibility();
    }

    startTimer (refreshIntervalMs);
}

TalEqualizerGUI::~TalEqualizerGUI()
{
    stopTimer();
    powerAttachment.reset();

    // No child may still point at a look-and-feel once those are destroyed.
    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);

    for (auto& button : typeButtons)
        button.setLookAndFeel (nullptr);

    for (auto* button : std::initializer_list<juce::Button*> { &powerButton, &addBandButton, &deleteBandButton,
                                                               &defaultStaticButton, &defaultDynamicButton,
                                                               &bandStaticButton, &bandDynamicButton })
        button->setLookAndFeel (nullptr);

    removeAllChildren();
    graph.reset();
}

void TalEqualizerGUI::setUpKnobs()
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        const auto& spec = kKnobs[i];

        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setRotaryParameters (kKnobStartAngle, kKnobEndAngle, true);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, knob.getTextBoxWidth(), knob.getTextBoxHeight());
        knob.setLookAndFeel (rotaryLookAndFeel.get());
        knob.setColour (juce::Slider::textBoxOutlineColourId, palette.knobValueBox);
        knob.setColour (juce::Slider::textBoxBackgroundColourId, palette.knobValueBox);
        knob.setColour (juce::Slider::textBoxTextColourId, palette.knobValueText.on);

        knob.textFromValueFunction = spec.valueToText;

        if (spec.textToValue != nullptr)
            knob.valueFromTextFunction = spec.textToValue;

        // A whole drag, or one typed value, is one undo step.
        knob.onDragStart = [this] {
            ++knobDragsInProgress;
            processor.openUndoGesture ("Edit Band");
        };
        knob.onDragEnd = [this] {
            processor.closeUndoGesture();
            knobDragsInProgress = juce::jmax (0, knobDragsInProgress - 1);
        };

        knob.setRange (spec.limit.minimum, spec.limit.maximum, spec.step);

        if (spec.skewMidPoint > 0.0)
            knob.setSkewFactorFromMidPoint (spec.skewMidPoint);

        knob.onValueChange = [this] { applyControlsToBand(); };
        addAndMakeVisible (knob);
    }
}

void TalEqualizerGUI::setUpButtons()
{
    powerButton.setLookAndFeel (powerButtonLookAndFeel.get());

    for (auto* button : { &addBandButton, &deleteBandButton, &bandStaticButton, &bandDynamicButton })
        button->setLookAndFeel (buttonLookAndFeel.get());

    for (auto* button : { &defaultStaticButton, &defaultDynamicButton })
        button->setLookAndFeel (defaultModeButtonLookAndFeel.get());

    for (auto* button : std::initializer_list<juce::Button*> { &powerButton, &addBandButton, &deleteBandButton,
                                                               &defaultStaticButton, &defaultDynamicButton,
                                                               &bandStaticButton, &bandDynamicButton })
        addAndMakeVisible (*button);

    for (const auto type : kBandTypes)
    {
        auto& button = typeButtons[(size_t) type];
        button.setButtonText ({});
        button.setTooltip (getBandTypeName (type));
        BandTypeButtonLookAndFeel::setButtonType (button, type);
        button.setClickingTogglesState (true);
        button.setRadioGroupId (typeButtonRadioGroup);
        button.setLookAndFeel (bandTypeButtonLookAndFeel.get());
        button.onClick = [this, type] {
            for (auto& other : typeButtons)
                other.setToggleState (typeOfButton (other) == type, juce::dontSendNotification);

            applyControlsToBand();
        };
        addAndMakeVisible (button);
    }

    for (auto* button : { &defaultStaticButton, &defaultDynamicButton, &bandStaticButton, &bandDynamicButton })
        button->setClickingTogglesState (true);

    addBandButton.onClick = [this] {
        const auto mapping = graph->getMapping();
        const auto index = addBandAt ({ mapping.frequencyToX (1000.0f), mapping.gainToY (0.0f) }, BandType::Bell);

        if (index >= 0)
            selectBand (index);
    };

    deleteBandButton.onClick = [this] {
        if (selectedBand >= 0)
            deleteBandAndReselect (selectedBand);
    };

    const auto defaultModeHandler = [this] (juce::Button& button, BandMode mode) {
        return [this, &button, mode] {
            if (! button.getToggleState())
                return;

            processor.openUndoGesture ("Default New Band Mode");
            setDefaultMode (mode);
            processor.closeUndoGesture();
        };
    };
    defaultStaticButton.onClick = defaultModeHandler (defaultStaticButton, BandMode::Static);
    defaultDynamicButton.onClick = defaultModeHandler (defaultDynamicButton, BandMode::Dynamic);

    bandStaticButton.onClick = [this] {
        if (bandStaticButton.getToggleState())
            setBandMode (BandMode::Static);
    };
    bandDynamicButton.onClick = [this] {
        if (bandDynamicButton.getToggleState())
            setBandMode (BandMode::Dynamic);
    };
}

void TalEqualizerGUI::setUpAccessibility()
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setTitle (kKnobs[i].title);
        knobs[i].setComponentID (kKnobs[i].title);
    }

    for (size_t type = 0; type < typeButtons.size(); ++type)
    {
        typeButtons[type].setTitle (kBandTypeNames[type]);
        typeButtons[type].setDescription (typeButtonDescriptions[type]);
        typeButtons[type].setComponentID (kBandTypeNames[type]);
    }

    struct Naming
    {
        juce::Component& component;
        const char* title;
        const char* description;
        const char* id;
    };

    for (const auto& naming : { Naming { powerButton, "Power", "Switches the equalizer on or off", "power" },
                                Naming { addBandButton, "Add Band", "Adds a band at 1 kHz", "addBand" },
                                Naming { deleteBandButton, "Delete Band", "Deletes the selected band", "deleteBand" },
                                Naming { defaultStaticButton, "New Bands Static", "New bands start static", "defaultStatic" },
                                Naming { defaultDynamicButton, "New Bands Dynamic", "New bands start dynamic", "defaultDynamic" },
                                Naming { bandStaticButton, "Static", "The selected band keeps its gain", "bandStatic" },
                                Naming { bandDynamicButton, "Dynamic", "The selected band moves its gain with the level", "bandDynamic" },
                                Naming { brandBadge, BrandLogoNameOver::makerName, "", "brandBadge" },
                                Naming { defaultModeCaption, "New bands", "", "defaultModeCaption" } })
    {
        naming.component.setTitle (naming.title);
        naming.component.setDescription (naming.description);
        naming.component.setComponentID (naming.id);
    }

    defaultStaticButton.setTooltip ("Mode given to new bands");
    defaultDynamicButton.setTooltip ("Mode given to new bands");
}

//==============================================================================
bool TalEqualizerGUI::isPowerOn() const
{
    return processor.isPowerOn();
}

bool TalEqualizerGUI::isSelectionValid() const
{
    return selectedBand >= 0 && selectedBand < kNumBandSlots && processor.isBandActive (selectedBand);
}

bool TalEqualizerGUI::isAnyKnobHeld() const
{
    if (knobDragsInProgress > 0)
        return true;

    return std::any_of (knobs.begin(), knobs.end(), [] (const juce::Slider& knob) { return knob.isMouseButtonDown(); });
}

void TalEqualizerGUI::selectBand (int index)
{
    selectedBand = (index >= 0 && index < kNumBandSlots && processor.isBandActive (index)) ? index : -1;
    refreshControlsFromBand();
    refreshButtonsAndVisibility();
    repaint();
}

void TalEqualizerGUI::refreshControlsFromBand()
{
    const juce::ScopedValueSetter<bool> updating (updatingControls, true);
    const auto band = isSelectionValid() ? processor.getBand (selectedBand).settings : kDefaultBand;

    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i].setValue (band.*(kKnobs[i].field), juce::dontSendNotification);

    const auto type = sanitiseBandType (band.type);

    for (auto& button : typeButtons)
        button.setToggleState (typeOfButton (button) == type, juce::dontSendNotification);
}

void TalEqualizerGUI::applyControlsToBand()
{
    if (updatingControls || ! isSelectionValid())
        return;

    BandSettings record;
    record.active = true;
    record.mode = processor.getBand (selectedBand).settings.mode;

    for (size_t i = 0; i < knobs.size(); ++i)
        record.*(kKnobs[i].field) = (float) knobs[i].getValue();

    const auto firstOn = std::find_if (typeButtons.begin(), typeButtons.end(),
                                       [] (const juce::ToggleButton& b) { return b.getToggleState(); });
    record.type = firstOn != typeButtons.end() ? typeOfButton (*firstOn) : BandType::Bell;

    if (isPassFilterType (record.type))
    {
        record.mode = BandMode::Static;
        record.gain = 0.0f;
    }

    processor.editBand (selectedBand, record);

    refreshControlsFromBand();
    refreshButtonsAndVisibility();
    graph->repaint();
}

PanelLayoutMode TalEqualizerGUI::panelLayoutMode() const
{
    if (! isSelectionValid())
        return PanelLayoutMode::noBand;

    const auto band = processor.getBand (selectedBand).settings;

    if (isPassFilterType (band.type))
        return PanelLayoutMode::passFilter;

    return band.mode == BandMode::Dynamic ? PanelLayoutMode::dynamicBand : PanelLayoutMode::staticBand;
}

juce::String TalEqualizerGUI::typeSectionTitle() const
{
    if (! isSelectionValid())
        return "Type";

    return juce::String ("Type: ") + getBandTypeName (processor.getBand (selectedBand).settings.type);
}

void TalEqualizerGUI::refreshButtonsAndVisibility()
{
    const auto selected = isSelectionValid();
    const auto m = panelLayoutMode();
    const auto power = isPowerOn();
    const auto defaultDynamic = processor.isDefaultModeDynamic();

    brandBadge.setAlpha (power ? 0.8f : 0.4f);
    defaultModeCaption.setColour (juce::Label::textColourId, palette.titleText (power));

    addBandButton.setEnabled (processor.getNumActiveBands() < kNumBandSlots);
    deleteBandButton.setEnabled (selected);
    deleteBandButton.setAlpha (selected ? 1.0f : dimmedAlpha);

    defaultStaticButton.setToggleState (! defaultDynamic, juce::dontSendNotification);
    defaultDynamicButton.setToggleState (defaultDynamic, juce::dontSendNotification);

    for (auto& button : typeButtons)
    {
        button.setVisible (selected);
        button.setEnabled (selected);
    }

    bandStaticButton.setVisible (selected);
    bandStaticButton.setEnabled (selected);
    bandStaticButton.setToggleState (selected && m != PanelLayoutMode::dynamicBand, juce::dontSendNotification);

    const auto dynamicAllowed = selected && m != PanelLayoutMode::passFilter;
    bandDynamicButton.setVisible (selected);
    bandDynamicButton.setEnabled (dynamicAllowed);
    bandDynamicButton.setToggleState (m == PanelLayoutMode::dynamicBand, juce::dontSendNotification);
    bandDynamicButton.setAlpha (dynamicAllowed ? 1.0f : dimmedAlpha);

    for (auto id : { frequencyKnob, qKnob })
    {
        knobs[id].setVisible (selected);
        knobs[id].setEnabled (selected);
    }

    const auto hasGain = m == PanelLayoutMode::staticBand || m == PanelLayoutMode::dynamicBand;
    knobs[gainKnob].setVisible (hasGain);
    knobs[gainKnob].setEnabled (hasGain);

    for (auto id : { thresholdKnob, rangeKnob, attackKnob, releaseKnob })
    {
        knobs[id].setVisible (m == PanelLayoutMode::dynamicBand || dynamicReveal > revealVisible);
        knobs[id].setEnabled (m == PanelLayoutMode::dynamicBand);
        knobs[id].setAlpha (dynamicReveal);
    }

    for (auto& knob : knobs)
    {
        knob.setColour (juce::Slider::textBoxTextColourId, palette.knobValueText (power));
        knob.setTextBoxIsEditable (power);
    }

    if (m != lastLayoutMode)
    {
        lastLayoutMode = m;

        if (getWidth() > 0 && getHeight() > 0)
            resized();
    }
}

//==============================================================================
int TalEqualizerGUI::addBandAt (juce::Point<float> graphPosition, BandType type)
{
    const auto mapping = graph->getMapping();

    BandSettings record;
    record.active = true;
    record.frequency = mapping.xToFrequency (graphPosition.x);
    record.gain = mapping.yToGain (graphPosition.y);
    record.q = 1.0f;
    record.type = type;
    record.mode = processor.isDefaultModeDynamic() ? BandMode::Dynamic : BandMode::Static;

    if (isPassFilterType (type))
    {
        record.mode = BandMode::Static;
        record.gain = 0.0f;
    }

    return processor.addBandWithUndo (record);
}

void TalEqualizerGUI::deleteBandAndReselect (int index)
{
    if (! processor.deleteBand (index))
        return;

    auto next = selectedBand;

    if (index == selectedBand || ! isSelectionValid())
    {
        // The nearest band takes over; at equal distance the lower one wins.
        next = -1;

        for (int d = 1; d < kNumBandSlots && next < 0; ++d)
        {
            if (processor.isBandActive (index - d))
                next = index - d;
            else if (processor.isBandActive (index + d))
                next = index + d;
        }

        for (int i = 0; i < kNumBandSlots && next < 0; ++i)
            if (processor.isBandActive (i))
                next = i;
    }

    selectBand (next);
}

void TalEqualizerGUI::setBandMode (BandMode mode)
{
    if (! isSelectionValid())
        return;

    auto band = processor.getBand (selectedBand).settings;

    if (isPassFilterType (band.type))
        return;

    band.mode = mode;
    processor.editBand (selectedBand, band);
    selectBand (selectedBand);
}

void TalEqualizerGUI::setDefaultMode (BandMode mode)
{
    if (auto* parameter = processor.getParameters().getParameter ("defaultMode"))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (mode == BandMode::Dynamic ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }

    refreshButtonsAndVisibility();
}

//==============================================================================
bool TalEqualizerGUI::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code != juce::KeyPress::deleteKey && code != juce::KeyPress::backspaceKey)
        return false;

    const auto mods = key.getModifiers();

    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    // Consumed even with nothing selected, so the host does not act on it instead.
    if (selectedBand >= 0)
        deleteBandAndReselect (selectedBand);

    return true;
}

void TalEqualizerGUI::timerCallback()
{
    refreshFromProcessor();
}

void TalEqualizerGUI::refreshFromProcessor()
{
    if (selectedBand >= 0 && ! isSelectionValid())
        selectedBand = -1;

    const auto target = panelLayoutMode() == PanelLayoutMode::dynamicBand ? 1.0f : 0.0f;

    if (std::abs (target - dynamicReveal) > revealVisible)
    {
        dynamicReveal += (target - dynamicReveal) * revealStep;

        if (std::abs (dynamicReveal - target) < revealSnap)
            dynamicReveal = target;

        if (getWidth() > 0 && getHeight() > 0)
            resized();
    }

    if (! isAnyKnobHeld())
        refreshControlsFromBand();

    refreshButtonsAndVisibility();

    const SurfaceState surface { isPowerOn(), panelLayoutMode(), dynamicReveal, typeSectionTitle() };

    if (! (surface == lastSurfaceState))
    {
        // Power changes the look of every control, so everything is drawn again.
        lastSurfaceState = surface;
        repaint();
    }

    graph->refresh();
}

void TalEqualizerGUI::setDynamicReveal (float reveal)
{
    dynamicReveal = juce::jlimit (0.0f, 1.0f, reveal);
    refreshButtonsAndVisibility();
    resized();
    repaint();
}

//==============================================================================
void TalEqualizerGUI::resized()
{
    layout = computePanelLayout ((float) getWidth(), (float) getHeight(), panelLayoutMode(), dynamicReveal);

    graph->setBounds (layout.graph);
    powerButton.setBounds (layout.powerButton);
    addBandButton.setBounds (layout.addBandButton);
    deleteBandButton.setBounds (layout.deleteBandButton);
    brandBadge.setBounds (layout.brandBadge);
    defaultModeCaption.setBounds (layout.defaultModeCaption);
    defaultModeCaption.setFont (juce::Font (0.0115f * (float) getWidth()));
    defaultStaticButton.setBounds (layout.defaultStaticButton);
    defaultDynamicButton.setBounds (layout.defaultDynamicButton);

    if (! layout.typeColumn.isEmpty())
    {
        bandStaticButton.setBounds (layout.bandStaticButton);
        bandDynamicButton.setBounds (layout.bandDynamicButton);

        for (size_t type = 0; type < typeButtons.size(); ++type)
            typeButtons[type].setBounds (layout.typeButtons[type]);
    }

    for (size_t i = 0; i < knobs.size(); ++i)
        if (layout.knobs[i].has_value())
            placeKnob (knobs[i], *layout.knobs[i]);
}

void TalEqualizerGUI::placeKnob (juce::Slider& knob, const KnobPlacement& placement)
{
    knob.getProperties().set (RotaryLookAndFeel::textBoxFontHeightProperty, placement.textBoxFontHeight);
    knob.setBounds (placement.bounds);

    if (knob.getTextBoxWidth() != placement.textBoxWidth || knob.getTextBoxHeight() != placement.textBoxHeight)
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, ! knob.isTextBoxEditable(), placement.textBoxWidth, placement.textBoxHeight);
}
