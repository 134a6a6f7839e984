/*
 * Checks the panel's geometry in two ways. Fixture tests compare the built panel's controls with
 * exact pixel rectangles at 960x546, and with what computePanelLayout returns for the same size.
 * Plain tests run computePanelLayout over three editor sizes and several mode and reveal
 * combinations and assert structural rules: no overlaps, containment in the graph and band areas,
 * rows and columns lining up, and listen and bypass buttons that stay in place. headerChildren and
 * bandChildren turn a PanelLayout into named rectangles, so a failed overlap or containment check
 * reports which controls are involved.
 */
#include "PanelFixture.h"

#include <iterator>

namespace
{
    // A component ID paired with the rectangle it should occupy in panel coordinates.
    struct ExpectedBounds
    {
        const char* componentId;
        juce::Rectangle<int> bounds;
    };
} // namespace

TEST_F (PanelFixture, HeaderAndGraphSitWhereTheyBelongAt960x546)
{
    // getBounds is in the graph's parent coordinates, while the controls below go through
    // boundsInPanel because they can sit inside nested regions.
    EXPECT_EQ (panel->getGraph().getBounds(), juce::Rectangle<int> (36, 36, 887, 319));

    for (const auto& expected : { ExpectedBounds { "power", { 833, 45, 39, 39 } },
                                  ExpectedBounds { "addBand", { 591, 45, 87, 40 } },
                                  ExpectedBounds { "deleteBand", { 694, 45, 87, 40 } },
                                  ExpectedBounds { "output", { 416, 45, 79, 40 } },
                                  ExpectedBounds { "mix", { 500, 45, 79, 40 } },
                                  ExpectedBounds { "brandBadge", { 96, 43, 54, 54 } } })
        EXPECT_EQ (boundsInPanel (control (expected.componentId)), expected.bounds) << expected.componentId;
}

TEST_F (PanelFixture, DynamicBandFillsTheBandPanelAt960x546)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic) }, 0);
    // A reveal of 1 opens the dynamic column fully, so the dynamic knobs are at their final
    // places.
    panel->setDynamicReveal (1.0f);

    struct TypeButtonPlace
    {
        BandType type;
        int x, y;
    };

    // The six type buttons form a two-column grid at x 63 and 111, with rows at y 403, 436 and 469
    // (33 pixels apart), each button 28 pixels square.
    for (const auto& place : { TypeButtonPlace { BandType::Bell, 63, 403 }, TypeButtonPlace { BandType::Notch, 111, 403 },
                               TypeButtonPlace { BandType::LowShelf, 63, 436 }, TypeButtonPlace { BandType::HighShelf, 111, 436 },
                               TypeButtonPlace { BandType::HighPass, 63, 469 }, TypeButtonPlace { BandType::LowPass, 111, 469 } })
        EXPECT_EQ (boundsInPanel (typeButton (place.type)), juce::Rectangle<int> (place.x, place.y, 28, 28)) << kBandTypeNames[(size_t) place.type];

    for (const auto& expected : { ExpectedBounds { "bandStatic", { 167, 403, 120, 21 } },
                                  ExpectedBounds { "bandDynamic", { 167, 426, 120, 21 } },
                                  ExpectedBounds { "bandPlacement", { 167, 453, 120, 21 } },
                                  ExpectedBounds { "bandSlope", { 167, 476, 120, 21 } },
                                  ExpectedBounds { "Frequency", { 332, 418, 60, 80 } },
                                  ExpectedBounds { "Release", { 796, 418, 53, 73 } },
                                  ExpectedBounds { "Threshold", { 601, 418, 53, 73 } },
                                  ExpectedBounds { "listenBand", { 881, 414, 31, 31 } },
                                  ExpectedBounds { "bandBypass", { 881, 458, 31, 31 } } })
        EXPECT_EQ (boundsInPanel (control (expected.componentId)), expected.bounds) << expected.componentId;

    // The text box size is checked on its own because the knob's bounds include it.
    EXPECT_EQ (knob (releaseKnob).getTextBoxWidth(), 44);
    EXPECT_EQ (knob (releaseKnob).getTextBoxHeight(), 20);
}

