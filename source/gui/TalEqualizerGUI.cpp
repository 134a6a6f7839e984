/*
 * The plugin's editor: it joins the graph, header, band editor and badge to the processor. User
 * actions arrive as callbacks set in connectParts, become processor edits (most wrapped in undo
 * gestures), and then the selected band is read back and shown. A 33 ms timer runs
 * refreshFromProcessor, which drops a selection whose band is gone, eases dynamicReveal toward its
 * target, follows the processor's listen state and refreshes every part. The selection is only an
 * index held here; isSelectionValid checks it against the processor on each use. resized
 * recomputes the whole layout from the layout mode and reveal, and runs again whenever either
 * changes.
 */
#include "TalEqualizerGUI.h"

#include "BandMenu.h"
#include "ControlNames.h"
#include "NewBandPlacement.h"
#include "ProcessorScene.h"
#include "engine/BandValueText.h"
#include "plugin/Parameters.h"
#include "plugin/PluginProcessor.h"

#include <cmath>

namespace
{
    // About thirty refreshes per second.
    constexpr int refreshIntervalMs = 33;
    // Each tick closes 22% of the remaining gap. Going from 0 to 1 the reveal reads 0.22, 0.39,
    // 0.53, and so on. After 25 ticks the gap is 0.78^25 ≈ 0.002, under revealSnap, so it snaps:
    // about 0.8 s in all.
    constexpr float revealStep = 0.22f;
    constexpr float revealSnap = 0.0025f;
    // Once snapped, the gap is exactly zero, below this threshold, so ticks stop moving the reveal
    // and stop calling resized.
    constexpr float revealSettled = 0.001f;

    // Arrow-key nudges closer together than this are one undo step.
    constexpr double nudgeMergeSeconds = 1.0;
} // namespace

//==============================================================================
TalEqualizerGUI::TalEqualizerGUI (TalEqualizerAudioProcessor& p)
    : processor (p), listen ([&p] (int band) { return p.setListenBand (band); }, [&p] { return p.getListenBand(); })
{
    // Focus lets keyPressed receive Delete and Backspace, and lets the graph's key handling run
    // first.
    setWantsKeyboardFocus (true);

    // The graph lies behind the header row, whose buttons sit over its top.
    addAndMakeVisible (graph);
    addAndMakeVisible (header);
    addAndMakeVisible (bandEditor);
    addAndMakeVisible (brandBadge);
    // 0.8 is also the power-on alpha that refreshButtonsAndVisibility sets, so the first paint
    // matches later ones.
    brandBadge.setAlpha (0.8f);
    applyControlNames ({ { brandBadge, BrandLogoNameOver::makerName, "", "brandBadge" } });

    // The graph's look-and-feel is cleared in the destructor before the components are removed.
    graph.setLookAndFeel (&lookAndFeels.dropdown);
    connectParts();

    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.getParameters(), Parameters::power, header.getPowerButton());

    // A turn of either knob is a host gesture on its parameter; the texts are the band knobs'.
    outputAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.getParameters(), Parameters::output, header.getOutputKnob());
    mixAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.getParameters(), Parameters::mix, header.getMixKnob());
    // The formatters are set after the attachments, and updateText makes the current text use
    // them. Example: a Mix of 50 shows "50 %".
    header.getOutputKnob().textFromValueFunction = BandValueText::decibelsToText;
    header.getMixKnob().textFromValueFunction = [] (double percent) { return juce::String (percent, 0) + " %"; };
    header.getOutputKnob().updateText();
    header.getMixKnob().updateText();

    // Listening asked for before the editor opened (by a host) shows: that band selected, the button lit.
    listen.followProcessor (processor.getListenBand(), -1);
    // The listened band is preferred; the loop runs only when none is heard and takes the lowest
    // active slot.
    int firstActive = processor.getListenBand();

    for (int i = 0; i < kNumBandSlots && firstActive < 0; ++i)
        if (processor.isBandActive (i))
            firstActive = i;

    // With no active band, showSelectedBand still shows the panel in its no-band state.
    if (firstActive >= 0)
        selectBand (firstActive);
    else
        showSelectedBand();

    // The timer starts last, so no refresh runs before every part is wired.
    startTimer (refreshIntervalMs);
}

