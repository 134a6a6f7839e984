#pragma once

#include <juce_core/juce_core.h>

// The SDK's base interface, for the product's own VST3 extensions; its headers are not written
// for this project's warning level.
JUCE_BEGIN_IGNORE_WARNINGS_MSVC (4100)
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wsign-conversion", "-Wzero-as-null-pointer-constant", "-Wextra-semi", "-Wpedantic",
                                     "-Wunused-parameter", "-Wnon-virtual-dtor", "-Wdeprecated", "-Wconversion")
#include <pluginterfaces/base/funknown.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
JUCE_END_IGNORE_WARNINGS_MSVC
