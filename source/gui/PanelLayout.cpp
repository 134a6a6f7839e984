#include "PanelLayout.h"

#include "ReadableText.h"

namespace
{
    using RectF = juce::Rectangle<float>;

    // Every length is a fraction of the panel width W, so the panel scales with the window.
    struct Builder
    {
        float W, H;
        PanelLayout& out;

        void layoutHeader()
        {
            const auto inner = RectF (0.0f, 0.0f, W, H).reduced (0.016f * W, 0.016f * W);
            auto content = inner.reduced (0.016f * W, 0.015f * W);
            out.bandArea = content.removeFromBottom (0.305f * content.getHeight());
            content.removeFromBottom (juce::jmin (content.getHeight(), 0.008f * W));
            out.graphArea = content;
            out.graph = out.graphArea.reduced (0.006f * W, 0.006f * W).toNearestInt();

            auto header = out.graphArea.reduced (0.018f * W, 0.016f * W);
            auto topBar = header.removeFromTop (0.12f * out.graphArea.getHeight());
            auto right = topBar.removeFromRight (0.58f * topBar.getWidth());

            const auto D = 0.99f * topBar.getHeight();
            out.powerButton = RectF (right.getRight() - 2.0f * D, topBar.getCentreY() - D / 2.0f, D, D).toNearestInt();
            right.removeFromRight (D + 0.006f * W);

            // The band buttons are a little narrower than their slot once was, so that the Output
            // and Mix knobs fit left of them.
            const auto F = 0.19f * right.getWidth();
            const auto slot = right.removeFromRight (2.0f * F);
            out.deleteBandButton = RectF (slot.getX(), topBar.getY(), F, topBar.getHeight()).toNearestInt();

            for (auto gap : { 0.35f * 0.006f * W, 1.5f * 0.006f * W, 0.006f * W })
                right.removeFromRight (gap);

            out.addBandButton = right.removeFromRight (F).toNearestInt();
            right.removeFromRight (0.012f * W);
            layoutGlobalKnobs (right.withLeft (juce::jmax (right.getX(), right.getRight() - 0.17f * W)));

            out.brandBadge = { (int) (0.1f * W), (int) (0.08f * H), (int) (0.1f * H), (int) (0.1f * H) };

            // The default-mode pair and its caption sit in the free left part of the header row, right
            // of the badge; on a narrow row the caption gives way first.
            const auto gap = 0.006f * W;
            auto row = topBar.withLeft (juce::jmin (topBar.getRight(), (float) out.brandBadge.getRight() + 0.014f * W));
            const auto captionW = juce::jmin (0.065f * W, juce::jmax (0.0f, row.getWidth() - 2.0f * (0.09f * W + gap)));
            out.defaultModeCaption = row.removeFromLeft (captionW).toNearestInt();
            row.removeFromLeft (gap);
            const auto buttonW = juce::jmax (0.0f, juce::jmin (0.09f * W, (row.getWidth() - gap) / 2.0f));
            out.defaultStaticButton = row.removeFromLeft (buttonW).toNearestInt();
            row.removeFromLeft (gap);
            out.defaultDynamicButton = row.removeFromLeft (buttonW).toNearestInt();
        }

        // Output then Mix, each a knob as tall as the row with its caption over its value beside it.
        void layoutGlobalKnobs (RectF area)
        {
            const auto gap = 0.006f * W;
            const auto cellW = juce::jmax (0.0f, (area.getWidth() - gap) / 2.0f);
            const auto D = juce::jmin (area.getHeight(), 0.45f * cellW);

            for (auto* knob : { &out.outputKnob, &out.mixKnob })
            {
                const auto cell = area.removeFromLeft (cellW);
                area.removeFromLeft (gap);
                const auto textW = cell.getWidth() - D;

                knob->bounds = cell.toNearestInt();
                knob->textBoxWidth = juce::roundToInt (textW);
                knob->textBoxHeight = juce::roundToInt (0.5f * cell.getHeight());
                knob->textBoxFontHeight = 0.36f * cell.getHeight();

                const auto caption = RectF (cell.getX() + D, cell.getY(), textW, 0.5f * cell.getHeight());
                (knob == &out.outputKnob ? out.outputCaption : out.mixCaption) = caption.toNearestInt();
            }
        }

