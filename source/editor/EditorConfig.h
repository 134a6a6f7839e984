#pragma once

#include <juce_core/juce_core.h>

/** Product identity and window geometry, filled by the editor and copied to the menu bar and its
    settings store.
*/
struct EditorConfig
{
    juce::String productName { "Tal Equalizer" };
    juce::String version { JucePlugin_VersionString };
    juce::String companyFolderName { "WrenfieldAudio" };

    float defaultHeightFraction = 0.67f;
    float aspectRatio = 1.6f;
    float menuBarHeightFraction = 0.09f;
    float minimumWidth = 500.0f;
    float maximumWidth = 1840.0f;

    /** Room left below the top of the usable area for a host's title bar and window frame, which
        sit outside the editor: a window sized to the whole height would run off the screen.
    */
    float hostFrameHeight = 40.0f;
};
