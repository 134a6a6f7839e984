#include "TalEqualizerGUI.h"

namespace
{
    constexpr const char* emptyStateTitle = "No Band Selected";
    constexpr const char* emptyStateHint = "Select a node, click + Add Band, or right-click the graph to create a new band.";
} // namespace

void TalEqualizerGUI::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto H = (float) getHeight();

    g.setGradientFill ({ palette.window.from, W / 2.0f, 0.0f, palette.window.to, W / 2.0f, H, false });
    g.fillAll();

    const auto inner = getLocalBounds().toFloat().reduced (0.016f * W);
    g.setGradientFill ({ palette.inner.from, inner.getTopLeft(), palette.inner.to, inner.getBottomRight(), false });
    g.fillRoundedRectangle (inner, 0.018f * W);
    g.setColour (palette.innerOutline);
    g.drawRoundedRectangle (inner, 0.018f * W, 1.0f);

    drawAreaBackground (g, layout.graphArea, true);
    drawAreaBackground (g, layout.bandArea, false);

    const auto mode = panelLayoutMode();

    if (mode == PanelLayoutMode::noBand)
        drawEmptyState (g);
    else
        drawBandSections (g, mode);
}

void TalEqualizerGUI::drawEmptyState (juce::Graphics& g) const
{
    const auto box = layout.emptyStateBox;

    if (box.isEmpty())
        return;

    const auto W = (float) getWidth();
    const auto corner = 0.011f * W;

    g.setGradientFill ({ palette.emptyState.from, 0.0f, box.getY(), palette.emptyState.to, 0.0f, box.getBottom(), false });
    g.fillRoundedRectangle (box, corner);
    g.setColour (palette.emptyStateOutline);
    g.drawRoundedRectangle (box, corner, 1.0f);

    auto text = box.reduced (0.015f * W, 0.008f * W);
    const auto titleArea = text.removeFromTop (juce::jmin (text.getHeight(), 0.28f * box.getHeight()));

    g.setColour (palette.emptyStateTitle);
    g.setFont (juce::Font (0.014f * W));
    g.drawText (emptyStateTitle, titleArea, juce::Justification::centredLeft, true);

    g.setColour (palette.emptyStateHint);
    g.setFont (juce::Font (0.0108f * W));
    g.drawFittedText (emptyStateHint, text.toNearestInt(), juce::Justification::centredLeft, 2);
}

void TalEqualizerGUI::drawBandSections (juce::Graphics& g, PanelLayoutMode mode) const
{
    drawSectionPanel (g, layout.typeSection, typeSectionTitle());
    drawSectionPanel (g, layout.modeSection, "Mode");

    const auto& staticArea = layout.bandStaticArea;
    const auto& dynamicArea = layout.bandDynamicArea;
    const auto modeButtons = staticArea.isEmpty() ? dynamicArea
                                                  : (dynamicArea.isEmpty() ? staticArea : staticArea.getUnion (dynamicArea));
    drawModeSelectorFrame (g, modeButtons, mode == PanelLayoutMode::dynamicBand ? palette.dynamicModeFrame : palette.staticModeFrame);

    drawSectionPanel (g, layout.primaryColumn, "Primary EQ");

    if (mode == PanelLayoutMode::dynamicBand || (mode == PanelLayoutMode::staticBand && dynamicReveal > 0.001f))
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.beginTransparencyLayer (dynamicReveal);
        drawSectionPanel (g, layout.dynamicColumn, "Dynamic");

        for (auto id : { thresholdKnob, rangeKnob, attackKnob, releaseKnob })
            drawKnobCaption (g, layout.knobCaptionAreas[id], kKnobs[id].title);

        g.endTransparencyLayer();
    }

    drawKnobCaption (g, layout.knobCaptionAreas[frequencyKnob], kKnobs[frequencyKnob].title);

    if (mode != PanelLayoutMode::passFilter)
        drawKnobCaption (g, layout.knobCaptionAreas[gainKnob], kKnobs[gainKnob].title);

    drawKnobCaption (g, layout.knobCaptionAreas[qKnob], kKnobs[qKnob].title);
}

void TalEqualizerGUI::drawAreaBackground (juce::Graphics& g, juce::Rectangle<float> area, bool isGraph) const
{
    const auto W = (float) getWidth();
    const auto power = isPowerOn();
    const auto corner = 0.012f * W;

    const auto top = (isGraph ? palette.graphAreaTop : palette.bandAreaTop) (power);
    g.setGradientFill ({ top, area.getX(), area.getY(), palette.areaBottom (power), area.getX(), area.getBottom(), false });
    g.fillRoundedRectangle (area, corner);

    if (isGraph && power)
    {
        g.setGradientFill ({ palette.graphAreaGlow.from, area.getCentreX(), area.getY(), palette.graphAreaGlow.to, area.getCentreX(), area.getBottom(), false });
        g.fillRoundedRectangle (area.reduced (2.0f), 0.011f * W);
    }

    g.setColour (palette.areaOutline (power));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void TalEqualizerGUI::drawSectionPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) const
{
    if (area.isEmpty())
        return;

    const auto W = (float) getWidth();
    const auto power = isPowerOn();
    const auto inner = area.reduced (0.0025f * W, 0.0015f * W);
    const auto corner = 0.01f * W;

    g.setGradientFill ({ palette.sectionTop (power), 0.0f, inner.getY(), palette.sectionBottom (power), 0.0f, inner.getBottom(), false });
    g.fillRoundedRectangle (inner, corner);
    g.setColour (palette.sectionOutline (power));
    g.drawRoundedRectangle (inner, corner, 1.0f);

    g.setColour (palette.titleText (power));
    g.setFont (juce::Font (0.011f * W));
    g.drawText (title,
                juce::Rectangle<float> (inner.getX() + 0.01f * W, inner.getY() + 0.004f * W, inner.getWidth() - 0.02f * W, 0.12f * inner.getHeight()),
                juce::Justification::centred, true);
}

void TalEqualizerGUI::drawModeSelectorFrame (juce::Graphics& g, juce::Rectangle<float> area, const PowerPair& fill) const
{
    if (area.isEmpty())
        return;

    const auto W = (float) getWidth();
    const auto power = isPowerOn();
    const auto frame = area.expanded (0.0016f * W);
    const auto corner = 0.008f * W;

    g.setColour (fill (power));
    g.fillRoundedRectangle (frame, corner);
    g.setColour (palette.modeFrameOutline (power));
    g.drawRoundedRectangle (frame, corner, 1.0f);
}

void TalEqualizerGUI::drawKnobCaption (juce::Graphics& g, juce::Rectangle<float> captionArea, const juce::String& text) const
{
    if (captionArea.isEmpty())
        return;

    g.setColour (palette.titleText (isPowerOn()));
    g.setFont (juce::Font (0.011f * (float) getWidth()));
    g.drawText (text, captionArea.withHeight (0.16f * captionArea.getHeight()), juce::Justification::centred, true);
}
