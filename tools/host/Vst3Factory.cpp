#include "Vst3Factory.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow")
#include <pluginterfaces/base/ipluginbase.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
#if JUCE_WINDOWS
    using EntryProc = bool (PLUGIN_API*)();
    constexpr const char* entryName = "InitDll";
    constexpr const char* exitName = "ExitDll";
    constexpr const char* architectureFolder = "x86_64-win";
    constexpr const char* binaryExtension = ".vst3";
#else
    using EntryProc = bool (PLUGIN_API*) (void*);
    constexpr const char* entryName = "ModuleEntry";
    constexpr const char* exitName = "ModuleExit";
    constexpr const char* architectureFolder = "x86_64-linux";
    constexpr const char* binaryExtension = ".so";
#endif

    using ExitProc = bool (PLUGIN_API*)();
    using FactoryProc = Steinberg::IPluginFactory*(PLUGIN_API*) ();

    juce::String text (const char* chars, size_t size)
    {
        return juce::String::fromUTF8 (chars, (int) strnlen (chars, size));
    }
} // namespace

juce::File getVst3ModuleBinary (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents").getChildFile (architectureFolder).getChildFile (bundle.getFileNameWithoutExtension() + binaryExtension);
}

Vst3FactoryInfo readVst3Factory (const juce::File& bundle)
{
    Vst3FactoryInfo info;
    const auto binary = getVst3ModuleBinary (bundle);

    juce::DynamicLibrary library;

    if (! library.open (binary.getFullPathName()))
    {
        info.error = "cannot open " + binary.getFullPathName();
        return info;
    }

    auto* entry = (EntryProc) library.getFunction (entryName);
    auto* exit = (ExitProc) library.getFunction (exitName);
    auto* getFactory = (FactoryProc) library.getFunction ("GetPluginFactory");

    if (entry == nullptr || exit == nullptr || getFactory == nullptr)
    {
        info.error = "the binary lacks the VST3 entry points";
        return info;
    }

#if JUCE_WINDOWS
    const auto entered = entry();
#else
    const auto entered = entry (library.getNativeHandle());
#endif

    if (! entered)
    {
        info.error = juce::String (entryName) + " failed";
        return info;
    }

    if (auto* factory = getFactory())
    {
        Steinberg::PFactoryInfo factoryInfo;

        if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
        {
            info.vendor = text (factoryInfo.vendor, sizeof (factoryInfo.vendor));
            info.url = text (factoryInfo.url, sizeof (factoryInfo.url));
            info.email = text (factoryInfo.email, sizeof (factoryInfo.email));
            info.flags = factoryInfo.flags;
        }

        Steinberg::IPluginFactory2* factory2 = nullptr;
        factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2);

        for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
        {
            Vst3FactoryInfo::ClassInfo classInfo;
            Steinberg::PClassInfo2 info2;

            if (factory2 != nullptr && factory2->getClassInfo2 (i, &info2) == Steinberg::kResultOk)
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
            else
            {
                Steinberg::PClassInfo basic;

                if (factory->getClassInfo (i, &basic) == Steinberg::kResultOk)
                {
                    classInfo.category = text (basic.category, sizeof (basic.category));
                    classInfo.name = text (basic.name, sizeof (basic.name));
                    classInfo.cardinality = basic.cardinality;
                }
            }

            info.classes.push_back (classInfo);
        }

        if (factory2 != nullptr)
            factory2->release();

        factory->release();
    }
    else
    {
        info.error = "GetPluginFactory returned nothing";
    }

    exit();
    return info;
}