TEST_F (PanelFixture, HalfRevealedDynamicColumnIsHalfwayInEveryEdge)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic) }, 0);
    panel->setDynamicReveal (0.5f);

    // Layouts computed directly for reveal 0 and 1 serve as the endpoints against which the
    // panel's live half-revealed layout is compared.
    const auto closed = computePanelLayout (panelWidth, panelHeight, PanelLayoutMode::dynamicBand, 0.0f);
    const auto open = computePanelLayout (panelWidth, panelHeight, PanelLayoutMode::dynamicBand, 1.0f);
    const auto& half = panel->getLayout();

    const auto midway = [] (float a, float b) { return (a + b) / 2.0f; };

    // Half the open width is expected, which is what a linear blend from a closed width of zero
    // gives at 0.5.
    EXPECT_NEAR (half.dynamicColumn.getWidth(), open.dynamicColumn.getWidth() / 2.0f, 1.0e-3f);
    EXPECT_NEAR (half.dynamicColumn.getX(), midway (closed.dynamicColumn.getX(), open.dynamicColumn.getX()), 1.0e-3f);
    EXPECT_NEAR (half.typeColumn.getX(), midway (closed.typeColumn.getX(), open.typeColumn.getX()), 1.0e-3f);
    EXPECT_NEAR (half.primaryColumn.getX(), midway (closed.primaryColumn.getX(), open.primaryColumn.getX()), 1.0e-3f);
    // The panel has to place the knob exactly where its own current layout says.
    EXPECT_EQ (boundsInPanel (knob (releaseKnob)), half.knobs[releaseKnob]->bounds);
    // The knob's alpha follows the reveal, within one 8-bit step.
    EXPECT_NEAR (knob (releaseKnob).getAlpha(), 0.5f, 1.0f / 255.0f);
}

TEST_F (PanelFixture, PassFilterShowsItsColumnsCentredWhateverTheReveal)
{
    setBands ({ makeBand (BandType::HighPass, BandMode::Static) }, 0);
    // Any reveal above zero would do; the pass-filter layout is expected to ignore it.
    panel->setDynamicReveal (0.7f);

    const auto& layout = panel->getLayout();
    // The gaps between the band content's edges and the outer columns are equal only when the
    // columns are centred.
    const auto leftMargin = layout.typeColumn.getX() - layout.bandContent.getX();
    const auto rightMargin = layout.bandContent.getRight() - layout.primaryColumn.getRight();

    EXPECT_EQ (panel->panelLayoutMode(), PanelLayoutMode::passFilter);
    EXPECT_NEAR (leftMargin, rightMargin, 1.0e-3f);
    EXPECT_TRUE (layout.dynamicColumn.isEmpty());
    EXPECT_FALSE (knob (gainKnob).isVisible());
}

//==============================================================================
namespace
{
    // Editor sizes with the panel sizes that remain below the menu bar.
    struct PanelSize
    {
        int editorWidth, editorHeight;
        int panelWidth, panelHeight;
    };

    // The editor puts a menu bar of round (0.09 H) above the panel.
    constexpr PanelSize panelSizes[] { { 500, 312, 500, 284 }, { 960, 600, 960, 546 }, { 1840, 1150, 1840, 1046 } };

    struct LayoutCase
    {
        PanelLayoutMode mode;
        float reveal;
    };

    using Mode = PanelLayoutMode;
    // The cases include reveals that the mode has no column for, such as staticBand at 0.4 and
    // passFilter at 1.0, so the checks cover those combinations too.
    constexpr LayoutCase layoutCases[] { { Mode::noBand, 0.0f }, { Mode::staticBand, 0.0f }, { Mode::staticBand, 0.4f }, { Mode::passFilter, 1.0f }, { Mode::dynamicBand, 0.5f }, { Mode::dynamicBand, 1.0f } };

    using Named = std::pair<juce::String, juce::Rectangle<int>>;

    // The names match the component IDs that the panel tests look up.
    std::vector<Named> headerChildren (const PanelLayout& l)
    {
        return { { "power", l.powerButton }, { "addBand", l.addBandButton }, { "deleteBand", l.deleteBandButton }, { "brandBadge", l.brandBadge }, { "defaultModeCaption", l.defaultModeCaption }, { "defaultStatic", l.defaultStaticButton }, { "defaultDynamic", l.defaultDynamicButton }, { "output", l.outputKnob.bounds }, { "mix", l.mixKnob.bounds } };
    }

