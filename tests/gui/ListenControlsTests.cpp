/*
 * The fixture gives three bands in slots 0 to 2, a Static bell, a Static high-pass and a Dynamic
 * bell. Its helpers press and release on a band's node by calling the graph's mouse handlers with
 * hand-built events. After each step expectListening checks that the processor's listen band, the
 * button's lit state and the graph's scene agree. The tests cover the latch following the
 * selection, each way listening must end, power and host requests, the Alt-press that listens only
 * while held, and listening leaving saved state, undo history and preset status untouched.
 */
#include "PanelFixture.h"
#include "gui/BandNodes.h"
#include "gui/ListenDrawing.h"
#include "plugin/Parameters.h"

/* Band listen from the panel: the listen button, the Alt-press on a node, and what the processor
   does to both, driven through the real panel with synthesized events and read back from the
   processor. */
namespace
{
    class ListenControls : public PanelFixture
    {
    protected:
        // Sets the three bands; the ending test calls it again at the top of each case to start
        // from the same bands.
        void SetUp() override
        {
            setBands ({ makeBand (BandType::Bell, BandMode::Static, 200.0f, 4.0f),
                        makeBand (BandType::HighPass, BandMode::Static, 80.0f),
                        makeBand (BandType::Bell, BandMode::Dynamic, 4000.0f, -3.0f) },
                      0);
        }

        juce::Button& listenButton() { return button ("listenBand"); }
        GraphComponent& graph() { return panel->getGraph(); }

        // The node's centre in graph coordinates, from the band's current settings, so it follows
        // a band that has moved.
        juce::Point<float> nodeOf (int slot)
        {
            return BandNodes::centre (processor.getBand (slot).settings, graph().getMapping());
        }

        // An event aimed at the graph as both target and origin, with one click and both times
        // now; dragged tells the graph whether the mouse moved since the press.
        juce::MouseEvent graphEvent (juce::Point<float> position, juce::Point<float> downPosition, juce::ModifierKeys mods, bool dragged)
        {
            const auto now = juce::Time::getCurrentTime();
            return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                     &graph(), &graph(), now, downPosition, now, 1, dragged };
        }

        // Alt held together with the left button, as during an Alt-press.
        static constexpr auto altLeft = juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier;

        void altPress (int slot) { graph().mouseDown (graphEvent (nodeOf (slot), nodeOf (slot), altLeft, false)); }

        void release (juce::Point<float> at, juce::Point<float> from)
        {
            // The release keeps Alt but no button, and counts as dragged whenever it ends away
            // from the press.
            graph().mouseUp (graphEvent (at, from, juce::ModifierKeys::altModifier, at != from));
        }

        /** What the processor plays and what the panel shows of it, after one tick of the panel.
            The button shows the latch; a held Alt-press plays without lighting it.
        */
        void expectListening (int band, const juce::String& where, bool buttonLit)
        {
            panel->refreshFromProcessor();
            EXPECT_EQ (processor.getListenBand(), band) << where;
            EXPECT_EQ (listenButton().getToggleState(), buttonLit) << where << ": the button";
            EXPECT_EQ (graph().readScene().listenBand, band) << where << ": the graph shows it";
        }

        // The processor's saved state as bytes, compared whole to tell whether listening changed
        // what would be saved.
        juce::MemoryBlock stateBlock()
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            return block;
        }
    };
} // namespace

TEST_F (ListenControls, TheButtonLatchesOnTheSelectedBandAndFollowsTheSelection)
{
    expectListening (-1, "at first", false);
    EXPECT_TRUE (listenButton().isVisible());

    // The button latches on the band selected at start, slot 0.
    Mouse::click (listenButton());
    expectListening (0, "clicked on", true);

    panel->selectBand (2);
    expectListening (2, "another band selected", true);

    // A plain press on a node selects it too.
    graph().mouseDown (graphEvent (nodeOf (1), nodeOf (1), juce::ModifierKeys::leftButtonModifier, false));
    release (nodeOf (1), nodeOf (1));
    expectListening (1, "a node pressed", true);

    Mouse::click (listenButton());
    expectListening (-1, "clicked off", false);

    // With the latch off, the selection moves alone.
    panel->selectBand (2);
    expectListening (-1, "the selection moves without listening on", false);
}

TEST_F (ListenControls, ListeningEndsAndTheButtonGoesOutWhereverItsBandCanNoLongerBeHeard)
{
    const struct
    {
        const char* name;
        // Each end is one way the listened band stops being audible, given the panel and the
        // processor.
        std::function<void (TalEqualizerGUI&, TalEqualizerAudioProcessor&)> end;
    } cases[] = {
        { "no band selected", [] (TalEqualizerGUI& gui, TalEqualizerAudioProcessor&) { gui.selectBand (-1); } },
        { "the band deleted", [] (TalEqualizerGUI& gui, TalEqualizerAudioProcessor&) { gui.deleteBandAndReselect (0); } },
        { "the band deleted by another editor", [] (TalEqualizerGUI&, TalEqualizerAudioProcessor& p) { p.deleteBand (0); } },
        { "power off", [] (TalEqualizerGUI&, TalEqualizerAudioProcessor& p) { p.setParameterPlainValue (Parameters::power, 0.0f); } },
        { "a factory preset loaded", [] (TalEqualizerGUI&, TalEqualizerAudioProcessor& p) { p.loadFactoryPreset (p.getFactoryPresetNames()[0]); } },
        { "an undo step", [] (TalEqualizerGUI&, TalEqualizerAudioProcessor& p) { p.undo(); } },
        { "a state restored", [] (TalEqualizerGUI&, TalEqualizerAudioProcessor& p) {
             juce::MemoryBlock block;
             p.getStateInformation (block);
             p.setStateInformation (block.getData(), (int) block.getSize());
         } },
    };

    for (const auto& c : cases)
    {
        // Each case starts over with power on, since earlier cases deleted a band or turned power
        // off.
        SetUp();
        processor.setParameterPlainValue (Parameters::power, 1.0f);

        // One edit to undo, made before listening.
        processor.openUndoGesture ("Edit Band");
        // Slot 2's gain from -3 to -6 dB in its own gesture, so the undo case has a step to take
        // back.
        processor.editBand (2, makeBand (BandType::Bell, BandMode::Dynamic, 4000.0f, -6.0f));
        processor.closeUndoGesture();

        panel->selectBand (0);
        Mouse::click (listenButton());
        expectListening (0, juce::String (c.name) + ", before", true);

        // Ends listening by this case's route.
        c.end (*panel, processor);
        expectListening (-1, c.name, false);

        // The latch is gone for good: the next selection does not start it again.
        for (int slot = 0; slot < kNumBandSlots; ++slot)
            if (processor.isBandActive (slot) && slot != panel->getSelectedBand())
                panel->selectBand (slot);

        expectListening (-1, juce::String (c.name) + ", then another band selected", false);
    }
}