TalEqualizerGUI::~TalEqualizerGUI()
{
    // The timer stops first so no refresh runs during teardown. The attachments are released while
    // the controls they point to still exist.
    stopTimer();
    powerAttachment.reset();
    outputAttachment.reset();
    mixAttachment.reset();
    graph.setLookAndFeel (nullptr);
    removeAllChildren();
}

void TalEqualizerGUI::connectParts()
{
    // The graph pulls its scene from the processor each time and adds this panel's selection.
    graph.readModel = [this] (GraphScene& scene) {
        readProcessorScene (processor, scene);
        scene.selectedBand = selectedBand;
    };
    graph.onBandSelected = [this] (int index) {
        if (index != selectedBand)
        {
            selectBand (index);
            return;
        }

        // Nothing new to select; but a latched listen that the processor ended since the last
        // tick ends here, as with any selection, before an Alt-press can hold it on again.
        listen.selectionChanged (selectedBand);
    };
    // The gesture spans the whole drag, so the many onBandMoved edits between start and end are
    // one undo step.
    graph.onMoveStarted = [this] (int) { processor.openUndoGesture ("Move Band"); };

    // Every step of a drag: the band is read back once and shown, and only what shows it repaints.
    graph.onBandMoved = [this] (int index, const BandSettings& band) {
        processor.editBand (index, band);
        selectOrShow (index);
    };
    graph.onMoveEnded = [this] (int) { processor.closeUndoGesture(); };
    graph.onMenuRequested = [this] (juce::Point<float> position, int index) { showBandMenu (position, index); };
    // Only the gain changes; the band's other fields are kept, and the reset is one undo step of
    // its own.
    graph.onGainReset = [this] (int index) {
        auto band = processor.getBand (index).settings;
        band.gain = 0.0f;
        processor.openUndoGesture ("Reset Gain");
        processor.editBand (index, band);
        processor.closeUndoGesture();
        selectOrShow (index);
    };
    // The menu handler is reused with band index -1; the type branch there returns before the band
    // index is checked.
    graph.onAddBandRequested = [this] (juce::Point<float> position) { handleBandMenuResult (BandMenu::addBell, position, -1); };
    graph.onBandNudged = [this] (int index, const BandSettings& band) {
        // Nudges less than nudgeMergeSeconds apart merge into the previous step, so holding an
        // arrow key leaves one undo entry.
        processor.openMergingUndoGesture ("Nudge Band", nudgeMergeSeconds);
        processor.editBand (index, band);
        processor.closeUndoGesture();
        selectOrShow (index);
    };
    graph.onListenHeld = [this] (int index) {
        listen.hold (index, selectedBand);
        refreshButtonsAndVisibility (readSelectedBand());
        graph.refresh();
    };

    header.onAddBand = [this] {
        // The new band is placed at newBandFrequency and 0 dB. The point is turned into pixels
        // here and back into frequency and gain in addBandAt.
        const auto mapping = graph.getMapping();
        const auto frequency = newBandFrequency (graph.readScene());
        const auto index = addBandAt ({ mapping.frequencyToX (frequency), mapping.gainToY (0.0f) }, BandType::Bell);

        if (index >= 0)
            selectBand (index);
    };
    header.onDeleteBand = [this] {
        if (selectedBand >= 0)
            deleteBandAndReselect (selectedBand);
    };
    header.onDefaultModeChosen = [this] (BandMode mode) {
        processor.openUndoGesture ("Default New Band Mode");
        setDefaultMode (mode);
        processor.closeUndoGesture();
    };

    // A whole knob drag, or one typed value, is one undo step.
    bandEditor.onKnobDragStarted = [this] { processor.openUndoGesture ("Edit Band"); };
    bandEditor.onKnobDragEnded = [this] { processor.closeUndoGesture(); };
    bandEditor.onControlsChanged = [this] { applyControlsToBand(); };
    bandEditor.onModeChosen = [this] (BandMode mode) { setBandMode (mode); };
    bandEditor.onBypassToggled = [this] (bool shouldBypass) {
        if (selectedBand >= 0)
            setBandBypassed (selectedBand, shouldBypass);
    };
    bandEditor.onPlacementChosen = [this] (BandPlacement placement) {
        // Each of these choices edits only its own field and is one undo step through
        // editSelectedBand.
        editSelectedBand ("Band Placement", [placement] (BandSettings& band) { band.placement = placement; });
    };
    bandEditor.onSlopeChosen = [this] (PassSlope slope) {
        editSelectedBand ("Band Slope", [slope] (BandSettings& band) { band.slope = slope; });
    };
    bandEditor.onDetectorSourceChosen = [this] (DetectorSource source) {
        editSelectedBand ("Band Detector Source", [source] (BandSettings& band) { band.detectorSource = source; });
    };
    bandEditor.onListenToggled = [this] (bool shouldListen) {
        // The listen state is refreshed directly; showBand is not needed because the band's
        // settings did not change.
        listen.setLatched (shouldListen, selectedBand);
        refreshButtonsAndVisibility (readSelectedBand());
        graph.refresh();
    };
}

