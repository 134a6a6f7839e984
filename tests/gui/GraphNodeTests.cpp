#include "GraphTestSupport.h"
#include "gui/BandNodes.h"
#include "gui/GraphDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GraphTestSupport;

/** Where nodes sit on the plot, and which node the pointer picks. */
TEST (GraphNodes, ABellOfSixDecibelsAtOneKilohertzSitsAtItsLogFrequencyAndAThirdDown)
{
    auto scene = makeScene();
    const auto band = makeReadout (BandType::Bell, 1000.0f, 6.0f);
    const auto mapping = GraphDrawing::mappingFor (scene);
    const auto plot = mapping.getPlotArea();

    const auto centre = BandNodes::centre (band.settings, mapping);

    EXPECT_NEAR ((centre.x - plot.getX()) / plot.getWidth(), std::log (50.0) / std::log (1000.0), 1.0e-5);
    EXPECT_NEAR ((centre.y - plot.getY()) / plot.getHeight(), 1.0 / 3.0, 1.0e-5);
}

TEST (GraphNodes, PassFilterNodesStayOnTheZeroDecibelLineWhateverTheirStoredGain)
{
    const auto mapping = GraphDrawing::mappingFor (makeScene());

    for (const auto type : { BandType::HighPass, BandType::LowPass })
        for (const auto storedGain : { -18.0f, 7.5f, 18.0f })
            EXPECT_FLOAT_EQ (BandNodes::centre (makeReadout (type, 500.0f, storedGain).settings, mapping).y, mapping.gainToY (0.0f))
                << "type " << static_cast<int> (type) << ", stored gain " << storedGain;
}

TEST (GraphNodes, ThePointerPicksANodeWithinExactlyTheHitRadiusAndNoFarther)
{
    // W = 1250 makes the radius 15 px and puts a 20 Hz node at x = 50, so the distances are exact.
    auto scene = makeScene (1250.0f, 1150.0f, 650.0f);
    scene.setBand (3, makeReadout (BandType::Bell, 20.0f, 0.0f));
    const auto mapping = GraphDrawing::mappingFor (scene);
    const auto centre = BandNodes::centre (scene.bands[3].settings, mapping);
    const auto radius = BandNodes::hitRadius (scene.panelWidth);

    ASSERT_EQ (centre.x, 50.0f);
    ASSERT_EQ (radius, 15.0f);

    const struct
    {
        juce::Point<float> offset;
        int expected;
    } cases[] = {
        { { 0.0f, 0.0f }, 3 },
        { { -15.0f, 0.0f }, 3 },
        { { -15.01f, 0.0f }, -1 },
        { { 9.0f, 12.0f }, 3 }, // 15 px along a diagonal
        { { 9.0f, 12.01f }, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (BandNodes::hitTest (scene, mapping, centre + c.offset), c.expected)
            << "offset (" << c.offset.x << ", " << c.offset.y << ")";
}

TEST (GraphNodes, OverlappingNodesPickTheHigherSlotUnlessALowerOneIsCloser)
{
    auto scene = makeScene();
    scene.setBand (2, makeReadout (BandType::Bell, 1000.0f, 3.0f));
    scene.setBand (7, makeReadout (BandType::Bell, 1000.0f, 3.0f));
    scene.setBand (5, makeReadout (BandType::Bell, 1000.0f, 3.0f));
    const auto mapping = GraphDrawing::mappingFor (scene);
    const auto centre = BandNodes::centre (scene.bands[2].settings, mapping);

    EXPECT_EQ (BandNodes::hitTest (scene, mapping, centre), 7);

    scene.setBand (7, makeReadout (BandType::Bell, 1000.0f, 4.0f));
    EXPECT_EQ (BandNodes::hitTest (scene, mapping, centre), 5) << "the lower slot is now the closer one";

    scene.setBand (5, {});
    scene.setBand (2, {});
    EXPECT_EQ (BandNodes::hitTest (scene, mapping, centre), 7) << "only the moved node is left within reach";
}

TEST (GraphNodes, AnInactiveSlotIsNeverHit)
{
    auto scene = makeScene();
    auto band = makeReadout (BandType::Bell, 1000.0f, 0.0f);
    band.settings.active = false;
    scene.setBand (0, band);
    const auto mapping = GraphDrawing::mappingFor (scene);

    EXPECT_EQ (BandNodes::hitTest (scene, mapping, BandNodes::centre (band.settings, mapping)), -1);
}

TEST (GraphNodes, DynamicActivityFollowsTheOffsetAsAShareOfTheRange)
{
    const struct
    {
        BandMode mode;
        float range, offset, expected;
    } cases[] = {
        { BandMode::Static, -6.0f, -3.0f, 0.0f },
        { BandMode::Dynamic, -6.0f, 0.0f, 0.0f },
        { BandMode::Dynamic, -6.0f, -3.0f, 0.5f },
        { BandMode::Dynamic, 6.0f, 9.0f, 1.0f },
        { BandMode::Dynamic, 0.0f, 0.05f, 0.5f }, // a range of 0 counts as 0.1
    };

    for (const auto& c : cases)
    {
        auto band = makeReadout (BandType::Bell, 1000.0f, 0.0f, 1.0f, c.mode, c.offset);
        band.settings.range = c.range;
        EXPECT_FLOAT_EQ (BandNodes::dynamicActivity (band), c.expected) << "range " << c.range << ", offset " << c.offset;
    }
}
