/*
 * Checks a dynamic band's detector source as the panel and graph handle it. The source can be set
 * from the panel switch and from the band menu, a knob edit keeps it, and undo brings it back. The
 * panel's dynamic title and the graph's side-chain trace follow whether a side-chain bus is
 * connected. The helpers switch the processor's side-chain input between stereo and disabled and
 * run one silent block, so each case starts with the connection it names. After changing the
 * processor, each test calls refreshFromProcessor so the panel reads its state back before
 * asserting.
 */
#include "GraphTestSupport.h"
#include "PanelFixture.h"
#include "gui/BandMenu.h"
#include "gui/ProcessorScene.h"

namespace
{
    /** The side-chain bus switched on (a host connecting one, stereo) or off, and played at 48 kHz. */
    bool prepareWithSidechain (TalEqualizerAudioProcessor& processor, bool withSidechain)
    {
        auto layout = processor.getBusesLayout();
        // Only the side-chain input bus changes; the main buses keep whatever layout the processor
        // already has.
        layout.inputBuses.getReference (TalEqualizerAudioProcessor::kSidechainBus) = withSidechain ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();

        // A refused layout returns false, so callers fail their ASSERT instead of preparing with a
        // layout the case did not ask for.
        if (! processor.setBusesLayout (layout))
            return false;

        processor.prepareToPlay (48000.0, 512);
        return true;
    }

    /** One block through the processor with its side-chain bus on or off. */
    void playBlock (TalEqualizerAudioProcessor& processor, bool withSidechain)
    {
        ASSERT_TRUE (prepareWithSidechain (processor, withSidechain));

        // Two main channels plus two side-chain channels when the bus is on, so 4; otherwise only
        // the main stereo pair, cleared to silence.
        juce::AudioBuffer<float> buffer (withSidechain ? 4 : 2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    BandSettings onSidechain (BandSettings band)
    {
        band.detectorSource = DetectorSource::sidechain;
        return band;
    }
} // namespace

TEST_F (PanelFixture, TheSidechainSwitchSetsTheDynamicBandsSourceAndKnobEditsKeepIt)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static), makeBand (BandType::Bell, BandMode::Dynamic, 3000.0f) }, 1);
    auto& sidechain = button ("bandDetectorSource");
    ASSERT_TRUE (sidechain.isVisible() && sidechain.isEnabled() && ! sidechain.getBounds().isEmpty());
    EXPECT_FALSE (sidechain.getToggleState());
    // The switch has to sit inside the layout's dynamic column, next to the knobs it belongs with.
    EXPECT_TRUE (boundsInPanel (sidechain).intersects (panel->getLayout().dynamicColumn.toNearestInt())) << "with the dynamic knobs";

    // The click changes only band 1, the dynamic band; band 0 must stay on thisTrack, and the edit
    // has to leave an undo step.
    Mouse::click (sidechain);
    EXPECT_EQ (processor.getBand (1).settings.detectorSource, DetectorSource::sidechain);
    EXPECT_EQ (processor.getBand (0).settings.detectorSource, DetectorSource::thisTrack);
    ASSERT_TRUE (processor.canUndo());

    // The synchronous notification applies the edit at once, so the source can be checked on the
    // next line.
    knob (thresholdKnob).setValue (-40.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.getBand (1).settings.detectorSource, DetectorSource::sidechain) << "a knob edit keeps the source";

    // Two undos, one for the knob edit and one for the switch click, bring the source back to
    // thisTrack; the refresh then lets the toggle show it.
    processor.undo();
    processor.undo();
    panel->refreshFromProcessor();
    EXPECT_EQ (processor.getBand (1).settings.detectorSource, DetectorSource::thisTrack);
    EXPECT_FALSE (sidechain.getToggleState());

    // A static band has no dynamic column to listen with.
    panel->selectBand (0);
    // The refresh is what updates the switch's enabled state after the selection moves to the
    // static band.
    panel->refreshFromProcessor();
    EXPECT_FALSE (sidechain.isEnabled());
}

