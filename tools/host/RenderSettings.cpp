#include "RenderSettings.h"

#include "HostedPlugin.h"
#include "plugin/PluginProcessor.h"
#include "state/FactoryPresets.h"

juce::String RenderSettings::useFactoryPreset (const juce::String& name)
{
    // The block is what the product itself saves after loading the preset, so the bundle
    // receives it exactly as a host would restore a project.
    TalEqualizerAudioProcessor reference;

    if (! reference.getFactoryPresetNames().contains (name))
        return "unknown factory preset \"" + name + "\"; the factory presets are: "
             + reference.getFactoryPresetNames().joinIntoString (", ");

    reference.loadFactoryPreset (name);
    state.reset();
    reference.getStateInformation (state);
    stateSource = "factory preset \"" + name + "\"";
    return {};
}

juce::String RenderSettings::usePresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return "no preset file at " + file.getFullPathName();

    juce::XmlDocument document (file);
    const auto xml = document.getDocumentElement();

    if (xml == nullptr)
        return "the preset file " + file.getFullPathName() + " is not readable XML: " + document.getLastParseError();

    state.reset();
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    stateSource = "preset file " + file.getFileName();
    return {};
}

juce::String RenderSettings::addParameter (const juce::String& assignment)
{
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim().toLowerCase();

    TalEqualizerAudioProcessor reference;
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (reference.getParameters().getParameter (id));

    if (! assignment.contains ("=") || parameter == nullptr)
        return "unknown parameter \"" + id + "\"; use one of power, defaultMode, mix, output as --param id=value";

    const auto& range = parameter->getNormalisableRange();
    float value = 0.0f;

    if (text == "on" || text == "true" || text == "dynamic")
        value = 1.0f;
    else if (text == "off" || text == "false" || text == "static")
        value = 0.0f;
    else if (text.containsOnly ("0123456789.-+") && text.containsAnyOf ("0123456789"))
        value = text.getFloatValue();
    else
        return "the value \"" + text + "\" of " + id + " is not a number";

    if (value < range.start || value > range.end)
        return id + " must lie between " + juce::String (range.start) + " and " + juce::String (range.end) + ", not " + text;

    parameters.push_back ({ id, value });
    return {};
}

std::vector<juce::MemoryBlock> RenderSettings::getFactoryPresetStates()
{
    std::vector<juce::MemoryBlock> states;

    for (const auto& preset : FactoryPresets::getPresets())
    {
        RenderSettings settings;

        if (settings.useFactoryPreset (preset.name).isEmpty())
            states.push_back (settings.state);
    }

    return states;
}

void RenderSettings::addOptions (CommandOptions& options)
{
    // A preset that failed to load has already stopped the reading, so a source means one loaded.
    options.value ("--factory", [this] (const juce::String& name) -> CommandError {
        if (stateSource.isNotEmpty())
            return "give at most one of --factory and --preset";

        return useFactoryPreset (name);
    });
    options.value ("--preset", [this] (const juce::String& path) -> CommandError {
        if (stateSource.isNotEmpty())
            return "give at most one of --factory and --preset";

        return { usePresetFile (juce::File::getCurrentWorkingDirectory().getChildFile (path)), exitUnreadableInput };
    });
    options.value ("--param", [this] (const juce::String& assignment) -> CommandError { return addParameter (assignment); });
}

juce::String RenderSettings::applyTo (juce::AudioPluginInstance& instance) const
{
    if (! state.isEmpty())
        HostedPlugin::setComponentState (instance, state.getData(), state.getSize());

    TalEqualizerAudioProcessor reference;

    for (const auto& p : parameters)
    {
        auto* hosted = HostedPlugin::findParameter (instance, p.id);

        if (hosted == nullptr)
            return "the plug-in does not expose the parameter " + p.id;

        const auto& range = reference.getParameters().getParameter (p.id)->getNormalisableRange();
        hosted->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (p.plainValue)));
    }

    return {};
}
