/*
 * Each call creates a timer that owns itself and outlives the caller; when it fires it closes the
 * box if still modal, then deletes itself.
 */
#include "SuccessMessageCloser.h"

void SuccessMessageCloser::start (juce::Component& messageBox, int milliseconds)
{
    (new SuccessMessageCloser (messageBox))->startTimer (milliseconds);
}

void SuccessMessageCloser::timerCallback()
{
    stopTimer();

    if (box != nullptr && box->isCurrentlyModal (false))
        box->exitModalState (0);

    delete this;
}