    // An empty type column means no band is shown, so nothing is collected. Knobs without an entry
    // or with empty bounds are not laid out in this mode and are left out, so they cannot count as
    // overlaps.
    std::vector<Named> bandChildren (const PanelLayout& l)
    {
        std::vector<Named> children;

        if (l.typeColumn.isEmpty())
            return children;

        children.push_back ({ "bandStatic", l.bandStaticButton });
        children.push_back ({ "bandDynamic", l.bandDynamicButton });
        children.push_back ({ "listenBand", l.listenButton });
        children.push_back ({ "bandBypass", l.bypassButton });

        for (size_t type = 0; type < l.typeButtons.size(); ++type)
            children.push_back ({ kBandTypeNames[type], l.typeButtons[type] });

        for (size_t id = 0; id < l.knobs.size(); ++id)
            if (l.knobs[id].has_value() && ! l.knobs[id]->bounds.isEmpty())
                children.push_back ({ kKnobs[id]->name, l.knobs[id]->bounds });

        return children;
    }

    // Each unordered pair is tested once; the message names both controls and their rectangles.
    void expectNoOverlaps (const std::vector<Named>& children, const juce::String& where)
    {
        for (size_t i = 0; i < children.size(); ++i)
            for (size_t j = i + 1; j < children.size(); ++j)
                EXPECT_FALSE (children[i].second.intersects (children[j].second))
                    << where << ": " << children[i].first << " " << children[i].second.toString()
                    << " overlaps " << children[j].first << " " << children[j].second.toString();
    }

    // Half a pixel of slack lets integer rectangles that were rounded from float areas touch an
    // area's edge.
    void expectInside (const std::vector<Named>& children, juce::Rectangle<float> area, const juce::String& where)
    {
        for (const auto& [name, bounds] : children)
            EXPECT_TRUE (area.expanded (0.5f).contains (bounds.toFloat()))
                << where << ": " << name << " " << bounds.toString() << " leaves " << area.toString();
    }
} // namespace

TEST (PanelLayout, NothingOverlapsOrLeavesThePanelFromSmallestToLargestEditor)
{
    for (const auto& size : panelSizes)
    {
        // Panel height is editor height minus round(0.09 H): 600 - 54 = 546, 312 - round(28.08) =
        // 284, and 1150 - round(103.5) = 1046.
        EXPECT_EQ (size.editorHeight - juce::roundToInt (0.09 * size.editorHeight), size.panelHeight);

        for (const auto& layoutCase : layoutCases)
        {
            const auto l = computePanelLayout ((float) size.panelWidth, (float) size.panelHeight, layoutCase.mode, layoutCase.reveal);
            const auto where = juce::String (size.panelWidth) + "x" + juce::String (size.panelHeight) + " mode "
                             + juce::String ((int) layoutCase.mode) + " reveal " + juce::String (layoutCase.reveal);
            const juce::Rectangle<float> panelBounds { 0.0f, 0.0f, (float) size.panelWidth, (float) size.panelHeight };

            // The graph must lie inside the panel, and the graph and band areas must not share any
            // point.
            EXPECT_TRUE (panelBounds.contains (l.graph.toFloat())) << where;
            EXPECT_FALSE (l.graphArea.intersects (l.bandArea)) << where;

            const auto header = headerChildren (l);
            const auto band = bandChildren (l);
            expectNoOverlaps (header, where);
            expectInside (header, l.graphArea, where);
            expectNoOverlaps (band, where);
            // A pair of pass-filter knobs is wider, so its empty text-box foot reaches into the margin.
            expectInside (band, l.bandArea, where);

            // Every header control gets real bounds in every mode, including noBand.
            for (const auto& [name, bounds] : header)
                EXPECT_FALSE (bounds.isEmpty()) << where << ": " << name;

            if (layoutCase.mode == PanelLayoutMode::noBand)
            {
                // With no band, the empty-state box must exist and lie within the band content.
                EXPECT_TRUE (l.bandContent.contains (l.emptyStateBox) && ! l.emptyStateBox.isEmpty()) << where;
            }
        }
    }
}

