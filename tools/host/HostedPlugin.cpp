/*
 * Loads the bundle through JUCE's VST3 format, changes its bus layouts, restores a state block
 * inside the wrapper JUCE's VST3 hosting reads, and reaches the plug-in's listen and spectrum
 * extensions through its VST3 component. Both extension calls share one helper: it visits the
 * instance's extensions to find the IComponent, queries that component for the extension, and
 * leaves releasing it to the caller. findParameter maps a product parameter ID to a hosted
 * parameter by name, using a separately built processor as the reference table.
 */
#include "HostedPlugin.h"
#include "Vst3Module.h"

#include "plugin/ListenControlInterface.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumControlInterface.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor", "-Wunused-parameter", "-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    /** One of the plug-in's own extensions of its VST3 component, asked for through the
        component's queryInterface as the editor's host would; nullptr when it offers none. The
        caller releases it.
    */
    template <typename Extension>
    Extension* queryComponentExtension (juce::AudioPluginInstance& instance)
    {
        struct ComponentFinder : juce::ExtensionsVisitor
        {
            // Only a VST3-hosted instance calls this back; for any other kind of instance
            // component stays nullptr, and the query below is skipped.
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        };

        ComponentFinder finder;
        instance.getExtensions (finder);
        Extension* extension = nullptr;

        // A successful queryInterface hands over a reference, so each caller must release what it
        // receives.
        if (finder.component == nullptr
            || finder.component->queryInterface (Extension::iid, reinterpret_cast<void**> (&extension)) != Steinberg::kResultOk)
            return nullptr;

        return extension;
    }
} // namespace

namespace HostedPlugin
{
    juce::File getDefaultBundle()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
            .getChildFile (".vst3")
            .getChildFile (juce::String (JucePlugin_Name) + ".vst3");
    }

    Loaded load (const juce::File& bundle, double sampleRate, int blockSize)
    {
        Loaded result;

        if (! bundle.exists())
        {
            result.error = "no VST3 bundle at " + bundle.getFullPathName();
            return result;
        }

        // JUCE 7's VST3 hosting on Windows opens the module binary itself, not the bundle folder.
#if JUCE_WINDOWS
        const auto module = bundle.isDirectory() ? Vst3Module::getBinary (bundle) : bundle;
#else
        const auto module = bundle;
#endif

        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        // A file can yield more than one description; only the first one found is loaded.
        format.findAllTypesForFile (found, module.getFullPathName());

        if (found.isEmpty())
        {
            result.error = "the bundle at " + bundle.getFullPathName() + " holds no loadable VST3 plug-in";
            return result;
        }

        result.description = *found.getFirst();
        // On failure the format may fill in error itself; the check below adds a message only when
        // it left error empty.
        result.instance = format.createInstanceFromDescription (result.description, sampleRate, blockSize, result.error);

        if (result.instance == nullptr && result.error.isEmpty())
            result.error = "the plug-in in " + bundle.getFullPathName() + " could not be instantiated";

        return result;
    }

    bool setChannelCount (juce::AudioPluginInstance& instance, int numChannels)
    {
        const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);
        auto layout = instance.getBusesLayout();

        // Both main buses must exist; if either side is missing, the change is refused without
        // asking the plug-in.
        if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
            return false;

        // Only bus 0 on each side changes, so a side-chain input on bus 1 keeps its layout.
        layout.inputBuses.getReference (0) = set;
        layout.outputBuses.getReference (0) = set;
        return instance.setBusesLayout (layout);
    }

    bool setSidechainChannelCount (juce::AudioPluginInstance& instance, int numChannels)
    {
        auto layout = instance.getBusesLayout();

        // With no second input bus, a request for zero channels succeeds because there is nothing
        // to switch off; any other count fails.
        if (layout.inputBuses.size() < 2)
            return numChannels == 0;

        // A count of 1 or 2 gives the canonical mono or stereo set; zero or a negative count
        // disables the bus.
        layout.inputBuses.getReference (1) = numChannels > 0 ? juce::AudioChannelSet::canonicalChannelSet (numChannels) : juce::AudioChannelSet::disabled();
        return instance.setBusesLayout (layout);
    }

    void setComponentState (juce::AudioPluginInstance& instance, const void* data, size_t size)
    {
        // The block goes base64-encoded into an IComponent child of a VST3PluginState element;
        // copyXmlToBinary then adds the binary header that setStateInformation expects.
        juce::XmlElement wrapper ("VST3PluginState");
        wrapper.createNewChildElement ("IComponent")->addTextElement (juce::MemoryBlock (data, size).toBase64Encoding());

        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (wrapper, block);
        instance.setStateInformation (block.getData(), (int) block.getSize());
    }

    juce::String listenToBand (juce::AudioPluginInstance& instance, int band)
    {
        auto* control = queryComponentExtension<IListenControl> (instance);

        if (control == nullptr)
            return "the plug-in offers no band listen";

        // Any result other than kResultOk counts as a refusal, and the extension is released
        // before the result is used.
        const auto accepted = control->setListenBand ((Steinberg::int32) band) == Steinberg::kResultOk;
        control->release();

        // The message numbers bands from one, so band 0 is reported as band 1.
        return accepted ? juce::String() : "band " + juce::String (band + 1) + " cannot be listened to: it is not active, or power is off";
    }

    juce::String setSpectrumMode (juce::AudioPluginInstance& instance, int mode)
    {
        auto* control = queryComponentExtension<ISpectrumControl> (instance);

        if (control == nullptr)
            return "the plug-in offers no spectrum control";

        const auto accepted = control->setSpectrumMode ((Steinberg::int32) mode) == Steinberg::kResultOk;
        control->release();

        return accepted ? juce::String() : "the plug-in has no spectrum mode " + juce::String (mode);
    }

    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& parameterId)
    {
        // Hosts see parameter names and numeric IDs, not the product's text IDs: map through the
        // product's own parameter table.
        TalEqualizerAudioProcessor reference;
        auto* own = reference.findParameter (parameterId);

        if (own == nullptr)
            return nullptr;

        // Both sides are compared by name, truncated to 128 characters, and the first hosted
        // parameter with a matching name wins.
        const auto name = own->getName (128);

        for (auto* parameter : instance.getParameters())
            if (parameter->getName (128) == name)
                return parameter;

        return nullptr;
    }
} // namespace HostedPlugin