        void layoutBandColumns (float t)
        {
            const auto c = out.bandContent;
            const auto typeW = 0.29f * c.getWidth();
            const auto gap1 = juce::jmin (c.getWidth() - typeW, 0.01f * W);
            const auto rest = c.getWidth() - typeW - gap1;
            const auto primaryW = 0.43f * rest;
            const auto gap2 = juce::jmin (rest - primaryW, 0.008f * W);
            // The band's listen and on/off buttons keep a strip at the right that the columns never
            // slide over, so neither jumps when the band turns dynamic.
            const auto dynamicW = juce::jmax (0.0f, rest - primaryW - gap2 - bandSwitchStripWidth());

            // At t = 0 the type and primary columns are centred as a group; at t = 1 they sit left.
            const auto cx = c.getX() + (c.getWidth() - typeW - 0.01f * W - primaryW) / 2.0f;
            out.typeColumn = { cx + (c.getX() - cx) * t, c.getY(), typeW, c.getHeight() };

            const auto p0 = cx + typeW + 0.01f * W;
            const auto p1 = c.getX() + typeW + gap1;
            out.primaryColumn = { p0 + (p1 - p0) * t, c.getY(), primaryW, c.getHeight() };

            const auto d0 = p0 + primaryW;
            const auto d1 = p1 + primaryW + gap2;
            out.dynamicColumn = { d0 + (d1 - d0) * t, c.getY(), dynamicW * t, c.getHeight() };

            layoutTypeAndModeSections();
        }

        void layoutTypeAndModeSections()
        {
            if (out.typeColumn.isEmpty())
                return;

            auto T = out.typeColumn.reduced (0.0045f * W, 0.004f * W);
            out.typeSection = T.removeFromLeft (0.43f * T.getWidth());
            T.removeFromLeft (0.008f * W);
            out.modeSection = T;

            out.typeButtonGrid = out.typeSection.reduced (0.006f * W, 0.006f * W);
            out.typeButtonGrid.removeFromTop (0.13f * out.typeSection.getHeight());
            layoutTypeButtons (out.typeButtonGrid);

            auto M = out.modeSection.reduced (0.006f * W, 0.006f * W);
            M.removeFromTop (0.13f * out.modeSection.getHeight());
            const auto y0 = M.getY();
            const auto h0 = M.getHeight();

            // Four rows: the mode pair, then, a little apart, the placement and slope boxes. The
            // other columns keep their width, so the knobs keep the room their captions need.
            const auto gap = 0.02f * h0;
            const auto rowH = (h0 - 3.0f * gap - 0.04f * h0) / 4.0f;
            out.bandStaticArea = M.removeFromTop (rowH);
            M.removeFromTop (gap);
            out.bandDynamicArea = M.removeFromTop (rowH);
            M.removeFromTop (gap + 0.04f * h0);
            out.placementBox = M.removeFromTop (rowH).toNearestInt();
            M.removeFromTop (gap);
            out.slopeBox = M.removeFromTop (rowH).toNearestInt();
            out.bandStaticButton = out.bandStaticArea.toNearestInt();
            out.bandDynamicButton = out.bandDynamicArea.toNearestInt();

            // The two boxes line up with the Primary EQ and Dynamic boxes beside them; the buttons
            // inside keep the places worked out from the inset above.
            for (auto* section : { &out.typeSection, &out.modeSection })
                *section = section->withY (out.typeColumn.getY()).withBottom (out.typeColumn.getBottom());

            // At the right of the band panel: listen in the upper part and the band's on/off in the
            // lower, each a little taller than a type button.
            const auto E = juce::jmin (h0, 0.375f * h0);
            const auto G = juce::jmin (h0 - E, 0.125f * h0);
            const auto h2 = h0 - E - G;
            const auto side = bandSwitchSide();
            const auto x = out.bandContent.getRight() - 0.004f * W - side;
            out.listenButton = RectF (x, y0 + 0.75f * E - 0.5f * side, side, side).toNearestInt();
            out.bypassButton = RectF (x, y0 + E + G + 0.5f * h2 - 0.5f * side, side, side).toNearestInt();
        }

        float bandSwitchSide() const { return (float) juce::roundToInt (juce::jmax (0.032f * W, 12.0f)); }
        float bandSwitchStripWidth() const { return bandSwitchSide() + 0.012f * W; }

