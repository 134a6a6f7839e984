/*
 * Checks where the panel's add-band button puts a new band. Each case fills every slot, with its
 * own bands followed by kDefaultBand, clears the selection, refreshes the panel and clicks the
 * button. It then expects the new band in the next slot, selected, at 0 dB, at the geometric
 * middle of the widest gap between 20 Hz, 20 kHz and the existing frequencies. The new node must
 * also lie farther than the hit radius from every existing node.
 */
#include "PanelFixture.h"
#include "gui/BandNodes.h"

#include <cmath>

namespace
{
    // One scenario: the bands loaded before the click and the frequency the new band should get.
    struct PlacementCase
    {
        const char* name;
        std::vector<BandSettings> bands;
        float expectedFrequency;
    };

    BandSettings withGain (BandSettings band, float gain)
    {
        band.gain = gain;
        return band;
    }
} // namespace

TEST_F (PanelFixture, AddBandOnAFreshInstancePlacesTheBandWhereItCanBeSeen)
{
    // A fresh processor has one active band, so the new band goes to slot 1.
    ASSERT_EQ (processor.getNumActiveBands(), 1);

    Mouse::click (button ("addBand"));

    ASSERT_EQ (panel->getSelectedBand(), 1);
    // sqrt (20 * 1000) is about 141.4 Hz, the log-scale middle between 20 Hz and the band at 1
    // kHz.
    EXPECT_NEAR (processor.getBand (1).settings.frequency, std::sqrt (20.0f * 1000.0f), 0.5f);
    EXPECT_NEAR (processor.getBand (1).settings.gain, 0.0f, 1.0e-3f);
}

TEST_F (PanelFixture, AddBandGoesToTheMiddleOfTheWidestFreeStretchWhereverTheBandsAre)
{
    const auto bell = [] (float f) { return makeBand (BandType::Bell, BandMode::Static, f); };

    // Each expected value is a geometric mean: for bands at 20, 2000 and 20000 Hz the gaps span
    // factors 100 and 10, so the band goes to sqrt (20 * 2000) = 200 Hz; for 141 Hz and 1 kHz the
    // top gap, a factor 20, wins over two of about 7.07. Gain, and a high-pass drawn at 0 dB, do
    // not change the choice.
    const PlacementCase cases[] = {
        { "a Bell at 1 kHz", { bell (1000.0f) }, std::sqrt (20.0f * 1000.0f) },
        { "no band at all", {}, std::sqrt (20.0f * 20000.0f) },
        { "a Bell at 1 kHz raised 6 dB", { withGain (bell (1000.0f), 6.0f) }, std::sqrt (20.0f * 1000.0f) },
        { "the first band moved to 5 kHz", { withGain (bell (5000.0f), -4.0f) }, std::sqrt (20.0f * 5000.0f) },
        { "the first band moved to 60 Hz", { bell (60.0f) }, std::sqrt (60.0f * 20000.0f) },
        { "a Bell near 1 kHz", { bell (950.0f) }, std::sqrt (20.0f * 950.0f) },
        { "a High-pass at 1 kHz, drawn at 0 dB", { withGain (makeBand (BandType::HighPass, BandMode::Static, 1000.0f), 6.0f) }, std::sqrt (20.0f * 1000.0f) },
        { "bands at 1 kHz and 141 Hz", { bell (1000.0f), bell (141.42f) }, std::sqrt (1000.0f * 20000.0f) },
        { "bands spread low", { bell (1000.0f), bell (5000.0f), bell (8000.0f), bell (40.0f) }, std::sqrt (40.0f * 1000.0f) },
        { "bands at both ends", { bell (20.0f), bell (20000.0f), bell (2000.0f) }, std::sqrt (20.0f * 2000.0f) },
    };

    for (const auto& c : cases)
    {
        // Every slot is overwritten, so no band from the previous case lingers.
        for (int i = 0; i < kNumBandSlots; ++i)
            processor.setBand (i, i < (int) c.bands.size() ? c.bands[(size_t) i] : kDefaultBand, false);

        // The selection is cleared and the panel refreshed, so the click sees only this case's
        // bands.
        panel->selectBand (-1);
        panel->refreshFromProcessor();

        Mouse::click (button ("addBand"));

        const auto added = (int) c.bands.size();
        ASSERT_EQ (panel->getSelectedBand(), added) << c.name;
        const auto band = processor.getBand (added).settings;
        // Compared as a ratio, so the 0.1% tolerance scales with the frequency.
        EXPECT_NEAR (band.frequency / c.expectedFrequency, 1.0f, 1.0e-3f) << c.name << ": " << band.frequency << " Hz";
        EXPECT_NEAR (band.gain, 0.0f, 1.0e-3f) << c.name;

        const auto scene = panel->getGraph().readScene();
        const auto mapping = panel->getGraph().getMapping();
        const auto node = BandNodes::centre (band, mapping);

        // A click on the new node must not land on an older one: each older centre must lie
        // farther away than the hit radius for this panel width.
        for (int i = 0; i < added; ++i)
            EXPECT_GT (node.getDistanceFrom (BandNodes::centre (scene.bands[(size_t) i].settings, mapping)), BandNodes::hitRadius (panelWidth))
                << c.name << ": the new node lies on band " << i;
    }
}