//==============================================================================
bool TalEqualizerGUI::isPowerOn() const
{
    return processor.isPowerOn();
}

bool TalEqualizerGUI::isSelectionValid() const
{
    // The index is range-checked before the processor is asked about it.
    return selectedBand >= 0 && selectedBand < kNumBandSlots && processor.isBandActive (selectedBand);
}

SelectedBand TalEqualizerGUI::readSelectedBand() const
{
    // The default record has index -1 and kDefaultBand, which the parts show as no band selected.
    if (! isSelectionValid())
        return {};

    return { selectedBand, processor.getBand (selectedBand).settings };
}

void TalEqualizerGUI::selectBand (int index)
{
    // An out-of-range or inactive index clears the selection instead of keeping a stale one;
    // listen is told either way.
    selectedBand = (index >= 0 && index < kNumBandSlots && processor.isBandActive (index)) ? index : -1;
    listen.selectionChanged (selectedBand);
    showSelectedBand();
}

void TalEqualizerGUI::selectOrShow (int index)
{
    // Reselecting the same band would tell listen that the selection changed, which could end a
    // latched listen, so the same band is only shown again.
    if (index != selectedBand)
        selectBand (index);
    else
        showSelectedBand();
}

void TalEqualizerGUI::showSelectedBand()
{
    showBand (readSelectedBand());
}

void TalEqualizerGUI::showBand (const SelectedBand& band)
{
    // The editor's controls are updated before the buttons and surfaces, then the graph, so one
    // refresh shows one record.
    bandEditor.showBand (band.settings);
    refreshButtonsAndVisibility (band);
    repaintSurfacesIfChanged (band);
    graph.refresh();
}

void TalEqualizerGUI::applyControlsToBand()
{
    if (! isSelectionValid())
        return;

    // The panel shows the knobs and the type; every other field stays as the band has it.
    const auto stored = processor.getBand (selectedBand).settings;
    // readControls gives the knob values and the type; every field the panel does not show is
    // copied back from the stored band.
    auto record = bandEditor.readControls();
    record.active = true;
    record.mode = stored.mode;
    record.placement = stored.placement;
    record.slope = stored.slope;
    record.bypassed = stored.bypassed;
    record.detectorSource = stored.detectorSource;

    // A pass filter is always Static with 0 dB gain, whatever the knobs read.
    if (isPassFilterType (record.type))
    {
        record.mode = BandMode::Static;
        record.gain = 0.0f;
    }

    processor.editBand (selectedBand, record);

    // Read back after the edit so the controls show what the processor now holds. Unlike showBand,
    // this skips the surface check and repaints only the graph.
    const auto band = readSelectedBand();
    bandEditor.showBand (band.settings);
    refreshButtonsAndVisibility (band);
    graph.repaint();
}

