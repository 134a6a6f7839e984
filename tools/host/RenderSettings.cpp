/*
 * Collects what a host would give the plug-in before playback: a state block from a factory preset
 * or preset file, plain parameter values, and automation lanes. Each is checked against a fresh
 * in-process processor as it is added. applyTo later sends them to the hosted instance in that
 * order, turning plain values into normalised ones through the reference processor's ranges.
 */
#include "RenderSettings.h"

#include "HostedPlugin.h"
#include "plugin/PluginProcessor.h"
#include "state/FactoryPresets.h"

juce::String RenderSettings::useFactoryPreset (const juce::String& name)
{
    // The block is what the product itself saves after loading the preset, so the bundle
    // receives it exactly as a host would restore a project.
    TalEqualizerAudioProcessor reference;

    // Checked against the reference processor's own list, which the error prints in full.
    if (! reference.getFactoryPresetNames().contains (name))
        return "unknown factory preset \"" + name + "\"; the factory presets are: "
             + reference.getFactoryPresetNames().joinIntoString (", ");

    reference.loadFactoryPreset (name);
    // Emptied first, so the block holds only this preset's state even if one was set before.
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
    // Stores the XML in the binary form JUCE's state blocks use, so the hosted plug-in receives it
    // as it would a saved project. Only the XML's parsing is checked here.
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    stateSource = "preset file " + file.getFileName();
    return {};
}

namespace
{
    const char* const parameterList = "power, defaultMode, mix, output, band1Active to band10DetectorSource and response (see the README)";

    /** An error if the product has no such parameter or the value lies outside its range. */
    juce::String checkValue (const juce::String& id, float value, const juce::String& text)
    {
        TalEqualizerAudioProcessor reference;
        // A fresh processor per check; a null parameter means the id is not one of the
        // processor's.
        auto* parameter = reference.findParameter (id);

        if (parameter == nullptr)
            return "unknown parameter \"" + id + "\"; the parameters are " + parameterList;

        const auto& range = parameter->getNormalisableRange();

        // The range holds plain values, not normalised ones: with a range of -18 to 18, 24 is
        // refused with both ends named in the message.
        if (value < range.start || value > range.end)
            return id + " must lie between " + juce::String (range.start) + " and " + juce::String (range.end) + ", not " + text;

        return {};
    }

    RenderSettings::HostedValue findHostedValue (juce::AudioPluginInstance& instance, const TalEqualizerAudioProcessor& reference, const juce::String& id)
    {
        // Dereferences the reference parameter directly, so callers must pass ids that checkValue
        // has accepted, as is true of every id that addParameter and addAutomation store.
        return { HostedPlugin::findParameter (instance, id), reference.findParameter (id)->getNormalisableRange() };
    }
} // namespace

juce::String RenderSettings::addParameter (const juce::String& assignment)
{
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    // Only the value is lowercased, so ON and On both work while the id stays as typed.
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim().toLowerCase();

    if (! assignment.contains ("="))
        return "--param takes ID=VALUE, not " + assignment + "; the parameters are " + parameterList;

    float value = 0.0f;

    // Words map to the ends of a switch: on, true, dynamic and sidechain give 1; off, false and
    // static give 0.
    if (text == "on" || text == "true" || text == "dynamic" || text == "sidechain")
        value = 1.0f;
    else if (text == "off" || text == "false" || text == "static")
        value = 0.0f;
    else if (text.containsOnly ("0123456789.-+") && text.containsAnyOf ("0123456789"))
        value = text.getFloatValue();
    else
        return "the value \"" + text + "\" of " + id + " is not a number";

    if (auto error = checkValue (id, value, text); error.isNotEmpty())
        return error;

    parameters.push_back ({ id, value });
    return {};
}

juce::String RenderSettings::addAutomation (const juce::String& text)
{
    AutomationLane lane;

    if (auto error = lane.parse (text); error.isNotEmpty())
        return error;

    // Every point of a lane must lie in the parameter's range, so the straight lines between
    // points stay in range too.
    for (const auto& [seconds, value] : lane.points)
        if (auto error = checkValue (lane.id, value, juce::String (value)); error.isNotEmpty())
            return error;

    automation.push_back (lane);
    return {};
}

std::vector<juce::MemoryBlock> RenderSettings::getFactoryPresetStates()
{
    std::vector<juce::MemoryBlock> states;

    for (const auto& preset : FactoryPresets::getPresets())
    {
        // A fresh settings object per preset, so each state is taken alone; a preset that fails to
        // load is left out.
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
        // A second --factory or --preset finds stateSource already set, since a failed one ends
        // the reading.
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

void RenderSettings::HostedValue::set (float plainValue) const
{
    // Snaps to a legal plain value, then normalises: on a linear range of 0 to 100, 50 becomes 0.5
    // before it reaches the hosted parameter.
    hosted->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
}

juce::String RenderSettings::applyTo (juce::AudioPluginInstance& instance) const
{
    // State goes first, so --param values override the preset's, and the automation's starting
    // values override both.
    if (! state.isEmpty())
        HostedPlugin::setComponentState (instance, state.getData(), state.getSize());

    TalEqualizerAudioProcessor reference;

    for (const auto& p : parameters)
    {
        const auto value = findHostedValue (instance, reference, p.id);

        if (value.hosted == nullptr)
            return "the plug-in does not expose the parameter " + p.id;

        value.set (p.plainValue);
    }

    const auto automated = findAutomated (instance);

    // findAutomated returns an empty list when any lane's parameter is missing, so a size mismatch
    // means a lane cannot be sent. With no lanes, both sizes are 0 and this passes.
    if (automated.size() != automation.size())
        return "the plug-in does not expose every automated parameter";

    for (size_t i = 0; i < automation.size(); ++i)
        automated[i].set (automation[i].valueAt (0.0));

    return {};
}

std::vector<RenderSettings::HostedValue> RenderSettings::findAutomated (juce::AudioPluginInstance& instance) const
{
    TalEqualizerAudioProcessor reference;
    std::vector<HostedValue> values;

    for (const auto& lane : automation)
    {
        values.push_back (findHostedValue (instance, reference, lane.id));

        // One missing parameter makes the whole result empty rather than partial, so any result
        // that is not empty pairs index for index with the lanes.
        if (values.back().hosted == nullptr)
            return {};
    }

    return values;
}
