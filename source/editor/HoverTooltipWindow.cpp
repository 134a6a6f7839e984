/*
 * Gives a component's tooltip on hover alone, but none while a mouse button is down or a modal
 * component blocks it.
 */
#include "HoverTooltipWindow.h"

juce::String HoverTooltipWindow::getTipFor (juce::Component& component)
{
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return {};

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        if (! component.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}
