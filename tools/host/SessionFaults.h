#pragma once

/** What the commands that play the bundle while its editor opens count as faults. */
struct SessionFaults
{
    long blocksNotFinite = 0, editorsMissing = 0;

    /** Prints a FAIL line for each kind of fault found; true when there is none. */
    bool report() const;
};