void TalEqualizerGUI::editSelectedBand (const juce::String& undoName, const std::function<void (BandSettings&)>& change)
{
    if (! isSelectionValid())
        return;

    // The change is applied to a copy first, so the undo gesture wraps only the single editBand
    // call.
    auto band = processor.getBand (selectedBand).settings;
    change (band);
    processor.openUndoGesture (undoName);
    processor.editBand (selectedBand, band);
    processor.closeUndoGesture();
    showSelectedBand();
}

PanelLayoutMode TalEqualizerGUI::panelLayoutMode() const
{
    // Read fresh from the processor on each call rather than from a stored record.
    return readSelectedBand().layoutMode();
}

juce::String TalEqualizerGUI::typeSectionTitle() const
{
    return readSelectedBand().typeTitle();
}

void TalEqualizerGUI::refreshButtonsAndVisibility (const SelectedBand& band)
{
    const auto power = isPowerOn();
    const auto mode = band.layoutMode();

    brandBadge.setAlpha (power ? 0.8f : 0.4f);
    // Adding is offered only while fewer than kNumBandSlots bands are active.
    header.refresh ({ power, processor.getNumActiveBands() < kNumBandSlots, band.isSelected(),
                      processor.isDefaultModeDynamic() ? BandMode::Dynamic : BandMode::Static });
    BandEditor::State editorState { mode, dynamicReveal, power, band.typeTitle(), band.typeName(), listen.isLatched(), band.settings.bypassed, band.index,
                                    placementApplies (processor.getMainBusNumInputChannels(), processor.getMainBusNumOutputChannels()) };
    editorState.detectorSource = band.settings.detectorSource;
    editorState.sidechainConnected = processor.isSidechainConnected();
    bandEditor.refresh (editorState);

    // resized runs only when the layout mode changes and the component has a size, so a plain
    // refresh does not relayout.
    if (mode != lastLayoutMode)
    {
        lastLayoutMode = mode;

        if (getWidth() > 0 && getHeight() > 0)
            resized();
    }
}

void TalEqualizerGUI::repaintSurfacesIfChanged (const SelectedBand& band)
{
    // Every field that changes the panel's own surfaces is compared; a difference repaints the
    // whole component.
    const SurfaceState surface { isPowerOn(), band.layoutMode(), dynamicReveal, band.typeTitle(), band.index };

    if (! (surface == lastSurfaceState))
    {
        // Power changes the look of every control, so everything is drawn again.
        lastSurfaceState = surface;
        repaint();
    }
}

//==============================================================================
int TalEqualizerGUI::addBandAt (juce::Point<float> graphPosition, BandType type)
{
    const auto mapping = graph.getMapping();

    // A new band starts with a Q of 1 and the mode chosen as the default for new bands. The return
    // value is the new slot; callers check for a negative value before selecting it.
    BandSettings record;
    record.active = true;
    record.frequency = mapping.xToFrequency (graphPosition.x);
    record.gain = mapping.yToGain (graphPosition.y);
    record.q = 1.0f;
    record.type = type;
    record.mode = processor.isDefaultModeDynamic() ? BandMode::Dynamic : BandMode::Static;

    // The same pass-filter rule as in applyControlsToBand: Static with 0 dB gain.
    if (isPassFilterType (type))
    {
        record.mode = BandMode::Static;
        record.gain = 0.0f;
    }

    return processor.addBandWithUndo (record);
}

void TalEqualizerGUI::deleteBandAndReselect (int index)
{
    // If the delete fails, the selection is left alone.
    if (! processor.deleteBand (index))
        return;

    auto next = selectedBand;

    // A selection on another band that is still active is kept; otherwise the nearest band is
    // chosen.
    if (index == selectedBand || ! isSelectionValid())
    {
        // The nearest band takes over; at equal distance the lower one wins.
        next = -1;

        // Example: deleting slot 5 with slots 3 and 7 active finds nothing at distance 1, then
        // slot 3 at distance 2, because the lower side is tried first.
        for (int d = 1; d < kNumBandSlots && next < 0; ++d)
        {
            if (processor.isBandActive (index - d))
                next = index - d;
            else if (processor.isBandActive (index + d))
                next = index + d;
        }

        for (int i = 0; i < kNumBandSlots && next < 0; ++i)
            if (processor.isBandActive (i))
                next = i;
    }

    // next = -1 clears the selection when no band is left.
    selectOrShow (next);
}

