/*
 * Builds the header row's buttons, captions and two knobs once, then keeps them up to date in two
 * separate passes. `refresh` sets colours, enabled state and the lit default-mode button from a
 * `State` snapshot. `setLayout` places the row and its children from the panel's `PanelLayout`,
 * and sizes the fonts and knob text boxes. Clicks on the add, delete and default-mode buttons
 * leave the row only through the `std::function` members, each checked for null first. The
 * look-and-feels belong to the passed `PanelLookAndFeels`, so the destructor detaches the buttons
 * and knobs that use them.
 */
#include "HeaderRow.h"
#include "ReadableText.h"

#include "ControlNames.h"
#include "KnobTable.h"
#include "PanelLookAndFeels.h"

HeaderRow::HeaderRow (const PanelAppearance& a, PanelLookAndFeels& lookAndFeels)
    : appearance (a)
{
    // The row itself takes no clicks but its children do, so a click on a gap between buttons
    // reaches whatever lies beneath the row.
    setInterceptsMouseClicks (false, true);

    powerButton.setLookAndFeel (&lookAndFeels.powerButton);
    powerButton.setClickingTogglesState (true);

    for (auto* button : { &addBandButton, &deleteBandButton })
        button->setLookAndFeel (&lookAndFeels.button);

    // Both buttons toggle when clicked, and each one's handler reports only when its click left it
    // lit.
    for (auto* button : { &defaultStaticButton, &defaultDynamicButton })
    {
        button->setLookAndFeel (&lookAndFeels.defaultModeButton);
        button->setClickingTogglesState (true);
        button->setTooltip ("Mode given to new bands");
    }

    // Says what the default-mode pair is for, so it is not taken for the selected band's mode.
    defaultModeCaption.setJustificationType (juce::Justification::centredRight);
    defaultModeCaption.setBorderSize ({});
    defaultModeCaption.setInterceptsMouseClicks (false, false);

    for (auto* caption : { &outputCaption, &mixCaption })
    {
        caption->setJustificationType (juce::Justification::centredLeft);
        caption->setBorderSize ({ 0, 1, 0, 0 });
        caption->setInterceptsMouseClicks (false, false);
    }

    for (auto* knob : { &outputKnob, &mixKnob })
    {
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setRotaryParameters (kKnobStartAngle, kKnobEndAngle, true);
        knob->setLookAndFeel (&lookAndFeels.rotary);
        // A starting text box only; `setLayout` replaces it with the size the layout gives.
        knob->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 20);
        knob->setColour (juce::Slider::textBoxOutlineColourId, appearance.getPalette().knobValueBox);
        knob->setColour (juce::Slider::textBoxBackgroundColourId, appearance.getPalette().knobValueBox);
    }

    // Captions are added after the knobs, so where they overlap a caption sits above a knob; it
    // still takes no clicks.
    for (auto* child : std::initializer_list<juce::Component*> { &powerButton, &addBandButton, &deleteBandButton,
                                                                 &defaultModeCaption, &defaultStaticButton, &defaultDynamicButton,
                                                                 &outputKnob, &mixKnob, &outputCaption, &mixCaption })
        addAndMakeVisible (*child);

    addBandButton.onClick = [this] {
        if (onAddBand != nullptr)
            onAddBand();
    };

    deleteBandButton.onClick = [this] {
        if (onDeleteBand != nullptr)
            onDeleteBand();
    };

    // Clicking the lit button toggles it off, so `getToggleState` is false and nothing is
    // reported; the next `refresh` lights it again from `defaultMode`. The captured `&button` is a
    // member, so it lives as long as the row and its handler.
    const auto reportChoice = [this] (juce::Button& button, BandMode mode) {
        button.onClick = [this, &button, mode] {
            if (button.getToggleState() && onDefaultModeChosen != nullptr)
                onDefaultModeChosen (mode);
        };
    };

    reportChoice (defaultStaticButton, BandMode::Static);
    reportChoice (defaultDynamicButton, BandMode::Dynamic);

    // Each entry names a control, gives it a description and a key; the tooltips below read the
    // descriptions, so they must come after this call.
    applyControlNames ({ { powerButton, "Power", "Switches the equalizer on or off", "power" },
                         { addBandButton, "Add Band", "Adds a band where the graph has room", "addBand" },
                         { deleteBandButton, "Delete Band", "Deletes the selected band", "deleteBand" },
                         { defaultStaticButton, "New Bands Static", "New bands start static", "defaultStatic" },
                         { defaultDynamicButton, "New Bands Dynamic", "New bands start dynamic", "defaultDynamic" },
                         { defaultModeCaption, "New bands", "", "defaultModeCaption" },
                         { outputKnob, "Output", "The level of the whole output", "output" },
                         { mixKnob, "Mix", "How much of the equalized sound is mixed with the dry sound", "mix" } });

    for (auto* knob : { &outputKnob, &mixKnob })
        knob->setTooltip (knob->getDescription());

    for (auto* button : std::initializer_list<juce::Button*> { &powerButton, &addBandButton, &deleteBandButton })
        button->setTooltip (button->getDescription());
}

