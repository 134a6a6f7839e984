#pragma once

#include "BandTypeButtonLookAndFeel.h"
#include "ButtonLookAndFeel.h"
#include "DefaultModeButtonLookAndFeel.h"
#include "DropdownLookAndFeel.h"
#include "ListenButtonLookAndFeel.h"
#include "PowerButtonLookAndFeel.h"
#include "RotaryLookAndFeel.h"

/** The panel's seven look-and-feels, made together from what they read. The panel owns them and
    outlives every component that uses them.
*/
struct PanelLookAndFeels
{
    explicit PanelLookAndFeels (const PanelAppearance& appearance)
        : rotary (appearance), button (appearance), defaultModeButton (appearance), bandTypeButton (appearance), powerButton (appearance), dropdown (appearance), listenButton (appearance)
    {
    }

    RotaryLookAndFeel rotary;
    ButtonLookAndFeel button;
    DefaultModeButtonLookAndFeel defaultModeButton;
    BandTypeButtonLookAndFeel bandTypeButton;
    PowerButtonLookAndFeel powerButton;
    DropdownLookAndFeel dropdown;
    ListenButtonLookAndFeel listenButton;

    JUCE_DECLARE_NON_COPYABLE (PanelLookAndFeels)
};
