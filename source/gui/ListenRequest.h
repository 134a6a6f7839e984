#pragma once

#include <functional>

/** What the editor asks the processor to listen to. The listen button latches listening on the
    selected band and moves it with the selection; an Alt-press on a node listens to that band
    while the mouse is held, then hands back to the latch. The processor may refuse a band, or end
    listening by itself (band deleted, power off, a whole state applied), so the latch follows what
    it reports rather than what was asked.
*/
class ListenRequest
{
public:
    /** Asks the processor to listen to a band, or to none with -1; false when it refuses. */
    using Send = std::function<bool (int band)>;

    /** The band the processor listens to now, or -1. */
    using Heard = std::function<int()>;

    ListenRequest (Send, Heard);

    /** The listen button turned on or off while `selectedBand` (-1 for none) was selected. */
    void setLatched (bool shouldListen, int selectedBand);

    /** The selection moved: a latched listen moves with it, or ends where nothing can be heard. */
    void selectionChanged (int selectedBand);

    /** An Alt-press on a node began (its band) or ended (-1). */
    void hold (int band, int selectedBand);

    /** Brings the latch in line with the band the processor listens to now. Returns the band the
        panel must select to show it (a host asked for one the panel does not show), or -1.
    */
    int followProcessor (int processorBand, int selectedBand);

    bool isLatched() const noexcept { return latched; }
    int getHeldBand() const noexcept { return heldBand; }

private:
    Send send;
    Heard heard;
    bool latched = false;
    int heldBand = -1;
};
