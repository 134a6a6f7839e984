/*
 * Wraps one toggle button that shows and reports a band's detector source. A click flips the
 * toggle and calls `onSourceChosen` with the new state. `showSource` sets the toggle without
 * notifying.
 */
#include "DetectorSourceControl.h"

#include "ButtonLookAndFeel.h"
#include "ControlNames.h"

DetectorSourceControl::DetectorSourceControl()
{
    button.setClickingTogglesState (true);
    button.setTooltip ("The detector listens to the side-chain input, another track the host routes in, instead of this track");
    // The click toggles the state first, so the handler reads the new state: on means sidechain.
    // Without a handler the click only changes the button's look.
    button.onClick = [this] {
        if (onSourceChosen != nullptr)
            onSourceChosen (button.getToggleState() ? DetectorSource::sidechain : DetectorSource::thisTrack);
    };
    applyControlNames ({ { button, "Sidechain", "The selected band's detector listens to the side-chain input", "bandDetectorSource" } });
    addAndMakeVisible (button);
}

DetectorSourceControl::~DetectorSourceControl()
{
    // The look-and-feel set through `setButtonLookAndFeel` is detached before the button goes.
    button.setLookAndFeel (nullptr);
}

void DetectorSourceControl::setTextHeight (float height)
{
    button.getProperties().set (ButtonLookAndFeel::textHeightProperty, height);
    // The height is stored as a property that the button look reads when drawing, so a repaint is
    // needed to show it.
    button.repaint();
}

void DetectorSourceControl::showSource (DetectorSource source)
{
    button.setToggleState (source == DetectorSource::sidechain, juce::dontSendNotification);
}

juce::String DetectorSourceControl::warningFor (DetectorSource source, bool sidechainConnected)
{
    // Only a sidechain source with nothing connected yields a warning. Every other case returns an
    // empty string.
    return source == DetectorSource::sidechain && ! sidechainConnected ? "No side-chain connected" : juce::String();
}
