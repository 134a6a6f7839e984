/*
 * Reads what a bundle's VST3 factory declares without creating any instance. The module is loaded
 * from the bundle's binary, its factory info read, and each class read by index, preferring the
 * extended PClassInfo2 through IPluginFactory2 and falling back to the basic PClassInfo. If no
 * factory is obtained, only error is filled.
 */
#include "Vst3Factory.h"

#include "Vst3Module.h"

namespace
{
    // The SDK's fixed-size char arrays need no terminator when full; strnlen bounds the read to
    // the array, and the text is copied into a juce::String.
    juce::String text (const char* chars, size_t size)
    {
        return juce::String::fromUTF8 (chars, (int) strnlen (chars, size));
    }

    Vst3FactoryInfo::ClassInfo readClass (Steinberg::IPluginFactory& factory, Steinberg::IPluginFactory2* factory2, Steinberg::int32 index)
    {
        Vst3FactoryInfo::ClassInfo classInfo;
        Steinberg::PClassInfo2 info2;
        Steinberg::PClassInfo basic;

        // When neither query succeeds the class comes back with empty strings and cardinality 0,
        // still taking its place in the list.
        if (factory2 != nullptr && factory2->getClassInfo2 (index, &info2) == Steinberg::kResultOk)
        {
            classInfo.category = text (info2.category, sizeof (info2.category));
            classInfo.name = text (info2.name, sizeof (info2.name));
            classInfo.subCategories = text (info2.subCategories, sizeof (info2.subCategories));
            classInfo.vendor = text (info2.vendor, sizeof (info2.vendor));
            classInfo.version = text (info2.version, sizeof (info2.version));
            classInfo.sdkVersion = text (info2.sdkVersion, sizeof (info2.sdkVersion));
            classInfo.cardinality = info2.cardinality;
            classInfo.classFlags = info2.classFlags;
        }
        else if (factory.getClassInfo (index, &basic) == Steinberg::kResultOk)
        {
            classInfo.category = text (basic.category, sizeof (basic.category));
            classInfo.name = text (basic.name, sizeof (basic.name));
            classInfo.cardinality = basic.cardinality;
        }

        return classInfo;
    }
} // namespace

Vst3FactoryInfo readVst3Factory (const juce::File& bundle)
{
    Vst3FactoryInfo info;
    // The module stays loaded until return; every field is copied into juce::String first, so info
    // outlives it.
    const Vst3Module module (Vst3Module::getBinary (bundle));
    auto* factory = module.getFactory();

    if (factory == nullptr)
    {
        info.error = module.getError();
        return info;
    }

    Steinberg::PFactoryInfo factoryInfo;

    if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
    {
        info.vendor = text (factoryInfo.vendor, sizeof (factoryInfo.vendor));
        info.url = text (factoryInfo.url, sizeof (factoryInfo.url));
        info.email = text (factoryInfo.email, sizeof (factoryInfo.email));
        info.flags = factoryInfo.flags;
    }

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // queryInterface leaves factory2 null when the interface is absent, and adds a reference when
    // present, which the release below gives back.
    factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2);

    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
        info.classes.push_back (readClass (*factory, factory2, i));

    if (factory2 != nullptr)
        factory2->release();

    return info;
}
