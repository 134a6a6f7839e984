#include "PluginProcessor.h"

#include "ListenControl.h"
#include "Parameters.h"
#include "SpectrumControl.h"
#include "SpectrumControlInterface.h"
#include "editor/GuiSettingsStore.h"
#include "editor/PluginEditor.h"
#include "state/FactoryPresets.h"
#include "state/StateTree.h"
#include "state/UserDataFolder.h"

#include <cmath>

TalEqualizerAudioProcessor::TalEqualizerAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                          .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false))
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

    // The user's choice is here before any editor opens, so one that does finds it in place.
    spectrumMode.store (GuiSettingsStore::readSpectrumMode (getRoamingApplicationDataFolder()));

    // The band parameters come after the four global ones, slot after slot. An edit's change
    // gestures end with its undo gesture.
    bandParameters.addTo (*this);
    handBandsToHost (false);

    // The design comes last: every parameter before it keeps the place hosts know it by.
    auto response = std::make_unique<ResponseParameter>();
    responseParameter = response.get();
    responseParameter->onHostChange = [this] (ResponseDesign design) {
        // As the global parameters: the preset is modified, and no undo step is filed.
        responseDesign.store (design);
        markPresetModified();
    };
    addParameter (response.release());
    history.onGestureEnded = [this] { bandParameters.endEditGestures(); };

    resetProcessingState();
    compareSlots.reset();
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
    findBusChannels();
    engine.prepare (sampleRate);
    resetProcessingState();
}

bool TalEqualizerAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();

    const auto monoOrStereo = [] (const juce::AudioChannelSet& set) { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    if (! monoOrStereo (output) || layouts.getMainInputChannelSet() != output)
        return false;

    // The side-chain, off or on with one or two channels, whatever the main buses carry.
    for (int bus = 1; bus < layouts.inputBuses.size(); ++bus)
        if (const auto& sidechain = layouts.inputBuses.getReference (bus); ! sidechain.isDisabled() && ! monoOrStereo (sidechain))
            return false;

    return true;
}

void TalEqualizerAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    const auto globals = readGlobalSettings();

    // Power went off or the band went away in a way the message thread did not see (a host
    // restoring a state from its own thread): the request ends here, so the editor shows it.
    if (globals.listenBand >= 0 && ! EqualizerEngine::canListen (globals, bandSlots))
        endListeningTo (globals.listenBand);

    const auto numSidechainChannels = sidechainChannels.load (std::memory_order_relaxed);
    const auto firstSidechain = firstSidechainChannel.load (std::memory_order_relaxed);
    const auto sidechain = numSidechainChannels > 0 && firstSidechain + numSidechainChannels <= buffer.getNumChannels()
                             ? SidechainSignal::fromChannels (buffer.getArrayOfReadPointers() + firstSidechain, numSidechainChannels)
                             : SidechainSignal {};

    if (sidechainConnected.load (std::memory_order_relaxed) != sidechain.isConnected())
        sidechainConnected.store (sidechain.isConnected());

    engine.process (buffer, mainInputChannels.load (std::memory_order_relaxed), mainOutputChannels.load (std::memory_order_relaxed), globals, bandSlots,
                    sidechain);
}

void TalEqualizerAudioProcessor::numChannelsChanged()
{
    findBusChannels();
}

void TalEqualizerAudioProcessor::findBusChannels() noexcept
{
    // The side-chain's channels follow the main input's in the buffer; a bus that is off has none.
    const auto numSidechainChannels = getChannelCountOfBus (true, kSidechainBus);
    sidechainChannels.store (numSidechainChannels);
    firstSidechainChannel.store (numSidechainChannels > 0 ? getChannelIndexInProcessBlockBuffer (true, kSidechainBus, 0) : 0);
    mainInputChannels.store (getMainBusNumInputChannels());
    mainOutputChannels.store (getMainBusNumOutputChannels());
}

void TalEqualizerAudioProcessor::resetProcessingState()
{
    engine.reset (readGlobalSettings(), bandSlots);
}

GlobalSettings TalEqualizerAudioProcessor::readGlobalSettings() const noexcept
{
    // A host can hand the parameters a value that is not a number, and the framework keeps it;
    // the audio path takes the default instead, since one NaN would stay in every filter for good.
    const auto finiteOr = [] (const std::atomic<float>* raw, float fallback) {
        const auto value = raw != nullptr ? raw->load() : fallback;
        return std::isfinite (value) ? value : fallback;
    };

    const GlobalSettings defaults;
    GlobalSettings globals;
    globals.mixPercent = finiteOr (mixRaw, defaults.mixPercent);
    globals.outputDb = finiteOr (outputRaw, defaults.outputDb);
    globals.powerOn = isPowerOn();
    globals.listenBand = listenBand.load();
    globals.spectrumMode = isSpectrumWatched() ? spectrumMode.load() : SpectrumMode::off;
    globals.responseDesign = responseDesign.load();
    return globals;
}

