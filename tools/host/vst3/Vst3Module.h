#pragma once

#include <juce_core/juce_core.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow", "-Wzero-as-null-pointer-constant")
#include <pluginterfaces/base/ipluginbase.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

/** A VST3 module binary loaded as a host loads it: opened, entered through this platform's entry
    point, with its factory at hand; released and left through the exit point when destroyed.
    No framework hosting in between, so what the module exports is what a host gets.
*/
class Vst3Module
{
public:
    /** The module binary inside a bundle folder, for this platform: Contents/x86_64-win/NAME.vst3
        or Contents/x86_64-linux/NAME.so. */
    static juce::File getBinary (const juce::File& bundle);

    /** A bundle folder, or the module binary itself. */
    explicit Vst3Module (const juce::File& bundleOrBinary);
    ~Vst3Module();

    bool isLoaded() const noexcept { return factory != nullptr; }
    const juce::String& getError() const noexcept { return error; }
    Steinberg::IPluginFactory* getFactory() const noexcept { return factory; }

    /** The class ID of the first class in this category ("Audio Module Class"); false if none. */
    bool findClass (const char* category, Steinberg::TUID classId) const;

private:
    juce::DynamicLibrary library;
    Steinberg::IPluginFactory* factory = nullptr;
    bool entered = false;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE (Vst3Module)
};
