#include "GraphTestSupport.h"
#include "gui/BandNodes.h"
#include "gui/GraphDrawing.h"
#include "gui/ResponsePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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

namespace
{
    /** The y of a drawn curve (a polyline, one point per pixel column) at x, between its points. */
    float curveYAt (const juce::Path& curve, float x)
    {
        juce::Path::Iterator it (curve);
        auto previous = std::optional<juce::Point<float>>();

        while (it.next())
        {
            const juce::Point<float> point { it.x1, it.y1 };

            if (previous.has_value() && previous->x <= x && x <= point.x)
                return previous->x == point.x ? point.y : juce::jmap (x, previous->x, point.x, previous->y, point.y);

            previous = point;
        }

        return std::nanf ("");
    }

    BandReadout placed (BandType type, float frequency, float gain, BandPlacement placement, PassSlope slope = PassSlope::db12)
    {
        auto band = makeReadout (type, frequency, gain);
        band.settings.placement = placement;
        band.settings.slope = slope;
        return band;
    }
} // namespace

/* With a band off Stereo each node sits on its own placement's drawn curve, where the other bands
   of that placement (and the Stereo ones) lift or pull it; with only Stereo bands, or with one
   channel, the nodes stay at their gains, where they always were. */
TEST (GraphNodes, EachNodeSitsOnItsOwnPlacementsCurveOnlyWhilePlacementCurvesAreDrawn)
{
    auto scene = makeScene();
    scene.sampleRate = 48000.0;
    scene.setBand (0, placed (BandType::HighPass, 40.0f, 0.0f, BandPlacement::Stereo, PassSlope::db48));
    scene.setBand (1, placed (BandType::Bell, 250.0f, 5.0f, BandPlacement::Mid));
    scene.setBand (2, placed (BandType::Bell, 300.0f, 4.0f, BandPlacement::Mid)); // lifts band 2's node
    scene.setBand (3, placed (BandType::HighShelf, 6000.0f, 4.0f, BandPlacement::Side));
    scene.setBand (4, placed (BandType::LowPass, 12000.0f, 0.0f, BandPlacement::Left, PassSlope::db24));
    scene.setBand (5, placed (BandType::Bell, 2500.0f, -6.0f, BandPlacement::Left));
    scene.setBand (6, placed (BandType::Bell, 900.0f, 3.0f, BandPlacement::Stereo));

    const auto mapping = GraphDrawing::mappingFor (scene);
    ResponseCurveCache cache;
    const auto paths = buildResponsePaths (scene, mapping.getPlotArea(), cache);
    ASSERT_TRUE (paths.perPlacement);

    for (int i = 0; i <= 6; ++i)
    {
        const auto& band = scene.bands[(size_t) i].settings;
        const auto node = BandNodes::placedCentre (scene, i, mapping);
        const auto curveY = curveYAt (paths.placementCurves[(size_t) band.placement], node.x);

        EXPECT_FLOAT_EQ (node.x, BandNodes::centre (band, mapping).x) << "band " << i;
        EXPECT_NEAR (node.y, curveY, 0.75f) << "band " << i << " on the " << kBandPlacementNames[(size_t) band.placement] << " curve";
        EXPECT_EQ (BandNodes::hitTest (scene, mapping, node), i) << "band " << i << " is picked where it is drawn";
    }

    // The two Mid bells add up: the first one's node is well above its own 5 dB.
    EXPECT_LT (BandNodes::placedCentre (scene, 1, mapping).y, mapping.gainToY (7.0f));

    // One channel: every band is heard as Stereo, so one curve and the nodes at their gains.
    auto mono = scene;
    mono.placementApplies = false;
    EXPECT_FALSE (buildResponsePaths (mono, mapping.getPlotArea(), cache).perPlacement);

    // Only Stereo bands: the nodes exactly where they always were.
    auto stereo = scene;

    for (auto& band : stereo.bands)
        band.settings.placement = BandPlacement::Stereo;

    for (const auto* s : { &mono, &stereo })
        for (int i = 0; i <= 6; ++i)
            EXPECT_EQ (BandNodes::placedCentre (*s, i, mapping), BandNodes::centre (s->bands[(size_t) i].settings, mapping))
                << "band " << i << (s == &mono ? " with one channel" : " with only Stereo bands");
}