//==============================================================================
bool TalEqualizerAudioProcessor::setListenBand (int index) noexcept
{
    if (index == -1)
    {
        listenBand.store (-1);
        return true;
    }

    GlobalSettings request;
    request.powerOn = isPowerOn();
    request.listenBand = index;

    if (! EqualizerEngine::canListen (request, bandSlots))
        return false;

    listenBand.store (index);
    return true;
}

void TalEqualizerAudioProcessor::endListeningTo (int index) noexcept
{
    // Only this band's request: one the editor made for another band meanwhile stands.
    listenBand.compare_exchange_strong (index, -1);
}

int32_t TalEqualizerAudioProcessor::queryIAudioProcessor (const Steinberg::TUID iid, void** object)
{
    if (const auto result = querySpectrumControl (*this, iid, object); result == (int32_t) Steinberg::kResultOk)
        return result;

    return queryListenControl (*this, iid, object);
}

//==============================================================================
juce::AudioProcessorEditor* TalEqualizerAudioProcessor::createEditor()
{
    // A user must never be left listening to one band without the editor showing it.
    auto* editor = new TalEqualizerAudioProcessorEditor (*this);
    editor->addComponentListener (&editorCloseListener);
    return editor;
}

void TalEqualizerAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    StateTree::writeHostBlock (createStateTree(), destData);
}

void TalEqualizerAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto tree = StateTree::readHostBlock (data, sizeInBytes);

    if (! tree.isValid())
        return;

    applyStateTree (tree, true);

    // A/B would otherwise offer the settings of whatever this instance held before the project.
    compareSlots.reset();

    // A restored project starts a new history: its first undo must not lead back to whatever
    // this instance held before. A host restoring from another thread leaves the clearing to the
    // message thread, where the editor reads the history.
    history.clear();
}

//==============================================================================
void TalEqualizerAudioProcessor::setParameterPlainValue (const juce::String& parameterID, float plainValue)
{
    if (auto* parameter = findParameter (parameterID))
    {
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (plainValue)));
    }
}

juce::RangedAudioParameter* TalEqualizerAudioProcessor::findParameter (const juce::String& parameterID) const
{
    if (auto* global = parameters.getParameter (parameterID))
        return global;

    for (auto* parameter : AudioProcessor::getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->getParameterID() == parameterID)
            return ranged;

    return nullptr;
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

void TalEqualizerAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    markPresetModified();

    if (parameterID == Parameters::power && newValue < 0.5f)
        setListenBand (-1);
}

void TalEqualizerAudioProcessor::bandFieldMovedByHost (int slot, BandFieldId field, float value) noexcept
{
    // As the global parameters: the preset is modified, and no undo step is filed.
    bandSlots.setFieldFromHost (slot, field, value);
    markPresetModified();

    if (field == BandFieldId::active && value < 0.5f)
        endListeningTo (slot);
}

void TalEqualizerAudioProcessor::setResponseDesign (ResponseDesign design, bool asEdit)
{
    responseDesign.store (design);
    responseParameter->handOver (design, asEdit);
}

void TalEqualizerAudioProcessor::chooseResponseDesign (ResponseDesign design)
{
    history.runAsGesture ("Response", [&] {
        if (design == responseDesign.load())
            return false;

        setResponseDesign (design, true);
        markPresetModified();
        return true;
    });
}

void TalEqualizerAudioProcessor::handBandsToHost (bool asEdit)
{
    bandParameters.handSlotsToHost (bandSlots, asEdit);
}

//==============================================================================
bool TalEqualizerAudioProcessor::setBand (int index, const BandSettings& settings, bool markModified)
{
    if (! bandSlots.setBand (index, settings))
        return false;

    if (! settings.active)
        endListeningTo (index);

    if (markModified)
        markPresetModified();

    handBandsToHost (history.isGestureOpen());
    return true;
}

int TalEqualizerAudioProcessor::addBand (const BandSettings& settings, bool markModified)
{
    const auto slot = bandSlots.addBand (settings);

    if (slot >= 0 && markModified)
        markPresetModified();

    if (slot >= 0)
        handBandsToHost (history.isGestureOpen());

    return slot;
}