TEST_F (ListenControls, TheButtonCannotListenWithPowerOffAndShowsWhatAHostAskedFor)
{
    // With power off, the button is disabled and the processor refuses to listen, returning false.
    processor.setParameterPlainValue (Parameters::power, 0.0f);
    panel->refreshFromProcessor();
    EXPECT_FALSE (listenButton().isEnabled());
    EXPECT_FALSE (processor.setListenBand (0));

    processor.setParameterPlainValue (Parameters::power, 1.0f);
    panel->refreshFromProcessor();
    ASSERT_TRUE (listenButton().isEnabled());

    // A host listens to band 3 through the plug-in's own interface: the panel selects it, lit.
    ASSERT_TRUE (processor.setListenBand (2));
    expectListening (2, "a host listens", true);
    EXPECT_EQ (panel->getSelectedBand(), 2);

    // -1 stands for no band listened to.
    processor.setListenBand (-1);
    expectListening (-1, "the host stops", false);
}

TEST_F (ListenControls, AnAltPressOnANodeListensOnlyWhileHeldAndTheNodeStillDrags)
{
    // A target 80 pixels right of band 2's node; the check below expects that to raise its
    // frequency.
    const auto from = nodeOf (2);
    const auto to = from + juce::Point<float> { 80.0f, 0.0f };
    const auto frequencyBefore = processor.getBand (2).settings.frequency;

    altPress (2);
    // Held: the processor listens and the band is selected, yet the button stays dark.
    expectListening (2, "held", false);
    EXPECT_EQ (panel->getSelectedBand(), 2);

    // Still held with Alt while dragging: the node moves and listening goes on.
    graph().mouseDrag (graphEvent (to, from, altLeft, true));
    expectListening (2, "held while dragging", false);
    EXPECT_GT (processor.getBand (2).settings.frequency, frequencyBefore) << "the node moved";

    release (to, from);
    // With no latch on, releasing ends the held listen.
    expectListening (-1, "released, with the button off", false);

    // With the button on, the press moves the latched listen to the pressed band as a selection
    // does, and the release leaves it there, lit.
    panel->selectBand (0);
    Mouse::click (listenButton());
    // The Alt-press on band 1 takes the latch along with it.
    altPress (1);
    expectListening (1, "held with the button on", true);
    release (nodeOf (1), nodeOf (1));
    expectListening (1, "released with the button on", true);
}

TEST_F (ListenControls, ListeningIsNotSavedNotAnUndoStepAndLeavesThePresetUnmodified)
{
    // A named current preset, so isPresetModified has a preset to compare against.
    processor.setCurrentPreset ("Vocal Tuck", false, false);
    const auto before = stateBlock();
    // Count of undo steps before listening, compared at the end.
    const auto undoSteps = processor.getUndoManager().getUndoDescriptions().size();

    Mouse::click (listenButton());
    ASSERT_EQ (processor.getListenBand(), 0);
    // The saved state must match byte for byte while latched.
    EXPECT_EQ (stateBlock(), before) << "while latched";

    altPress (1);
    ASSERT_EQ (processor.getListenBand(), 1);
    EXPECT_EQ (stateBlock(), before) << "while held";
    release (nodeOf (1), nodeOf (1));

    Mouse::click (listenButton());
    ASSERT_EQ (processor.getListenBand(), -1);
    EXPECT_EQ (stateBlock(), before) << "after";
    EXPECT_EQ (processor.getUndoManager().getUndoDescriptions().size(), undoSteps);
    EXPECT_FALSE (processor.isPresetModified());
}

TEST_F (ListenControls, TheButtonIsReachedByTabAndNamesItselfForScreenReaders)
{
    auto& b = listenButton();
    // Focusable by keyboard, titled Listen, with a description, and exposed to accessibility
    // clients.
    EXPECT_TRUE (b.getWantsKeyboardFocus());
    EXPECT_EQ (b.getTitle(), "Listen");
    EXPECT_FALSE (b.getDescription().isEmpty());
    EXPECT_TRUE (b.isAccessible());

    // Return on the focused button clicks it.
    EXPECT_TRUE (static_cast<juce::Component&> (b).keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    // The click's effect gets 50 ms of the message loop; then the processor listens to the
    // selected slot 0.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (processor.getListenBand(), 0);
}
