/*
 * Passes the response design between the processor and the host. handOver pushes the processor's
 * choice out, and valueChanged passes on to onHostChange only the moves that come from the host.
 */
#include "ResponseParameter.h"

ResponseParameter::ResponseParameter()
    : juce::AudioParameterChoice (juce::ParameterID { responseDesign::kKey, versionHint }, responseDesign::kTitle, responseDesign::names(), 0)
{
}

void ResponseParameter::handOver (ResponseDesign design, bool asEdit)
{
    if (getIndex() == (int) design)
        return;

    if (asEdit)
        beginChangeGesture();

    // While this flag is up, valueChanged skips the move, so the processor's own choice never
    // returns to it as a host change.
    handingOver.store (true);
    setValueNotifyingHost (convertTo0to1 ((float) design));
    handingOver.store (false);

    if (asEdit)
        endChangeGesture();
}

void ResponseParameter::valueChanged (int newIndex)
{
    if (! handingOver.load() && onHostChange != nullptr)
        onHostChange (responseDesign::fromIndex (newIndex));
}
