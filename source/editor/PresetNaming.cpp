/*
 * Gives the preset dialogs their name rules. Typed names are compared with the processor's listed
 * names both as they stand and after PresetStore::sanitiseName, so a name that would save over a
 * listed preset's file counts as taken. The unique-name and backup-name makers try candidates with
 * isTaken until one is free.
 */
#include "PresetNaming.h"

#include "state/PresetStore.h"

namespace PresetNaming
{
    bool isTaken (const juce::StringArray& listedNames, const juce::String& name)
    {
        const auto trimmed = name.trim();
        // Both checks ignore letter case.
        return listedNames.contains (trimmed, true)
            || listedNames.contains (PresetStore::sanitiseName (trimmed), true);
    }

    bool isSamePreset (const juce::String& listedName, const juce::String& typedName)
    {
        const auto typed = typedName.trim();
        // Only the typed side is sanitised; the listed name is taken as it stands, trimmed.
        return typed.equalsIgnoreCase (listedName.trim())
            || PresetStore::sanitiseName (typed).equalsIgnoreCase (listedName.trim());
    }

    juce::String makeUniqueName (const juce::StringArray& listedNames, const juce::String& base)
    {
        auto candidate = base.trim();

        if (candidate.isEmpty())
            candidate = defaultBase;

        if (! isTaken (listedNames, candidate))
            return candidate;

        // Tries "MyPreset1", "MyPreset2" and so on, up to 9999.
        for (int n = 1; n <= 9999; ++n)
            if (! isTaken (listedNames, candidate + juce::String (n)))
                return candidate + juce::String (n);

        return candidate + "_New";
    }

    juce::String makeBackupName (const juce::StringArray& listedNames, const juce::String& name)
    {
        // "Bass" gives "Bass__backup", or "Bass__backup1" when that is taken too.
        const auto base = name + "__backup";
        auto backup = base;

        for (int n = 1; isTaken (listedNames, backup); ++n)
            backup = base + juce::String (n);

        return backup;
    }
} // namespace PresetNaming
