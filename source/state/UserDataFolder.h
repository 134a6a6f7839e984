#pragma once

#include <juce_core/juce_core.h>

/** The platform's per-user roaming application-data folder (not created), or an empty File if the
    platform cannot name one.
*/
juce::File getRoamingApplicationDataFolder();
