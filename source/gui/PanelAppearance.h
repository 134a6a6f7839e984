#pragma once

#include "PanelPalette.h"

/** What the panel's look-and-feels and regions read while they draw: their sizes are fractions of
    the panel's width W, and most of their colours come in a pair chosen by the "power" parameter.
    The panel provides it, so nothing that draws needs the panel or the processor.
*/
class PanelAppearance
{
public:
    virtual ~PanelAppearance() = default;

    virtual float getPanelWidth() const = 0;
    virtual bool isPowerOn() const = 0;
    virtual const PanelPalette& getPalette() const = 0;
};