// Detaches every button and knob given a look-and-feel in the constructor, so none still points at
// one held by the panel's `PanelLookAndFeels`; the captions never got one.
HeaderRow::~HeaderRow()
{
    for (auto* button : std::initializer_list<juce::Button*> { &powerButton, &addBandButton, &deleteBandButton,
                                                               &defaultStaticButton, &defaultDynamicButton })
        button->setLookAndFeel (nullptr);

    outputKnob.setLookAndFeel (nullptr);
    mixKnob.setLookAndFeel (nullptr);
}

// Meant to run whenever the processor's state changes; it only sets colours, enabled flags and
// toggle states, and lays nothing out.
void HeaderRow::refresh (const State& state)
{
    defaultModeCaption.setColour (juce::Label::textColourId, appearance.getPalette().titleText (state.powerOn));

    addBandButton.setEnabled (state.canAddBand);
    deleteBandButton.setEnabled (state.bandSelected);

    for (auto* caption : { &outputCaption, &mixCaption })
        caption->setColour (juce::Label::textColourId, appearance.getPalette().titleText (state.powerOn));

    for (auto* knob : { &outputKnob, &mixKnob })
        knob->setColour (juce::Slider::textBoxTextColourId, appearance.getPalette().knobValueText (state.powerOn));

    // `dontSendNotification` keeps these calls from running the handlers, so showing the
    // processor's mode is never reported back as a choice. With Static or Dynamic, exactly one
    // button is lit.
    defaultStaticButton.setToggleState (state.defaultMode == BandMode::Static, juce::dontSendNotification);
    defaultDynamicButton.setToggleState (state.defaultMode == BandMode::Dynamic, juce::dontSendNotification);
}

void HeaderRow::setLayout (const PanelLayout& layout)
{
    const std::pair<juce::Component*, juce::Rectangle<int>> places[] {
        { &powerButton, layout.powerButton },
        { &addBandButton, layout.addBandButton },
        { &deleteBandButton, layout.deleteBandButton },
        { &defaultModeCaption, layout.defaultModeCaption },
        { &defaultStaticButton, layout.defaultStaticButton },
        { &defaultDynamicButton, layout.defaultDynamicButton },
        { &outputKnob, layout.outputKnob.bounds },
        { &mixKnob, layout.mixKnob.bounds },
        { &outputCaption, layout.outputCaption },
        { &mixCaption, layout.mixCaption },
    };

    // The union of an empty rectangle with another is that other, so `row` ends as the smallest
    // box holding every child. For example, power at (10, 5, 30×20) and mix at (400, 4, 60×24)
    // give a row from (10, 4) to (460, 28).
    juce::Rectangle<int> row;

    for (const auto& place : places)
        row = row.getUnion (place.second);

    setBounds (row);

    // The layout is in the panel's coordinates, so each child moves by the row's origin; in the
    // example above, that is by (−10, −4).
    for (const auto& [child, bounds] : places)
        child->setBounds (bounds - row.getPosition());

    // The caption's font follows the panel's width: a 1000-pixel panel gives 11.5.
    defaultModeCaption.setFont (ReadableText::font (0.0115f * appearance.getPanelWidth()));

    for (const auto& [knob, placement] : { std::pair<Knob*, const KnobPlacement*> { &outputKnob, &layout.outputKnob }, { &mixKnob, &layout.mixKnob } })
    {
        // Stored on the knob for the rotary look-and-feel to read when it draws the value box.
        knob->getProperties().set (RotaryLookAndFeel::textBoxFontHeightProperty, placement->textBoxFontHeight);

        // Restyles the text box only when its size differs from the layout's.
        if (knob->getTextBoxWidth() != placement->textBoxWidth || knob->getTextBoxHeight() != placement->textBoxHeight)
            knob->setTextBoxStyle (juce::Slider::TextBoxRight, false, placement->textBoxWidth, placement->textBoxHeight);
    }

    // Both captions take the Output knob's value-text height, so they match the numbers beside
    // them.
    for (auto* caption : { &outputCaption, &mixCaption })
        caption->setFont (ReadableText::font (layout.outputKnob.textBoxFontHeight));
}
