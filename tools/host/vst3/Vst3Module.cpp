/*
 * Loads a VST3 binary and drives its exported entry, factory and exit functions directly. The
 * constructor moves through each step in order and stops at the first failure, leaving a message
 * in error. The destructor undoes only the steps that succeeded: it releases the factory and then
 * calls the exit point. Class lookup walks the factory's classes by category.
 */
#include "Vst3Module.h"

#include <cstring>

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
} // namespace

juce::File Vst3Module::getBinary (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents").getChildFile (architectureFolder).getChildFile (bundle.getFileNameWithoutExtension() + binaryExtension);
}

Vst3Module::Vst3Module (const juce::File& bundleOrBinary)
{
    // A directory is treated as a bundle, and anything else is opened as the binary itself.
    const auto binary = bundleOrBinary.isDirectory() ? getBinary (bundleOrBinary) : bundleOrBinary;

    if (! library.open (binary.getFullPathName()))
    {
        error = "cannot open " + binary.getFullPathName();
        return;
    }

    auto* entry = (EntryProc) library.getFunction (entryName);
    auto* getFactory = (FactoryProc) library.getFunction ("GetPluginFactory");

    // The exit point is required up front because the destructor calls it without checking it
    // again.
    if (entry == nullptr || library.getFunction (exitName) == nullptr || getFactory == nullptr)
    {
        error = "the binary lacks the VST3 entry points";
        return;
    }

#if JUCE_WINDOWS
    entered = entry();
#else
    // On Linux the entry point takes the library's native handle.
    entered = entry (library.getNativeHandle());
#endif

    if (! entered)
    {
        error = juce::String (entryName) + " failed";
        return;
    }

    factory = getFactory();

    if (factory == nullptr)
        error = "GetPluginFactory returned nothing";
}

Vst3Module::~Vst3Module()
{
    // The factory is released before the module's exit point runs. The library member is destroyed
    // only after this body, so the exit function is still loaded when it is called.
    if (factory != nullptr)
        factory->release();

    if (entered)
        ((ExitProc) library.getFunction (exitName))();
}

bool Vst3Module::findClass (const char* category, Steinberg::TUID classId) const
{
    // A null factory ends the loop at once, so the result is false.
    for (Steinberg::int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo info;

        // Classes whose info cannot be read are skipped, and the first category match wins.
        if (factory->getClassInfo (i, &info) == Steinberg::kResultOk && std::strcmp (info.category, category) == 0)
        {
            std::memcpy (classId, info.cid, sizeof (Steinberg::TUID));
            return true;
        }
    }

    return false;
}
