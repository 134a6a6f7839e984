#pragma once

#include "BuildPaths.h"

#include <juce_core/juce_core.h>

/** The bundle and the host tool of this build, for the tests that run them as a user would. */
namespace BuiltArtefacts
{
    inline juce::File bundle()
    {
        // The build knows the folder of the bundle's binary; the bundle is the .vst3 folder around it.
        juce::File folder (TALEQ_VST3_BINARY_DIR);

        while (folder != folder.getParentDirectory() && ! folder.hasFileExtension ("vst3"))
            folder = folder.getParentDirectory();

        return folder;
    }

    inline juce::File hostTool() { return juce::File (TALEQ_HOST_TOOL); }
} // namespace BuiltArtefacts
