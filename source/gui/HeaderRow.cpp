#include "HeaderRow.h"
#include "ReadableText.h"

#include "ControlNames.h"
#include "PanelLookAndFeels.h"

HeaderRow::HeaderRow (const PanelAppearance& a, PanelLookAndFeels& lookAndFeels)
    : appearance (a)
{
    setInterceptsMouseClicks (false, true);

    powerButton.setLookAndFeel (&lookAndFeels.powerButton);
    powerButton.setClickingTogglesState (true);

    for (auto* button : { &addBandButton, &deleteBandButton })
        button->setLookAndFeel (&lookAndFeels.button);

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

    for (auto* child : std::initializer_list<juce::Component*> { &powerButton, &addBandButton, &deleteBandButton,
                                                                 &defaultModeCaption, &defaultStaticButton, &defaultDynamicButton })
        addAndMakeVisible (*child);

    addBandButton.onClick = [this] {
        if (onAddBand != nullptr)
            onAddBand();
    };

    deleteBandButton.onClick = [this] {
        if (onDeleteBand != nullptr)
            onDeleteBand();
    };

    const auto reportChoice = [this] (juce::Button& button, BandMode mode) {
        button.onClick = [this, &button, mode] {
            if (button.getToggleState() && onDefaultModeChosen != nullptr)
                onDefaultModeChosen (mode);
        };
    };

    reportChoice (defaultStaticButton, BandMode::Static);
    reportChoice (defaultDynamicButton, BandMode::Dynamic);

    applyControlNames ({ { powerButton, "Power", "Switches the equalizer on or off", "power" },
                         { addBandButton, "Add Band", "Adds a band where the graph has room", "addBand" },
                         { deleteBandButton, "Delete Band", "Deletes the selected band", "deleteBand" },
                         { defaultStaticButton, "New Bands Static", "New bands start static", "defaultStatic" },
                         { defaultDynamicButton, "New Bands Dynamic", "New bands start dynamic", "defaultDynamic" },
                         { defaultModeCaption, "New bands", "", "defaultModeCaption" } });

    for (auto* button : std::initializer_list<juce::Button*> { &powerButton, &addBandButton, &deleteBandButton })
        button->setTooltip (button->getDescription());
}

HeaderRow::~HeaderRow()
{
    for (auto* button : std::initializer_list<juce::Button*> { &powerButton, &addBandButton, &deleteBandButton,
                                                               &defaultStaticButton, &defaultDynamicButton })
        button->setLookAndFeel (nullptr);
}

void HeaderRow::refresh (const State& state)
{
    defaultModeCaption.setColour (juce::Label::textColourId, appearance.getPalette().titleText (state.powerOn));

    addBandButton.setEnabled (state.canAddBand);
    deleteBandButton.setEnabled (state.bandSelected);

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
    };

    juce::Rectangle<int> row;

    for (const auto& place : places)
        row = row.getUnion (place.second);

    setBounds (row);

    for (const auto& [child, bounds] : places)
        child->setBounds (bounds - row.getPosition());

    defaultModeCaption.setFont (ReadableText::font (0.0115f * appearance.getPanelWidth()));
}