void TalEqualizerGUI::setBandMode (BandMode mode)
{
    if (! isSelectionValid())
        return;

    auto band = processor.getBand (selectedBand).settings;

    // Pass filters keep their Static mode. This edit opens no undo gesture of its own.
    if (isPassFilterType (band.type))
        return;

    band.mode = mode;
    processor.editBand (selectedBand, band);
    showSelectedBand();
}

void TalEqualizerGUI::setBandBypassed (int index, bool shouldBypass)
{
    if (! processor.isBandActive (index))
        return;

    auto band = processor.getBand (index).settings;

    // An unchanged state returns early, so no empty undo step is recorded.
    if (band.bypassed == shouldBypass)
        return;

    band.bypassed = shouldBypass;
    processor.openUndoGesture (shouldBypass ? "Switch Band Off" : "Switch Band On");
    processor.editBand (index, band);
    processor.closeUndoGesture();
    selectOrShow (index);
}

void TalEqualizerGUI::setDefaultMode (BandMode mode)
{
    // The mode is written as normalised 1 or 0 inside a begin/end gesture so the host records one
    // change; a missing parameter is skipped.
    if (auto* parameter = processor.getParameters().getParameter (Parameters::defaultMode))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (mode == BandMode::Dynamic ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }

    refreshButtonsAndVisibility (readSelectedBand());
}

//==============================================================================
void TalEqualizerGUI::showBandMenu (juce::Point<float> graphPosition, int bandIndex)
{
    auto menu = graph.createBandMenu (bandIndex);
    const auto screenPosition = graph.localPointToGlobal (graphPosition).roundToInt();
    // The menu is asynchronous and the editor may close while it is open; the SafePointer turns
    // that into a no-op.
    const juce::Component::SafePointer<TalEqualizerGUI> panel (this);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 }),
                        [panel, graphPosition, bandIndex] (int itemId) {
                            if (auto* p = panel.getComponent())
                                p->handleBandMenuResult (itemId, graphPosition, bandIndex);
                        });
}

void TalEqualizerGUI::handleBandMenuResult (int itemId, juce::Point<float> graphPosition, int bandIndex)
{
    // Type items add a new band at the clicked point and do not depend on bandIndex.
    if (const auto type = BandMenu::typeForItem (itemId))
    {
        const auto slot = addBandAt (graphPosition, *type);

        if (slot >= 0)
            selectBand (slot);

        return;
    }

    // The menu is modeless: the band may have gone while it was open.
    if (! processor.isBandActive (bandIndex))
        return;

    if (itemId == BandMenu::deleteBand)
    {
        deleteBandAndReselect (bandIndex);
    }
    else if (itemId == BandMenu::toggleBypass)
    {
        setBandBypassed (bandIndex, ! processor.getBand (bandIndex).settings.bypassed);
    }
    else if (const auto newType = BandMenu::newTypeForItem (itemId))
    {
        auto band = processor.getBand (bandIndex).settings;
        // Changing the type keeps the band's other fields, apart from the pass-filter rule.
        band.type = *newType;

        if (isPassFilterType (band.type))
        {
            band.mode = BandMode::Static;
            band.gain = 0.0f;
        }

        processor.editBand (bandIndex, band);
        selectOrShow (bandIndex);
    }
    else if (itemId == BandMenu::listen)
    {
        // The band is selected first, so the selection change reaches listen before the latch is
        // set. Listening turns on unless the processor already listens to this band, in which case
        // it turns off.
        selectOrShow (bandIndex);
        listen.setLatched (processor.getListenBand() != bandIndex, bandIndex);
        refreshButtonsAndVisibility (readSelectedBand());
        graph.refresh();
    }
    else if (itemId == BandMenu::setStatic || itemId == BandMenu::setDynamic)
        editBandFromMenu (bandIndex, [itemId] (BandSettings& band) { band.mode = itemId == BandMenu::setDynamic ? BandMode::Dynamic : BandMode::Static; });
    else if (const auto placement = BandMenu::placementForItem (itemId))
        editBandFromMenu (bandIndex, [p = *placement] (BandSettings& band) { band.placement = p; });
    else if (const auto slope = BandMenu::slopeForItem (itemId))
        editBandFromMenu (bandIndex, [s = *slope] (BandSettings& band) { band.slope = s; });
    else if (const auto source = BandMenu::detectorSourceForItem (itemId))
        editBandFromMenu (bandIndex, [d = *source] (BandSettings& band) { band.detectorSource = d; });
}

