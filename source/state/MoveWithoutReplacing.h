#pragma once

#include <juce_core/juce_core.h>

/** Gives a file a new name in one step that fails if the new name is taken, even when another
    program creates it at the same moment; a rename of a preset must never overwrite one. False if
    the source is missing, the target exists, or the move fails; the files are then as they were.
*/
bool moveFileWithoutReplacing (const juce::File& source, const juce::File& target);
