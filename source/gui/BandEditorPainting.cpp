/*
 * Draws the panel's backgrounds and texts beneath the child controls: the "No Band Selected" box
 * when no band is chosen, otherwise the section panels, the mode frame, the dynamic column's title
 * and the knob captions. Every size is a fraction of the panel width W, and every rectangle comes
 * from the PanelLayout in panel coordinates, so paint first moves the origin back by the editor's
 * position. sectionTitleArea and detectorSourceArea are also used by setLayout and
 * getDrawnTypeTitle, which keeps the drawn titles, the source switch and the title choice measured
 * from one row. The dynamic column is drawn inside a transparency layer at the dynamicReveal fade,
 * the same alpha refresh gives its controls.
 */
#include "BandEditor.h"
#include "ReadableText.h"

#include <cmath>

namespace
{
    // Must agree with the value in BandEditor.cpp, so the drawn column and its controls appear
    // together.
    constexpr float revealVisible = 0.001f;

    constexpr const char* emptyStateTitle = "No Band Selected";
    constexpr const char* emptyStateHint = "Select a node, click + Add Band, or right-click the graph to create a new band.";
} // namespace

void BandEditor::paint (juce::Graphics& g)
{
    // The layout is one function of the panel's size, in the panel's coordinates.
    g.setOrigin (-getPosition());

    if (state.mode == PanelLayoutMode::noBand)
        drawEmptyState (g);
    else
        drawBandSections (g);
}

void BandEditor::drawEmptyState (juce::Graphics& g) const
{
    const auto box = layout.emptyStateBox;

    if (box.isEmpty())
        return;

    const auto& palette = appearance.getPalette();
    const auto W = appearance.getPanelWidth();
    const auto corner = 0.011f * W;

    // The gradient runs vertically from the box's top to its bottom.
    g.setGradientFill ({ palette.emptyState.from, 0.0f, box.getY(), palette.emptyState.to, 0.0f, box.getBottom(), false });
    g.fillRoundedRectangle (box, corner);
    g.setColour (palette.emptyStateOutline);
    g.drawRoundedRectangle (box, corner, 1.0f);

    auto text = box.reduced (0.015f * W, 0.008f * W);
    // The title takes at most 28% of the box's height; the hint gets the rest.
    const auto titleArea = text.removeFromTop (juce::jmin (text.getHeight(), 0.28f * box.getHeight()));

    g.setColour (palette.emptyStateTitle);
    g.setFont (ReadableText::font (0.014f * W));
    g.drawText (emptyStateTitle, titleArea, juce::Justification::centredLeft, true);

    g.setColour (palette.emptyStateHint);
    g.setFont (ReadableText::font (0.0108f * W));
    // The hint is fitted into at most two lines.
    g.drawFittedText (emptyStateHint, text.toNearestInt(), juce::Justification::centredLeft, 2);
}

void BandEditor::drawBandSections (juce::Graphics& g) const
{
    const auto& palette = appearance.getPalette();
    const auto mode = state.mode;

    // The band's own colour, as on its node, tells which band the panel edits.
    drawSectionPanel (g, layout.typeSection, getDrawnTypeTitle(), false,
                      appearance.isPowerOn() && state.slot >= 0 ? std::optional<juce::Colour> (palette.bandColour (state.slot)) : std::nullopt);
    drawSectionPanel (g, layout.modeSection, "Mode");

    const auto& staticArea = layout.bandStaticArea;
    const auto& dynamicArea = layout.bandDynamicArea;
    // The frame spans both mode buttons, or whichever one the layout has.
    const auto modeButtons = staticArea.isEmpty() ? dynamicArea
                                                  : (dynamicArea.isEmpty() ? staticArea : staticArea.getUnion (dynamicArea));
    drawModeSelectorFrame (g, modeButtons, mode == PanelLayoutMode::dynamicBand ? palette.dynamicModeFrame : palette.staticModeFrame);

    drawSectionPanel (g, layout.primaryColumn, "Primary EQ");

    // The column is drawn for a dynamic band, or for a static band while its fade is still above
    // revealVisible; a pass filter never draws it.
    if (mode == PanelLayoutMode::dynamicBand || (mode == PanelLayoutMode::staticBand && state.dynamicReveal > revealVisible))
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // The layer fades the panel, title and captions as one at the reveal's alpha.
        g.beginTransparencyLayer (state.dynamicReveal);
        // No title is drawn here: the title below is narrower, leaving room for the source switch.
        drawSectionPanel (g, layout.dynamicColumn, {});

        // The title beside the source switch; a band waiting for a side-chain says so instead.
        const auto warning = DetectorSourceControl::warningFor (state.detectorSource, state.sidechainConnected);
        auto titleArea = sectionTitleArea (layout.dynamicColumn);
        // The right part of the row belongs to the source switch.
        titleArea.removeFromRight (detectorSourceArea().getWidth());
        g.setColour (warning.isEmpty() ? palette.titleText (appearance.isPowerOn()) : palette.sidechainWarningText);
        g.setFont (sectionTitleFont());
        g.drawText (getDynamicTitle(), titleArea, juce::Justification::centred, true);

        for (auto id : { thresholdKnob, rangeKnob, attackKnob, releaseKnob })
            drawKnobCaption (g, layout.knobCaptionAreas[id], kKnobs[id]->name);

        g.endTransparencyLayer();
    }

    drawKnobCaption (g, layout.knobCaptionAreas[frequencyKnob], kKnobs[frequencyKnob]->name);

    // Pass filters have no gain knob, so no gain caption is drawn.
    if (mode != PanelLayoutMode::passFilter)
        drawKnobCaption (g, layout.knobCaptionAreas[gainKnob], kKnobs[gainKnob]->name);

    drawKnobCaption (g, layout.knobCaptionAreas[qKnob], kKnobs[qKnob]->name);
}

