#include "ListenRequest.h"

ListenRequest::ListenRequest (Send sendToProcessor, Heard heardByProcessor)
    : send (std::move (sendToProcessor)), heard (std::move (heardByProcessor))
{
}

void ListenRequest::setLatched (bool shouldListen, int selectedBand)
{
    latched = shouldListen && selectedBand >= 0 && send (selectedBand);

    if (! latched && heldBand < 0)
        send (-1);
}

void ListenRequest::selectionChanged (int selectedBand)
{
    if (! latched || heldBand >= 0)
        return;

    // Ended by the processor since the last poll (its band deleted, say): it stays ended, rather
    // than moving on to whichever band the panel selects next.
    if (heard() < 0)
    {
        latched = false;
        return;
    }

    if (selectedBand < 0 || ! send (selectedBand))
        setLatched (false, -1);
}

void ListenRequest::hold (int band, int selectedBand)
{
    heldBand = band;

    if (band >= 0)
        send (band);
    else if (latched)
        setLatched (true, selectedBand);
    else
        send (-1);
}

int ListenRequest::followProcessor (int processorBand, int selectedBand)
{
    // While held, the processor plays the held band, whatever the latch says.
    if (heldBand >= 0)
        return -1;

    latched = processorBand >= 0;
    return latched && processorBand != selectedBand ? processorBand : -1;
}
