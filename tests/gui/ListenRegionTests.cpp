#include "GraphTestSupport.h"
#include "gui/GraphDrawing.h"
#include "gui/ListenDrawing.h"

#include <gtest/gtest.h>

using namespace GraphTestSupport;

/* What the graph draws for a band heard alone: its region lit across the plot, a mark at its
   node, and nothing of either once listening ends. */
namespace
{
    /** How much the listened picture differs from the plain one in a column, over the plot's lower
        half, where no node or curve of these scenes lies.
    */
    int differenceAt (const juce::Image& listened, const juce::Image& plain, const GraphScene& scene, float frequency)
    {
        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto plot = mapping.getPlotArea();
        const auto x = juce::roundToInt (mapping.frequencyToX (frequency));
        int largest = 0;

        for (auto y = juce::roundToInt (plot.getCentreY()) + 10; y < juce::roundToInt (plot.getBottom()) - 2; ++y)
        {
            const auto a = listened.getPixelAt (x, y), b = plain.getPixelAt (x, y);
            largest = juce::jmax (largest, std::abs ((int) a.getGreen() - (int) b.getGreen()), std::abs ((int) a.getBlue() - (int) b.getBlue()));
        }

        return largest;
    }
} // namespace

TEST (ListenRegion, TheGraphLightsTheRegionEachTypeIsHeardThroughAndNothingElse)
{
    const struct
    {
        BandType type;
        float lit, dark; // a frequency well inside the region, one well outside
    } cases[] = {
        { BandType::Bell, 1000.0f, 60.0f },
        { BandType::Notch, 1000.0f, 12000.0f },
        { BandType::LowShelf, 100.0f, 12000.0f },
        { BandType::HighPass, 100.0f, 12000.0f },
        { BandType::HighShelf, 12000.0f, 100.0f },
        { BandType::LowPass, 12000.0f, 100.0f },
    };

    for (const auto& c : cases)
    {
        auto scene = makeScene();
        scene.setBand (0, makeReadout (c.type, 1000.0f, 0.0f, 4.0f));
        const auto plain = drawScene (scene);
        scene.listenBand = 0;
        const auto listened = drawScene (scene);

        const auto name = getBandTypeName (c.type);
        EXPECT_GE (differenceAt (listened, plain, scene, c.lit), 6) << name << ": the region is lit";
        EXPECT_LE (differenceAt (listened, plain, scene, c.dark), 1) << name << ": outside it nothing changes";

        writeSnapshot (listened, juce::String ("listen-region-") + juce::String (name).replaceCharacter (' ', '-'));
    }
}

TEST (ListenRegion, TheMarkSitsBesideTheNodeInsideTheGraphAndGoesWithListening)
{
    for (const auto gain : { 0.0f, 18.0f, -18.0f })
    {
        auto scene = makeScene();
        scene.setBand (2, makeReadout (BandType::Bell, 2000.0f, gain, 1.0f));
        const auto plain = drawScene (scene);
        scene.listenBand = 2;
        const auto mark = ListenDrawing::markArea (scene);
        const auto listened = drawScene (scene);

        const auto where = "gain " + juce::String (gain);
        EXPECT_TRUE (GraphDrawing::mappingFor (scene).getPlotArea().contains (mark)) << where << ": " << mark.toString();
        EXPECT_GT (largestChannelDifference (listened.getClippedImage (mark.getSmallestIntegerContainer()),
                                             plain.getClippedImage (mark.getSmallestIntegerContainer())),
                   60)
            << where << ": the mark is drawn";

        // A slot that is not active, or power off, draws the plain picture.
        scene.listenBand = 5;
        EXPECT_EQ (largestChannelDifference (drawScene (scene), plain), 0) << where;
    }

    auto scene = makeScene();
    scene.setBand (0, makeReadout (BandType::Bell, 2000.0f, 6.0f, 1.0f));
    scene.powerOn = false;
    const auto off = drawScene (scene);
    scene.listenBand = 0;
    EXPECT_EQ (largestChannelDifference (drawScene (scene), off), 0) << "power off";
}