TEST_F (PanelFixture, ABandOnTheSidechainSaysSoInWordsWhileNoSidechainIsConnected)
{
    // Band 0 listens to the side-chain and band 1 to its own track, so only band 0 can miss a
    // side-chain.
    setBands ({ onSidechain (makeBand (BandType::Bell, BandMode::Dynamic)), makeBand (BandType::Bell, BandMode::Dynamic, 3000.0f) }, 0);

    const struct
    {
        int band;
        bool connected;
        const char* title;
    } cases[] = {
        { 0, false, "No side-chain connected" },
        { 1, false, "Dynamic" }, // on its own track, nothing is missing
        { 0, true, "Dynamic" },
    };

    for (const auto& c : cases)
    {
        // Each case prepares again with the bus on or off, so the processor's connection state
        // matches the case before the title is read.
        playBlock (processor, c.connected);
        panel->selectBand (c.band);
        panel->refreshFromProcessor();
        EXPECT_EQ (panel->getBandEditor().getDynamicTitle(), juce::String (c.title)) << c.band << (c.connected ? " connected" : " not connected");
    }

    // The snapshot is taken in the one state that shows the warning title: band 0 with no
    // side-chain.
    playBlock (processor, false);
    panel->selectBand (0);
    panel->refreshFromProcessor();
    writeSnapshot (*panel, "sidechain-band-not-connected");
}

TEST_F (PanelFixture, TheBandMenuSetsTheDetectorSourceAndTicksIt)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic) }, 0);
    // The item after firstDetectorSource picks the side-chain source, as the next check shows.
    panel->handleBandMenuResult (BandMenu::firstDetectorSource + 1, { 100.0f, 100.0f }, 0);
    EXPECT_EQ (processor.getBand (0).settings.detectorSource, DetectorSource::sidechain);

    const auto menu = panel->getGraph().createBandMenu (0);
    int numSources = 0;

    // Passing true makes the iterator walk into submenus too, so source items are found at any
    // depth.
    for (juce::PopupMenu::MenuItemIterator i (menu, true); i.next();)
    {
        // Items that are not detector sources give an empty result and are skipped.
        if (const auto source = BandMenu::detectorSourceForItem (i.getItem().itemID))
        {
            EXPECT_EQ (i.getItem().isTicked, *source == DetectorSource::sidechain) << i.getItem().text;
            ++numSources;
        }
    }

    // Each detector source must appear exactly once, and only the side-chain item is ticked.
    EXPECT_EQ (numSources, kNumDetectorSources);

    // firstDetectorSource itself maps to thisTrack, which sets the band back.
    panel->handleBandMenuResult (BandMenu::firstDetectorSource, { 100.0f, 100.0f }, 0);
    EXPECT_EQ (processor.getBand (0).settings.detectorSource, DetectorSource::thisTrack);
}