void BandEditor::drawSectionPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool mayElide, std::optional<juce::Colour> titleColour) const
{
    if (area.isEmpty())
        return;

    const auto& palette = appearance.getPalette();
    const auto W = appearance.getPanelWidth();
    const auto power = appearance.isPowerOn();
    // The same inset as in sectionTitleArea; the titles line up with the panels only while the two
    // agree.
    const auto inner = area.reduced (0.0025f * W, 0.0015f * W);
    const auto corner = 0.01f * W;

    g.setGradientFill ({ palette.sectionTop (power), 0.0f, inner.getY(), palette.sectionBottom (power), 0.0f, inner.getBottom(), false });
    g.fillRoundedRectangle (inner, corner);
    g.setColour (palette.sectionOutline (power));
    g.drawRoundedRectangle (inner, corner, 1.0f);

    const auto font = sectionTitleFont();
    auto titleArea = sectionTitleArea (area);

    // A title that may not be cut short takes the room it needs, centred where it was.
    if (! mayElide)
        titleArea = titleArea.withSizeKeepingCentre (juce::jmax (titleArea.getWidth(), std::ceil (font.getStringWidthFloat (title)) + 1.0f),
                                                     titleArea.getHeight());

    g.setColour (titleColour.value_or (palette.titleText (power)));
    g.setFont (font);
    // Text is cut short with an ellipsis only where mayElide allows it.
    g.drawText (title, titleArea, juce::Justification::centred, mayElide);
}

juce::Rectangle<float> BandEditor::sectionTitleArea (juce::Rectangle<float> section) const
{
    const auto W = appearance.getPanelWidth();
    const auto inner = section.reduced (0.0025f * W, 0.0015f * W);
    // The title row sits 1% of W in from each side and 0.4% of W down, and is 12% of the inner
    // height tall.
    return { inner.getX() + 0.01f * W, inner.getY() + 0.004f * W, inner.getWidth() - 0.02f * W, 0.12f * inner.getHeight() };
}

juce::Rectangle<float> BandEditor::detectorSourceArea() const
{
    // The right of the dynamic column's title row, as tall as the title's letters allow.
    const auto title = sectionTitleArea (layout.dynamicColumn);
    // For a 200 by 20 row, this is the right 72 pixels, trimmed by 1.6 at the top and bottom to
    // 16.8 tall.
    return title.withLeft (title.getRight() - 0.36f * title.getWidth()).reduced (0.0f, 0.08f * title.getHeight());
}

juce::String BandEditor::getDynamicTitle() const
{
    const auto warning = DetectorSourceControl::warningFor (state.detectorSource, state.sidechainConnected);
    // While the source waits for a side-chain, the warning replaces "Dynamic" as the title.
    return warning.isNotEmpty() ? warning : juce::String ("Dynamic");
}

juce::Font BandEditor::sectionTitleFont() const
{
    return ReadableText::font (0.011f * appearance.getPanelWidth());
}

juce::String BandEditor::getDrawnTypeTitle() const
{
    // Cut short, "Type: Low ..." no longer says the type: the name alone says it whole. Where even
    // that is too wide it is still drawn whole, into the box's margin.
    const auto room = sectionTitleArea (layout.typeSection).getWidth();
    // Measured in the same font and row the title is drawn in.
    return sectionTitleFont().getStringWidthFloat (state.typeTitle) <= room ? state.typeTitle : state.shortTypeTitle;
}

void BandEditor::drawModeSelectorFrame (juce::Graphics& g, juce::Rectangle<float> area, const PowerPair& fill) const
{
    if (area.isEmpty())
        return;

    const auto W = appearance.getPanelWidth();
    const auto power = appearance.isPowerOn();
    // The frame reaches 0.16% of W beyond the buttons on every side.
    const auto frame = area.expanded (0.0016f * W);
    const auto corner = 0.008f * W;

    g.setColour (fill (power));
    g.fillRoundedRectangle (frame, corner);
    g.setColour (appearance.getPalette().modeFrameOutline (power));
    g.drawRoundedRectangle (frame, corner, 1.0f);
}

void BandEditor::drawKnobCaption (juce::Graphics& g, juce::Rectangle<float> captionArea, const juce::String& text) const
{
    if (captionArea.isEmpty())
        return;

    g.setColour (appearance.getPalette().titleText (appearance.isPowerOn()));
    g.setFont (ReadableText::font (0.011f * appearance.getPanelWidth()));
    // The caption takes the top 16% of its area.
    g.drawText (text, captionArea.withHeight (0.16f * captionArea.getHeight()), juce::Justification::centred, true);
}