// Left to right, the order is brand badge, caption, static button, dynamic button, add-band
// button; the pair shares the add-band button's top and height.
TEST (PanelLayout, DefaultModePairSitsInTheFreeLeftOfTheHeaderRow)
{
    for (const auto& size : panelSizes)
    {
        const auto l = computePanelLayout ((float) size.panelWidth, (float) size.panelHeight, PanelLayoutMode::staticBand, 0.0f);

        EXPECT_GT (l.defaultModeCaption.getX(), l.brandBadge.getRight()) << size.panelWidth;
        EXPECT_LT (l.defaultModeCaption.getRight(), l.defaultStaticButton.getX()) << size.panelWidth;
        EXPECT_LT (l.defaultStaticButton.getRight(), l.defaultDynamicButton.getX()) << size.panelWidth;
        EXPECT_LT (l.defaultDynamicButton.getRight(), l.addBandButton.getX()) << size.panelWidth;
        EXPECT_EQ (l.defaultStaticButton.getY(), l.addBandButton.getY()) << size.panelWidth;
        EXPECT_EQ (l.defaultStaticButton.getHeight(), l.addBandButton.getHeight()) << size.panelWidth;
    }
}

// The type and mode sections must span the primary column top to bottom and end at the dynamic
// column's bottom.
TEST (PanelLayout, TypeAndModeBoxesLineUpWithThePrimaryAndDynamicBoxes)
{
    for (const auto& size : panelSizes)
    {
        const auto l = computePanelLayout ((float) size.panelWidth, (float) size.panelHeight, PanelLayoutMode::dynamicBand, 1.0f);

        for (auto section : { l.typeSection, l.modeSection })
        {
            EXPECT_FLOAT_EQ (section.getY(), l.primaryColumn.getY()) << size.panelWidth;
            EXPECT_FLOAT_EQ (section.getBottom(), l.primaryColumn.getBottom()) << size.panelWidth;
            EXPECT_FLOAT_EQ (section.getBottom(), l.dynamicColumn.getBottom()) << size.panelWidth;
        }

        // The buttons and the placement and slope boxes inside stay clear of the boxes' titles and
        // edges, and of each other, top to bottom.
        const juce::Rectangle<int> rows[] { l.bandStaticButton, l.bandDynamicButton, l.placementBox, l.slopeBox };

        // Each row has to lie inside the mode section and start no higher than the previous row's
        // bottom, so rows may touch but not overlap.
        for (size_t i = 0; i < std::size (rows); ++i)
        {
            EXPECT_TRUE (l.modeSection.contains (rows[i].toFloat())) << size.panelWidth << " row " << i;

            if (i > 0)
            {
                EXPECT_GE (rows[i].getY(), rows[i - 1].getBottom()) << size.panelWidth << " row " << i;
            }
        }
    }
}

// Listen and bypass must keep their staticBand rectangles in every mode that shows a band, be at
// least as tall as a type button, and stay clear of the three columns.
TEST (PanelLayout, ListenAndBandSwitchStayPutWhateverTheModeAndAreAsTallAsTheTypeButtons)
{
    for (const auto& size : panelSizes)
    {
        const auto first = computePanelLayout ((float) size.panelWidth, (float) size.panelHeight, PanelLayoutMode::staticBand, 0.0f);

        for (const auto& layoutCase : layoutCases)
        {
            // With no band, these buttons are not laid out, so there is nothing to compare.
            if (layoutCase.mode == PanelLayoutMode::noBand)
                continue;

            const auto l = computePanelLayout ((float) size.panelWidth, (float) size.panelHeight, layoutCase.mode, layoutCase.reveal);
            const auto where = juce::String (size.panelWidth) + " mode " + juce::String ((int) layoutCase.mode) + " reveal " + juce::String (layoutCase.reveal);

            EXPECT_EQ (l.listenButton, first.listenButton) << where;
            EXPECT_EQ (l.bypassButton, first.bypassButton) << where;
            EXPECT_GE (l.listenButton.getHeight(), l.typeButtons[0].getHeight()) << where;
            EXPECT_GE (l.bypassButton.getHeight(), l.typeButtons[0].getHeight()) << where;

            for (const auto* column : { &l.typeColumn, &l.primaryColumn, &l.dynamicColumn })
                EXPECT_FALSE (column->intersects (l.listenButton.toFloat()) || column->intersects (l.bypassButton.toFloat())) << where;
        }
    }
}