//==============================================================================
juce::ValueTree TalEqualizerAudioProcessor::createStateTree()
{
    auto tree = parameters.copyState();
    const auto preset = presets.getCurrentPreset();
    const auto windowSize = getSavedWindowSize();

    StateTree::RootInfo info;
    info.presetName = preset.name;
    info.presetIsUser = preset.isUser;
    info.presetModified = preset.modified;
    info.windowWidth = windowSize.width;
    info.windowHeight = windowSize.height;
    info.windowSizeSet = windowSize.isSet;

    StateTree::writeRootInfo (tree, info);
    StateTree::writeResponseDesign (tree, responseDesign.load());
    tree.appendChild (StateTree::createBandsTree (bandSlots), nullptr);
    return tree;
}

void TalEqualizerAudioProcessor::applyStateTree (const juce::ValueTree& tree, bool restorePresetInfo)
{
    if (! tree.isValid())
        return;

    const juce::ScopedLock audioLock (getCallbackLock());
    setListenBand (-1);

    // Nothing applied here is an edit: the preset record is set from the tree or by the caller.
    const PresetManager::ScopedModifiedSuppression suppress (presets);

    const auto windowSize = getSavedWindowSize();
    const auto info = StateTree::readRootInfo (tree, windowSize.width, windowSize.height);
    const auto bands = tree.getChildWithName (StateTree::Ids::bands);

    parameters.replaceState (StateTree::makeParameterState (tree, parameters));

    if (bands.isValid())
        StateTree::restoreBands (bands, bandSlots);

    if (restorePresetInfo)
        setCurrentPreset (info.presetName, info.presetIsUser, info.presetModified);

    if (info.windowSizeSet)
        setSavedWindowSize (info.windowWidth, info.windowHeight);
    else
        clearSavedWindowSize();

    setResponseDesign (StateTree::readResponseDesign (tree), false);
    handBandsToHost (false);
    resetProcessingState();
}

void TalEqualizerAudioProcessor::runHistoryStep (const std::function<void()>& step)
{
    const PresetManager::ScopedModifiedSuppression suppress (presets);
    step();
}

TalEqualizerAudioProcessor::WindowSize TalEqualizerAudioProcessor::getSavedWindowSize() const noexcept
{
    const juce::SpinLock::ScopedLockType sl (savedWindowSizeLock);
    return savedWindowSize;
}

void TalEqualizerAudioProcessor::setSavedWindowSize (float width, float height) noexcept
{
    const juce::SpinLock::ScopedLockType sl (savedWindowSizeLock);
    savedWindowSize = { width, height, true };
}

void TalEqualizerAudioProcessor::clearSavedWindowSize() noexcept
{
    const juce::SpinLock::ScopedLockType sl (savedWindowSizeLock);
    savedWindowSize.isSet = false;
}

//==============================================================================
bool TalEqualizerAudioProcessor::editBand (int index, const BandSettings& settings)
{
    return history.runAsGesture ("Edit Band", [&] { return setBand (index, settings, true); });
}

bool TalEqualizerAudioProcessor::deleteBand (int index)
{
    return history.runAsGesture ("Delete Band", [&] {
        if (! BandSlots::isValidIndex (index))
            return false;

        {
            const juce::ScopedLock sl (bandSlots.getLock());
            bandSlots.storeBand (index, kDefaultBand);
            bandSlots.publishBand (index);
        }

        endListeningTo (index);
        markPresetModified();
        handBandsToHost (true);
        return true;
    });
}

int TalEqualizerAudioProcessor::addBandWithUndo (const BandSettings& settings)
{
    int slot = -1;
    history.runAsGesture ("Add Band", [&] {
        slot = addBand (settings, true);
        return slot >= 0;
    });
    return slot;
}

//==============================================================================
void TalEqualizerAudioProcessor::loadFactoryPreset (const juce::String& name)
{
    const juce::ScopedLock audioLock (getCallbackLock());
    setListenBand (-1);
    history.openGesture ("Factory Preset");

    {
        const PresetManager::ScopedModifiedSuppression suppress (presets);
        bandSlots.initialiseBands();

        for (const auto& parameter : FactoryPresets::getParameterValues())
            setParameterPlainValue (parameter.id, parameter.plainValue);

        if (const auto* preset = FactoryPresets::find (name))
            for (const auto& band : preset->bands)
                bandSlots.addBand (band);

        if (getNumActiveBands() == 0)
            bandSlots.addBand (kDefaultBand);

        // The factory presets name no design, so they play as every state that names none.
        setResponseDesign (ResponseDesign::classic, false);
    }

    // A whole state: the host hears every parameter that moved, without change gestures.
    handBandsToHost (false);

    setCurrentPreset (name, false, false);
    resetProcessingState();
    history.closeGesture();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TalEqualizerAudioProcessor();
}
