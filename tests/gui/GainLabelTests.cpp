#include "GraphTestSupport.h"
#include "gui/DrawnText.h"
#include "gui/GraphDrawing.h"
#include "gui/ReadableText.h"

#include <gtest/gtest.h>

using namespace GraphTestSupport;

namespace
{
    constexpr float gainLines[] = { -18.0f, -12.0f, -6.0f, 0.0f, 6.0f, 12.0f, 18.0f };

    /** The panel's width and the graph's size at 50, 75, 100, 125 and 150 % of a 1115-wide editor. */
    const struct
    {
        float panelWidth, width, height;
    } graphSizes[] = { { 558.0f, 518.0f, 173.0f }, { 836.0f, 773.0f, 274.0f }, { 1115.0f, 1031.0f, 375.0f }, { 1394.0f, 1289.0f, 475.0f }, { 1673.0f, 1547.0f, 575.0f } };
} // namespace

TEST (GainLabels, EachRestsAboveItsLineInsteadOfBeingStruckThrough)
{
    for (const auto& size : graphSizes)
    {
        const auto scene = makeScene (size.panelWidth, size.width, size.height);
        const auto mapping = GraphDrawing::mappingFor (scene);

        for (auto gain : gainLines)
        {
            const auto lineRow = (float) juce::roundToInt (mapping.gainToY (gain));
            const auto area = GraphDrawing::gainLabelArea (mapping, gain, size.panelWidth);

            EXPECT_LE (area.getBottom(), lineRow) << gain << " dB at panel width " << size.panelWidth;
            EXPECT_FALSE (area.getY() <= lineRow && lineRow < area.getBottom()) << gain << " dB at panel width " << size.panelWidth;
        }
    }
}

TEST (GainLabels, TheZeroLabelStaysClearOfAFlatCurve)
{
    for (const auto& size : graphSizes)
    {
        const auto scene = makeScene (size.panelWidth, size.width, size.height);
        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto zeroRow = (float) juce::roundToInt (mapping.gainToY (0.0f));
        const auto labelArea = GraphDrawing::gainLabelArea (mapping, 0.0f, size.panelWidth);
        GraphPaintCache cache;
        const PanelPalette palette;

        const auto drawn = DrawnText::record ((int) size.width, (int) size.height,
                                              [&] (juce::Graphics& g) { GraphDrawing::paintGraph (g, scene, palette, cache); });

        auto found = 0;

        for (const auto& glyph : drawn)
        {
            if (! labelArea.expanded (2.0f).intersects (glyph.ink))
                continue;

            ++found;
            // The flat curve's core is 0.0038 W wide about the 0 dB line.
            EXPECT_LE (glyph.ink.getBottom(), zeroRow - 0.0019f * size.panelWidth) << "panel width " << size.panelWidth;
        }

        EXPECT_GE (found, 3) << "\"0 dB\" at panel width " << size.panelWidth;
    }
}

/** A curve passing right behind a label: the label's ground stays the panel's colour, so its text
    keeps the contrast it has over the empty graph, at every display size.
*/
TEST (GainLabels, EachKeepsItsGroundWhenACurveRunsBehindIt)
{
    const PanelPalette palette;

    for (const auto& size : { graphSizes[0], graphSizes[2], graphSizes[4] })
    {
        const auto font = ReadableText::font (0.0096f * size.panelWidth);

        // The +18 dB label sits above the plot, where no curve can reach.
        for (auto gain : { -18.0f, -12.0f, -6.0f, 0.0f, 6.0f, 12.0f })
        {
            const auto context = ::testing::Message() << juce::String (gain) << " dB at panel width " << size.panelWidth;
            auto scene = makeScene (size.panelWidth, size.width, size.height);
            const auto mapping = GraphDrawing::mappingFor (scene);
            const auto area = GraphDrawing::gainLabelArea (mapping, gain, size.panelWidth);
            const auto backing = GraphDrawing::gainLabelBacking (area, font, juce::String (gain) + " dB").reduced (1.0f).toNearestIntEdges();

            // A low shelf is flat at its gain through the labels' column, far below its frequency.
            const auto throughLabel = mapping.yToGain (area.getCentreY());
            const auto awayFromLabel = gain > -3.0f ? -15.0f : 9.0f;

            scene.setBand (0, makeReadout (BandType::LowShelf, 2000.0f, throughLabel));
            const auto crossed = drawScene (scene, palette);
            scene.setBand (0, makeReadout (BandType::LowShelf, 2000.0f, awayFromLabel));
            const auto clear = drawScene (scene, palette);

            const auto difference = [&] (juce::Rectangle<int> region) {
                return largestChannelDifference (crossed.getClippedImage (region), clear.getClippedImage (region));
            };

            // Right of the backing the curve shows in full: it does run through the label's rows.
            EXPECT_GT (difference (backing.withX (backing.getRight() + 2).withWidth (backing.getWidth())), 100) << context;
            EXPECT_LE (difference (backing), 40) << context;
        }
    }
}
