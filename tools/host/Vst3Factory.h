#pragma once

#include <juce_core/juce_core.h>

/** What a host reads from the bundle's VST3 factory before it creates any instance. */
struct Vst3FactoryInfo
{
    struct ClassInfo
    {
        juce::String category, name, subCategories, vendor, version, sdkVersion;
        int cardinality = 0;
        juce::uint32 classFlags = 0;
    };

    juce::String vendor, url, email;
    int flags = 0;
    std::vector<ClassInfo> classes;
    juce::String error;
};

/** JUCE 8's VST3 client adds a third, "Plugin Compatibility Class" to the factory; the JUCE 7
    client that builds the bundle here registers the audio module and the controller only. */
constexpr size_t kExpectedFactoryClasses = JUCE_MAJOR_VERSION >= 8 ? 3 : 2;

Vst3FactoryInfo readVst3Factory (const juce::File& bundle);
