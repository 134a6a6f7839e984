#pragma once

#include "BandParameters.h"
#include "ResponseParameter.h"
#include "engine/BandSlots.h"
#include "engine/EqualizerEngine.h"
#include "state/CompareSlots.h"
#include "state/EditHistory.h"
#include "state/PresetManager.h"
#include "state/PresettableProcessor.h"
#include "state/UndoableState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** One instance of the equalizer as the host drives it: the four host parameters, the ten band
    slots, the processing state, the preset record, the edit history and the last editor size.
*/
class TalEqualizerAudioProcessor : public juce::AudioProcessor,
                                   public PresettableProcessor,
                                   public UndoableState,
                                   public juce::VST3ClientExtensions,
                                   private juce::AudioProcessorValueTreeState::Listener,
                                   private BandParameters::Receiver
{
public:
    TalEqualizerAudioProcessor();
    ~TalEqualizerAudioProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void numChannelsChanged() override;
    using AudioProcessor::processBlock;

    //==============================================================================
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.05; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getParameters() noexcept { return parameters; }

    /** Sets a host parameter from a plain value, snapped to its range, notifying the host; unknown IDs are ignored. */
    void setParameterPlainValue (const juce::String& parameterID, float plainValue);

    /** The host parameter with this ID, a global or a band one; nullptr if there is none. */
    juce::RangedAudioParameter* findParameter (const juce::String& parameterID) const;

    /** The host parameter of one field of one band slot. */
    juce::RangedAudioParameter& getBandParameter (int slot, BandFieldId field) { return bandParameters.getParameter (slot, field); }

    bool isPowerOn() const noexcept;
    bool isDefaultModeDynamic() const noexcept;
    float getDisplaySampleRate() const noexcept;

    /** Marks the state as differing from the current preset, unless a whole state is being applied. */
    void markPresetModified() noexcept { presets.markModified(); }
    bool isPresetModified() const noexcept { return presets.isModified(); }

    //==============================================================================
    // Band slots. Indices outside 0 to 9 are refused.
    void storeBand (int index, const BandSettings& settings) noexcept { bandSlots.storeBand (index, settings); }
    void publishBand (int index) noexcept { bandSlots.publishBand (index); }
    bool setBand (int index, const BandSettings& settings, bool markModified);
    int addBand (const BandSettings& settings, bool markModified);
    BandReadout getBand (int index) const { return bandSlots.getBand (index); }
    void initialiseBands() { bandSlots.initialiseBands(); }
    bool isBandActive (int index) const noexcept { return bandSlots.isBandActive (index); }
    int getNumActiveBands() const noexcept { return bandSlots.getNumActiveBands(); }

    /** Makes the processing state jump to the current settings. Callers on the message thread hold
        the audio callback lock.
    */
    void resetProcessingState();

    /** Copies the 320 spectrum values of the output, in dB; any thread. */
    void copySpectrum (float* destination) const noexcept { engine.copySpectrum (destination); }

    /** The same for the input before the bands; at the floor unless the mode shows the input. */
    void copyInputSpectrum (float* destination) const noexcept { engine.copyInputSpectrum (destination); }

    /** The same for the side-chain, computed along with the input's while a side-chain comes in. */
    void copySidechainSpectrum (float* destination) const noexcept { engine.copySidechainSpectrum (destination); }

    /** The auxiliary input "Sidechain", off unless the host switches it on. */
    static constexpr int kSidechainBus = 1;

    /** Whether the last block came with side-chain channels (the host switched the bus on); any
        thread. A band listening to the side-chain while none comes stays at its set gain. */
    bool isSidechainConnected() const noexcept { return sidechainConnected.load(); }

    /** Which spectra the audio thread computes while someone looks at them: the user's setting,
        read when the instance is made and given again by every editor that opens. */
    void setSpectrumMode (SpectrumMode mode) noexcept { spectrumMode.store (mode); }
    SpectrumMode getSpectrumMode() const noexcept { return spectrumMode.load(); }

    /** Someone looking at the spectrum: an open editor, or a host watching through the
        `ISpectrumControl` extension (`SpectrumViewer` counts one for as long as it lives). With
        nobody looking the audio thread neither feeds nor computes any spectrum; the first to look
        starts it afresh, so what shows is never from before. */
    void addSpectrumViewer() noexcept { spectrumViewers.fetch_add (1); }
    void removeSpectrumViewer() noexcept { spectrumViewers.fetch_sub (1); }
    bool isSpectrumWatched() const noexcept { return spectrumViewers.load() > 0; }

    /** Transforms the analyser has computed since the instance was made (wrapping); any thread. */
    std::uint32_t getNumSpectrumTransforms() const noexcept { return engine.getNumSpectrumTransforms(); }

    //==============================================================================
    /** Band listen: the output becomes one band's region alone, faded in and out over 10 ms. It
        is the editor's view of the sound, not part of the state: not saved, no undo step, no host
        parameter, and the preset stays unmodified.

        Returns false, and changes nothing, for a band that is not active or while power is off;
        -1 always ends listening. Listening also ends when its band is deleted or switched off,
        power goes off, a whole state is applied (a host restore, a preset, undo or redo), and
        when the editor made by `createEditor` closes.
    */
    bool setListenBand (int index) noexcept;

    /** The band listened to, or -1; poll it, since the processor may end listening by itself. */
    int getListenBand() const noexcept { return listenBand.load(); }

    //==============================================================================
    // Whole state: the tree that the host, undo and preset files share.
    juce::ValueTree createStateTree() override;

    /** Makes the live state equal to the tree, under the audio callback lock. The preset record is
        taken from the tree only if asked (a host restore, undo and redo; not a user preset load).
    */
    void applyStateTree (const juce::ValueTree& tree, bool restorePresetInfo) override;

    /** Runs an undo or redo step with the preset's modified mark left as the step sets it. */
    void runHistoryStep (const std::function<void()>& step) override;

    void setCurrentPreset (const juce::String& name, bool isUser, bool modified) { presets.setCurrentPreset (name, isUser, modified); }
    juce::String getCurrentPresetName() const override { return presets.getCurrentPresetName(); }
    juce::String getCurrentPresetDisplayName() const override { return presets.getCurrentPresetDisplayName(); }
    bool isCurrentPresetUser() const override { return presets.isCurrentPresetUser(); }

    /** The last editor size, kept for the next editor window and saved with the state; read and
        written whole. Cleared, it keeps its width and height but is no longer set. Never on the
        audio thread.
    */
    struct WindowSize
    {
        float width = 960.0f, height = 600.0f;
        bool isSet = false;
    };

    WindowSize getSavedWindowSize() const noexcept;
    void setSavedWindowSize (float width, float height) noexcept;
    void clearSavedWindowSize() noexcept;
    bool isSavedWindowSizeSet() const noexcept { return getSavedWindowSize().isSet; }
    float getSavedWindowWidth() const noexcept { return getSavedWindowSize().width; }
    float getSavedWindowHeight() const noexcept { return getSavedWindowSize().height; }

    //==============================================================================
    // Undo, kept by the edit history: each gesture files at most one step holding the whole state
    // before and after it.
    void openUndoGesture (const juce::String& name) { history.openGesture (name); }

    /** A gesture that joins the last step when that was the same kind of gesture a moment ago. */
    void openMergingUndoGesture (const juce::String& name, double mergeSeconds) { history.openMergingGesture (name, mergeSeconds); }
    void closeUndoGesture() { history.closeGesture(); }
    void cancelUndoGesture() { history.cancelGesture(); }

    /** Band edits as undo steps of their own, or as part of a gesture that is already open. */
    bool editBand (int index, const BandSettings& settings);
    bool deleteBand (int index);
    int addBandWithUndo (const BandSettings& settings);

    bool canUndo() const override { return history.canUndo(); }
    bool canRedo() const override { return history.canRedo(); }
    juce::String getUndoDescription() const override { return history.getUndoDescription(); }
    juce::String getRedoDescription() const override { return history.getRedoDescription(); }
    void undo() override { history.undo(); }
    void redo() override { history.redo(); }
    const juce::UndoManager& getUndoManager() const noexcept { return history.getUndoManager(); }

    //==============================================================================
    // Presets: the factory presets are loaded here, into the bands and parameters; the record and
    // the user's files belong to the preset manager.
    juce::StringArray getFactoryPresetNames() const override { return presets.getFactoryPresetNames(); }
    void loadFactoryPreset (const juce::String& name) override;

    juce::StringArray getUserPresetNames() const override { return presets.getUserPresetNames(); }
    bool saveUserPreset (const juce::String& name) override { return presets.saveUserPreset (name); }
    bool loadUserPreset (const juce::String& name) override { return presets.loadUserPreset (name); }
    bool deleteUserPreset (const juce::String& name) override { return presets.deleteUserPreset (name); }
    bool renameUserPreset (const juce::String& oldName, const juce::String& newName) override { return presets.renameUserPreset (oldName, newName); }

    PresetManager& getPresetManager() noexcept { return presets; }

    //==============================================================================
    // A/B compare. Both slots take the instance's state when it is made and when the host restores one.
    CompareSlot getActiveCompareSlot() const override { return compareSlots.getActiveSlot(); }
    void switchCompareSlot() override { compareSlots.switchSlot(); }
    void copyToOtherCompareSlot() override { compareSlots.copyActiveToOther(); }
    PresetStore& getPresetStore() noexcept { return presets.getStore(); }

    //==============================================================================
    /** The filter design of every band, the detectors, band listen and the graph: saved as the
        root attribute "response" unless it is Classic, a host parameter, and an edit when the
        user chooses it ("Response", one undo step). */
    ResponseDesign getResponseDesign() const override { return responseDesign.load(); }
    void chooseResponseDesign (ResponseDesign design) override;

    ResponseParameter& getResponseParameter() noexcept { return *responseParameter; }

    //==============================================================================
    /** Hands a host that asks for it the `IListenControl` or `ISpectrumControl` extension of the
        VST3 component. */
    int32_t queryIAudioProcessor (const Steinberg::TUID iid, void** object) override;

private:
    GlobalSettings readGlobalSettings() const noexcept;

    /** Ends listening if it is on this band; any thread. */
    void endListeningTo (int index) noexcept;

    /** Ends listening when the editor it watches goes, whatever closes it. */
    struct EditorCloseListener : juce::ComponentListener
    {
        explicit EditorCloseListener (TalEqualizerAudioProcessor& p)
            : processor (p) {}
        void componentBeingDeleted (juce::Component&) override { processor.setListenBand (-1); }
        TalEqualizerAudioProcessor& processor;
    };

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** A host moved a band parameter; any thread, the audio thread included. */
    void bandFieldMovedByHost (int slot, BandFieldId field, float value) noexcept override;

    /** Sets the design without an undo step and tells the host, as part of an edit or not. */
    void setResponseDesign (ResponseDesign design, bool asEdit);

    /** Tells the host every band field that changed, as part of an edit (with change gestures
        until the undo gesture closes) or of a whole state (without). */
    void handBandsToHost (bool asEdit);

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

    // Raw values cached at construction so the audio thread never looks a parameter up by name.
    std::atomic<float>* powerRaw = nullptr;
    std::atomic<float>* defaultModeRaw = nullptr;
    std::atomic<float>* mixRaw = nullptr;
    std::atomic<float>* outputRaw = nullptr;

    double currentSampleRate = 44100.0;

    BandSlots bandSlots;
    BandParameters bandParameters { static_cast<BandParameters::Receiver&> (*this) };
    EqualizerEngine engine;
    std::atomic<int> listenBand { -1 };
    std::atomic<ResponseDesign> responseDesign { ResponseDesign::classic };
    ResponseParameter* responseParameter = nullptr; // owned by the processor, as every parameter
    std::atomic<SpectrumMode> spectrumMode { SpectrumMode::output };
    std::atomic<int> spectrumViewers { 0 };
    std::atomic<bool> sidechainConnected { false };

    // Where the buses' channels lie in the blocks the host hands over: worked out when the layout
    // changes (never while the host processes), so a block does not walk the buses again.
    std::atomic<int> mainInputChannels { 2 }, mainOutputChannels { 2 }, firstSidechainChannel { 0 }, sidechainChannels { 0 };
    void findBusChannels() noexcept;
    EditorCloseListener editorCloseListener { *this };

    // Three fields make 12 bytes, and std::atomic of that is lock-free on neither g++ (which
    // would need libatomic) nor MSVC (which hides a lock inside), so a spin lock keeps the size
    // whole. Only the editor and a host saving or restoring a project take it, to copy 12 bytes;
    // the audio thread never does.
    mutable juce::SpinLock savedWindowSizeLock;
    WindowSize savedWindowSize;

    EditHistory history { *this };
    PresetManager presets { *this, history, JucePlugin_Name, JucePlugin_VersionString, "WrenfieldAudio" };
    CompareSlots compareSlots { *this, history };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TalEqualizerAudioProcessor)
};
