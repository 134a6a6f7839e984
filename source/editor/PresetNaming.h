#pragma once

#include <juce_core/juce_core.h>

/** How the preset dialogs choose and compare names. A name is taken when a listed preset has it
    (ignoring case) or when saving under it would write the file of a listed preset: "Bass/Sub"
    is taken by "BassSub".
*/
namespace PresetNaming
{
    inline const juce::String defaultBase { "MyPreset" };

    bool isTaken (const juce::StringArray& listedNames, const juce::String& name);

    /** Whether a typed name stands for the listed preset itself: the same name but for letter case,
        or a name that is saved under that preset's file.
    */
    bool isSamePreset (const juce::String& listedName, const juce::String& typedName);

    /** The trimmed base (or "MyPreset") if free, else the base followed by the first free number
        from 1 to 9999, else the base followed by "_New".
    */
    juce::String makeUniqueName (const juce::StringArray& listedNames, const juce::String& base);

    /** A free name to park a preset under while another takes its place: the name followed by
        "__backup", then by "__backup1", "__backup2" and so on.
    */
    juce::String makeBackupName (const juce::StringArray& listedNames, const juce::String& name);
} // namespace PresetNaming