        void layoutTypeButtons (RectF grid)
        {
            const auto rowGap = 0.05f * grid.getHeight();
            const auto rowH = (grid.getHeight() - 2.0f * rowGap) / 3.0f;
            const auto colW = 0.48f * grid.getWidth();
            const auto s = juce::jmin (rowH, colW);
            const auto side = juce::roundToInt (s);

            const auto leftW = juce::jmin (grid.getWidth(), colW);
            const auto rightW = juce::jmin (grid.getWidth() - leftW, colW);
            const auto leftX = juce::roundToInt (grid.getX() + leftW / 2.0f - s / 2.0f);
            const auto rightX = juce::roundToInt (grid.getRight() - rightW / 2.0f - s / 2.0f);

            // Rows of (left, right) band types, from the top.
            static constexpr int rows[3][2] = { { 0, 5 }, { 1, 2 }, { 3, 4 } };

            for (int row = 0; row < 3; ++row)
            {
                const auto rowArea = grid.removeFromTop (rowH);
                const auto y = juce::roundToInt (rowArea.getCentreY() - s / 2.0f);
                out.typeButtons[(size_t) rows[row][0]] = { leftX, y, side, side };
                out.typeButtons[(size_t) rows[row][1]] = { rightX, y, side, side };

                if (row < 2)
                    grid.removeFromTop (rowGap);
            }
        }

        void layoutKnobRow (RectF column, std::initializer_list<KnobId> knobIds, float spacing)
        {
            auto area = column.reduced (0.008f * W, 0.006f * W);
            area.removeFromTop (juce::jmin (area.getHeight(), 0.135f * column.getHeight()));

            if (knobIds.size() == 0 || area.isEmpty())
                return;

            const auto R = area.reduced (0.018f * W, 0.0f);
            const auto n = (float) knobIds.size();
            const auto gaps = (n - 1.0f) * spacing * R.getWidth();
            auto cellW = (R.getWidth() - gaps) / n;

            if (knobIds.size() < 3)
                cellW *= 0.75f;

            auto x = R.getX() + R.getWidth() / 2.0f - (n * cellW + gaps) / 2.0f;

            for (auto id : knobIds)
            {
                // A caption may use half the gap on each side: at small sizes "Frequency" and
                // "Threshold" are wider than their knob at the lowest readable text height.
                out.knobCaptionAreas[(size_t) id] = RectF { x, R.getY(), cellW, R.getHeight() }.expanded (0.5f * spacing * R.getWidth(), 0.0f);

                KnobPlacement placement;
                placement.bounds = { juce::roundToInt (x),
                                     juce::roundToInt (R.getY() + 0.17f * R.getHeight()),
                                     juce::roundToInt (cellW),
                                     juce::roundToInt (cellW + 0.2f * R.getHeight()) };
                placement.textBoxWidth = juce::roundToInt (0.84f * cellW);
                placement.textBoxHeight = juce::roundToInt (0.2f * R.getHeight());
                placement.textBoxFontHeight = 0.12f * R.getHeight();
                out.knobs[(size_t) id] = placement;

                x += cellW + spacing * R.getWidth();
            }
        }

        void layoutBandPanel (PanelLayoutMode mode, float reveal)
        {
            out.bandContent = out.bandArea.reduced (0.014f * W, 0.01f * W);

            switch (mode)
            {
                case PanelLayoutMode::staticBand:
                    layoutBandColumns (reveal);
                    layoutKnobRow (out.primaryColumn, { frequencyKnob, gainKnob, qKnob }, 0.075f);
                    break;

                case PanelLayoutMode::passFilter:
                    // Pass filters have no dynamic column, so they show centred at once.
                    layoutBandColumns (0.0f);
                    layoutKnobRow (out.primaryColumn, { frequencyKnob, qKnob }, 0.12f);
                    break;

                case PanelLayoutMode::dynamicBand:
                    layoutBandColumns (reveal);
                    layoutKnobRow (out.primaryColumn, { frequencyKnob, gainKnob, qKnob }, 0.075f);
                    layoutKnobRow (out.dynamicColumn, { thresholdKnob, rangeKnob, attackKnob, releaseKnob }, 0.05f);
                    break;

                case PanelLayoutMode::noBand:
                    out.emptyStateBox = out.bandContent.reduced (0.004f * W, 0.002f * W);
                    break;
            }
        }
    };
} // namespace

float choiceBoxTextHeight (float panelWidth) noexcept
{
    return ReadableText::height (0.011f * panelWidth);
}

PanelLayout computePanelLayout (float width, float height, PanelLayoutMode layoutMode, float dynamicReveal)
{
    PanelLayout layout;
    Builder builder { width, height, layout };
    builder.layoutHeader();
    builder.layoutBandPanel (layoutMode, juce::jlimit (0.0f, 1.0f, dynamicReveal));
    return layout;
}
