#include "PluginProcessor.h"

#include "Parameters.h"

TalEqualizerAudioProcessor::TalEqualizerAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, "PARAMETERS", Parameters::createLayout())
{
    powerRaw = parameters.getRawParameterValue (Parameters::power);
    defaultModeRaw = parameters.getRawParameterValue (Parameters::defaultMode);
    mixRaw = parameters.getRawParameterValue (Parameters::mix);
    outputRaw = parameters.getRawParameterValue (Parameters::output);

    for (auto* id : Parameters::allIds)
        parameters.addParameterListener (id, this);

    bandSlots.initialiseBands();

    {
        // The neutral band of a fresh instance: not an edit, so nothing is marked.
        const juce::ScopedLock sl (bandSlots.getLock());
        bandSlots.storeBand (0, makeDefaultActiveBand());
        bandSlots.publishBand (0);
    }

    resetProcessingState();
}

TalEqualizerAudioProcessor::~TalEqualizerAudioProcessor()
{
    for (auto* id : Parameters::allIds)
        parameters.removeParameterListener (id, this);
}

//==============================================================================
void TalEqualizerAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // The engine keeps its dry signal per 8-sample step, so no storage depends on the block size.
    juce::ignoreUnused (samplesPerBlock);
    currentSampleRate = sampleRate;
    engine.prepare (sampleRate);
    resetProcessingState();
}

bool TalEqualizerAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void TalEqualizerAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    engine.process (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels(), readGlobalSettings(), bandSlots);
}

void TalEqualizerAudioProcessor::resetProcessingState()
{
    engine.reset (readGlobalSettings(), bandSlots);
}

GlobalSettings TalEqualizerAudioProcessor::readGlobalSettings() const noexcept
{
    GlobalSettings globals;
    globals.mixPercent = mixRaw != nullptr ? mixRaw->load() : 0.0f;
    globals.outputDb = outputRaw != nullptr ? outputRaw->load() : 0.0f;
    globals.powerOn = isPowerOn();
    return globals;
}

//==============================================================================
juce::AudioProcessorEditor* TalEqualizerAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void TalEqualizerAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ignoreUnused (destData);
}

void TalEqualizerAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    juce::ignoreUnused (data, sizeInBytes);
}

//==============================================================================
void TalEqualizerAudioProcessor::setParameterPlainValue (const juce::String& parameterID, float plainValue)
{
    if (auto* parameter = parameters.getParameter (parameterID))
    {
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
    }
}

bool TalEqualizerAudioProcessor::isPowerOn() const noexcept
{
    return powerRaw != nullptr && powerRaw->load() >= 0.5f;
}

bool TalEqualizerAudioProcessor::isDefaultModeDynamic() const noexcept
{
    return defaultModeRaw != nullptr && defaultModeRaw->load() >= 0.5f;
}

float TalEqualizerAudioProcessor::getDisplaySampleRate() const noexcept
{
    return currentSampleRate > 1.0 ? (float) currentSampleRate : 44100.0f;
}

void TalEqualizerAudioProcessor::markPresetModified() noexcept
{
    if (! suppressModified.load())
        presetModified.store (true);
}

void TalEqualizerAudioProcessor::parameterChanged (const juce::String&, float)
{
    markPresetModified();
}

//==============================================================================
bool TalEqualizerAudioProcessor::setBand (int index, const BandSettings& settings, bool markModified)
{
    if (! bandSlots.setBand (index, settings))
        return false;

    if (markModified)
        markPresetModified();

    return true;
}

int TalEqualizerAudioProcessor::addBand (const BandSettings& settings, bool markModified)
{
    const auto slot = bandSlots.addBand (settings);

    if (slot >= 0 && markModified)
        markPresetModified();

    return slot;
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TalEqualizerAudioProcessor();
}