void TalEqualizerGUI::editBandFromMenu (int bandIndex, const std::function<void (BandSettings&)>& change)
{
    // Unlike editSelectedBand, this opens no undo gesture around the edit.
    auto band = processor.getBand (bandIndex).settings;
    change (band);
    processor.editBand (bandIndex, band);
    selectOrShow (bandIndex);
}

//==============================================================================
bool TalEqualizerGUI::keyPressed (const juce::KeyPress& key)
{
    // The graph sees every key first; only keys it leaves unused reach the delete handling.
    if (graph.keyPressed (key))
        return true;

    const auto code = key.getKeyCode();

    if (code != juce::KeyPress::deleteKey && code != juce::KeyPress::backspaceKey)
        return false;

    const auto mods = key.getModifiers();

    // With Shift, Ctrl or Alt held, the key is passed on rather than deleting.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    // Consumed even with nothing selected, so the host does not act on it instead.
    if (selectedBand >= 0)
        deleteBandAndReselect (selectedBand);

    return true;
}

void TalEqualizerGUI::timerCallback()
{
    refreshFromProcessor();
}

void TalEqualizerGUI::refreshFromProcessor()
{
    // A band removed elsewhere clears the selection directly, without calling selectBand.
    if (selectedBand >= 0 && ! isSelectionValid())
        selectedBand = -1;

    auto band = readSelectedBand();
    // The reveal eases toward 1 only for a Dynamic band, and toward 0 otherwise.
    const auto target = band.layoutMode() == PanelLayoutMode::dynamicBand ? 1.0f : 0.0f;

    if (std::abs (target - dynamicReveal) > revealSettled)
    {
        dynamicReveal += (target - dynamicReveal) * revealStep;

        if (std::abs (dynamicReveal - target) < revealSnap)
            dynamicReveal = target;

        if (getWidth() > 0 && getHeight() > 0)
            resized();
    }

    // The processor ends listening by itself (band gone, power off, a state applied), and a host
    // may start it: the button and the selection show what is heard.
    if (const auto heard = listen.followProcessor (processor.getListenBand(), selectedBand); heard >= 0)
    {
        selectBand (heard);
        band = readSelectedBand();
    }

    // A knob being dragged keeps its own value, so the timer does not fight the user's hand.
    if (! bandEditor.isAnyKnobHeld())
        bandEditor.showBand (band.settings);

    refreshButtonsAndVisibility (band);
    repaintSurfacesIfChanged (band);
    graph.refresh();
}

void TalEqualizerGUI::setDynamicReveal (float reveal)
{
    // The reveal is clamped to 0..1, and the layout and paint are redone at once rather than eased
    // over ticks.
    dynamicReveal = juce::jlimit (0.0f, 1.0f, reveal);
    refreshButtonsAndVisibility (readSelectedBand());
    resized();
    repaint();
}

//==============================================================================
void TalEqualizerGUI::resized()
{
    // The whole layout depends on the size, the layout mode and the reveal, so any of them
    // changing needs this call.
    layout = computePanelLayout ((float) getWidth(), (float) getHeight(), panelLayoutMode(), dynamicReveal);

    graph.setPanelWidth ((float) getWidth());
    graph.setBounds (layout.graph);
    header.setLayout (layout);
    bandEditor.setLayout (layout);
    brandBadge.setBounds (layout.brandBadge);
}
