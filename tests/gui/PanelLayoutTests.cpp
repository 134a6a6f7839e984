#include "PanelFixture.h"

namespace
{
    struct ExpectedBounds
    {
        const char* componentId;
        juce::Rectangle<int> bounds;
    };
} // namespace

TEST_F (PanelFixture, HeaderAndGraphSitWhereTheyBelongAt960x546)
{
    EXPECT_EQ (panel->getGraph().getBounds(), juce::Rectangle<int> (36, 36, 887, 319));

    for (const auto& expected : { ExpectedBounds { "power", { 833, 45, 39, 39 } },
                                  ExpectedBounds { "addBand", { 529, 45, 107, 40 } },
                                  ExpectedBounds { "deleteBand", { 653, 45, 107, 40 } },
                                  ExpectedBounds { "brandBadge", { 96, 43, 54, 54 } } })
        EXPECT_EQ (panel->findChildWithID (expected.componentId)->getBounds(), expected.bounds) << expected.componentId;
}

TEST_F (PanelFixture, PanelPaintsForSnapshots)
{
    writeSnapshot (*panel, "panel-static-bell");
}