TEST (SidechainSpectrum, AThirdTraceWithTheInputsOnlyWhileASidechainComesIn)
{
    // A loud side-chain, a silent track: only the side-chain's trace has anything to show.
    TalEqualizerAudioProcessor processor;
    ASSERT_TRUE (prepareWithSidechain (processor, true));
    processor.setSpectrumMode (SpectrumMode::inputAndOutput);
    processor.addSpectrumViewer();

    juce::MidiBuffer midi;

    // 40 blocks of 512 samples are 20480 samples, about 0.43 s at 48 kHz.
    for (int block = 0; block < 40; ++block)
    {
        juce::AudioBuffer<float> buffer (4, 512);
        buffer.clear();

        // Only channels 2 and 3, the side-chain pair, get the 1 kHz sine. Indexing by block * 512
        // + i keeps the phase continuous across blocks.
        for (int i = 0; i < 512; ++i)
            for (int channel : { 2, 3 })
                buffer.setSample (channel, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * (float) (block * 512 + i) / 48000.0f));

        processor.processBlock (buffer, midi);
    }

    auto scene = readGraphScene (processor, 960.0f, 960.0f, 300.0f, -1, -1);
    ASSERT_TRUE (scene.drawsSidechainSpectrum());
    // Somewhere in the side-chain trace the loud key must rise above -30 dB.
    EXPECT_GT (*std::max_element (scene.sidechainSpectrumDb.begin(), scene.sidechainSpectrumDb.end()), -30.0f);

    // Drawn: a picture with the trace differs from one without it.
    auto without = scene;
    // Changing only the connected flag in a copy leaves the trace as the one difference between
    // the two scenes.
    without.sidechainConnected = false;
    EXPECT_FALSE (without.drawsSidechainSpectrum());
    EXPECT_FALSE (scene.drawsSamePictureAs (without));
    const auto withTrace = GraphTestSupport::drawScene (scene);
    // Some channel of some pixel has to differ by more than 60 once the trace is drawn.
    EXPECT_GT (GraphTestSupport::largestChannelDifference (withTrace, GraphTestSupport::drawScene (without)), 60);
    GraphTestSupport::writeSnapshot (withTrace, "sidechain-spectrum");

    // Output only: no side-chain trace, connected or not.
    scene.spectrumMode = SpectrumMode::output;
    EXPECT_FALSE (scene.drawsSidechainSpectrum());
    // Pairs with the addSpectrumViewer call above.
    processor.removeSpectrumViewer();
}

TEST_F (PanelFixture, ABandDuckedByASidechainShowsItsMovingGainAndTheSidechainsSpectrum)
{
    // Noise on the track; a loud 2.5 kHz key in the side-chain ducks the band at 2.5 kHz.
    auto band = onSidechain (makeDynamic (makeActiveBand (BandType::Bell, 2500.0f, 2.0f, 1.4f), -40.0f, -12.0f, 5.0f, 200.0f));
    setBands ({ makeBand (BandType::LowShelf, BandMode::Static, 120.0f, 3.0f), band }, 1);

    ASSERT_TRUE (prepareWithSidechain (processor, true));
    processor.setSpectrumMode (SpectrumMode::inputAndOutput);
    processor.addSpectrumViewer();

    // A fixed seed makes the noise, and so the snapshot, repeat from run to run.
    juce::Random random (3);
    juce::MidiBuffer midi;

    // 120 blocks are 61440 samples, 1.28 s at 48 kHz.
    for (int block = 0; block < 120; ++block)
    {
        juce::AudioBuffer<float> buffer (4, 512);

        for (int i = 0; i < 512; ++i)
        {
            // The key runs at the band's 2500 Hz, with its phase carried across blocks.
            const auto key = 0.4f * std::sin (juce::MathConstants<float>::twoPi * 2500.0f * (float) (block * 512 + i) / 48000.0f);

            // Channels 0 and 1 get noise within plus or minus 0.2, and channels 2 and 3 the 0.4
            // key.
            for (int channel = 0; channel < 4; ++channel)
                buffer.setSample (channel, i, channel < 2 ? 0.2f * (2.0f * random.nextFloat() - 1.0f) : key);
        }

        processor.processBlock (buffer, midi);
    }

    panel->setDynamicReveal (1.0f); // the dynamic column's slide over
    panel->refreshFromProcessor();
    // More than 8 dB of cut shows the band is ducking on the side-chain key.
    EXPECT_LT (processor.getBand (1).dynamicGainDb, -8.0f);
    // With the side-chain connected, the title is the plain one, not the warning.
    EXPECT_EQ (panel->getBandEditor().getDynamicTitle(), "Dynamic");
    EXPECT_TRUE (button ("bandDetectorSource").getToggleState());
    writeSnapshot (*panel, "sidechain-band-at-work");
    processor.removeSpectrumViewer();
}
