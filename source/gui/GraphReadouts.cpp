/*
 * Lays out and draws the graph's three readout boxes: the dragged band's values, the pointer's
 * frequency and gain, and the spectrum legend. Each readout has an area function that works out
 * its box from the scene alone and returns an empty rectangle when nothing should show. Its draw
 * function calls that area function again and draws only when the result is non-empty, so the area
 * functions also tell a caller where a readout lies. Box sizes come from the text measured in one
 * font scaled by panel width. Placement flips to the other side of the node or pointer near a plot
 * edge, then keptInside pulls the box back into the plot.
 */
#include "GraphReadouts.h"

#include "BandNodes.h"
#include "GraphDrawing.h"
#include "ReadableText.h"

namespace
{
    juce::Font readoutFont (float panelWidth)
    {
        // The requested height is 0.0105 of the panel width, for example 10.5 at a width of 1000,
        // passed to ReadableText::font.
        return ReadableText::font (0.0105f * panelWidth);
    }

    juce::String gainText (float gainDb)
    {
        // Zero and positive gains get a "+", and negatives carry their own minus, so 3 gives "+3.0
        // dB" and -3.5 gives "-3.5 dB".
        return (gainDb >= 0.0f ? "+" : "") + juce::String (gainDb, 1) + " dB";
    }

    /** A box that fits the text with a little room around it. */
    juce::Rectangle<float> boxFor (const juce::String& text, const juce::Font& font)
    {
        // Padding is 0.45 of the font height on each side, and the height is 1.5 font heights,
        // both rounded up to whole units: a 60-wide text at height 10 gives ceil(60 + 9) = 69 by
        // 15.
        const auto pad = 0.45f * font.getHeight();
        return { std::ceil (font.getStringWidthFloat (text) + 2.0f * pad), std::ceil (1.5f * font.getHeight()) };
    }

    /** Moves a box into the plot where it can, so a readout near an edge stays whole. */
    juce::Rectangle<float> keptInside (juce::Rectangle<float> box, juce::Rectangle<float> plot)
    {
        // A box wider or taller than the plot is left where it was placed, since it cannot be made
        // to fit.
        return box.getWidth() <= plot.getWidth() && box.getHeight() <= plot.getHeight() ? box.constrainedWithin (plot) : box;
    }

    void drawBox (juce::Graphics& g, juce::Rectangle<float> box, const juce::String& text, const juce::Font& font, const PanelPalette& palette)
    {
        const auto corner = 0.25f * box.getHeight();
        g.setColour (palette.readoutBacking);
        g.fillRoundedRectangle (box, corner);
        g.setColour (palette.readoutOutline);
        // The outline is inset by half a unit so the 1-wide stroke lies inside the filled box.
        g.drawRoundedRectangle (box.reduced (0.5f), corner, 1.0f);
        g.setColour (palette.readoutText);
        g.setFont (font);
        g.drawText (text, box, juce::Justification::centred, false);
    }

    const char* const legendInput = "Input";
    const char* const legendOutput = "Output";
    const char* const legendSidechain = "Side-chain";
} // namespace

namespace GraphReadouts
{
    juce::String frequencyText (float frequencyHz)
    {
        // The test uses the unrounded value: 2500 gives "2.50 kHz", but 999.6 stays below the
        // switch and rounds to "1000 Hz".
        return frequencyHz >= 1000.0f ? juce::String (frequencyHz / 1000.0f, 2) + " kHz"
                                      : juce::String (juce::roundToInt (frequencyHz)) + " Hz";
    }

    juce::String dragText (const BandSettings& band)
    {
        // Pass filters show their type name in place of the gain.
        const auto middle = isPassFilterType (band.type) ? juce::String (getBandTypeName (band.type)) : gainText (band.gain);
        return frequencyText (band.frequency) + "  " + middle + "  Q " + juce::String (band.q, 2);
    }

    juce::String cursorText (float frequencyHz, float gainDb)
    {
        return frequencyText (frequencyHz) + "  " + gainText (gainDb);
    }

    juce::Rectangle<float> dragArea (const GraphScene& scene)
    {
        // isActive also rejects a negative or out-of-range dragBand, so the bands lookup below
        // stays within the array.
        if (! scene.isActive (scene.dragBand))
            return {};

        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto plot = mapping.getPlotArea();
        const auto& band = scene.bands[(size_t) scene.dragBand].settings;
        const auto centre = BandNodes::placedCentre (scene, scene.dragBand, mapping);
        // The readout sits 1.6 node radii away from the node centre on each axis.
        const auto gap = 1.6f * BandNodes::radius (scene.panelWidth);
        auto box = boxFor (dragText (band), readoutFont (scene.panelWidth));

        // Up and to the right of the node, clear of the pointer that holds it; turned to the left
        // and below where it would leave the plot.
        const auto right = centre.x + gap + box.getWidth() <= plot.getRight();
        // Each axis flips on its own. A node near the right edge but low in the plot moves its box
        // only to the left. A box that fits on neither side is then pulled in by keptInside.
        const auto above = centre.y - gap - box.getHeight() >= plot.getY();
        box.setPosition (right ? centre.x + gap : centre.x - gap - box.getWidth(), above ? centre.y - gap - box.getHeight() : centre.y + gap);
        return keptInside (box, plot);
    }

    juce::Rectangle<float> cursorArea (const GraphScene& scene)
    {
        const auto mapping = GraphDrawing::mappingFor (scene);
        const auto plot = mapping.getPlotArea();

        // No pointer readout while a band is hovered or dragged, or when the pointer is outside
        // the plot.
        if (! scene.showsCursor || scene.hoverBand >= 0 || scene.dragBand >= 0 || ! plot.contains (scene.cursor))
            return {};

        const auto font = readoutFont (scene.panelWidth);
        auto box = boxFor (cursorText (mapping.xToFrequency (scene.cursor.x), mapping.yToGain (scene.cursor.y)), font);
        const auto gap = 0.9f * font.getHeight();
        const auto right = scene.cursor.x + gap + box.getWidth() <= plot.getRight();
        // Unlike the drag readout, this one defaults to below the pointer, with a gap of 0.9 font
        // heights.
        const auto below = scene.cursor.y + gap + box.getHeight() <= plot.getBottom();
        box.setPosition (right ? scene.cursor.x + gap : scene.cursor.x - gap - box.getWidth(),
                         below ? scene.cursor.y + gap : scene.cursor.y - gap - box.getHeight());
        return keptInside (box, plot);
    }

    juce::Rectangle<float> legendArea (const GraphScene& scene)
    {
        // The legend needs power on and a spectrum mode that analyses the input.
        if (! scene.powerOn || ! analysesInput (scene.spectrumMode))
            return {};

        const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();
        const auto font = readoutFont (scene.panelWidth);
        const auto swatch = font.getHeight();
        // Each entry drawn below takes 1 + 0.35 + 0.8 = 2.15 swatches plus its text and 1 unit,
        // and the row adds half a swatch on each side. Two entries therefore need 5.3 swatches
        // plus their texts, and 5.5 leaves a little slack. The side-chain entry adds one more
        // 2.15.
        auto width = 5.5f * swatch + font.getStringWidthFloat (legendInput) + font.getStringWidthFloat (legendOutput);

        if (scene.drawsSidechainSpectrum())
            width += 2.15f * swatch + font.getStringWidthFloat (legendSidechain);

        const auto inset = 0.006f * scene.panelWidth;
        // Anchored to the plot's top right, inset by 0.006 of the panel width from both edges.
        return { plot.getRight() - inset - std::ceil (width), plot.getY() + inset, std::ceil (width), std::ceil (1.5f * font.getHeight()) };
    }

    void drawDrag (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const auto area = dragArea (scene);

        if (! area.isEmpty())
            drawBox (g, area, dragText (scene.bands[(size_t) scene.dragBand].settings), readoutFont (scene.panelWidth), palette);
    }

    void drawCursor (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const auto area = cursorArea (scene);

        if (area.isEmpty())
            return;

        // The text is rebuilt from the same mapping and cursor, so it matches the text cursorArea
        // sized the box for.
        const auto mapping = GraphDrawing::mappingFor (scene);
        drawBox (g, area, cursorText (mapping.xToFrequency (scene.cursor.x), mapping.yToGain (scene.cursor.y)), readoutFont (scene.panelWidth), palette);
    }

    void drawSpectrumLegend (juce::Graphics& g, const GraphScene& scene, const PanelPalette& palette)
    {
        const auto area = legendArea (scene);

        if (area.isEmpty())
            return;

        const auto font = readoutFont (scene.panelWidth);
        const auto swatch = font.getHeight();
        g.setColour (palette.spectrumLegendBacking);
        g.fillRoundedRectangle (area, 0.25f * area.getHeight());

        // Half a swatch of side padding, matching the width budget in legendArea.
        auto row = area.reduced (0.5f * swatch, 0.0f);
        g.setFont (font);

        // Each entry eats the row from the left. It draws a mark of 0.8 swatch centred in a
        // one-swatch slot, leaves a 0.35-swatch gap, draws the text in its measured width plus 1,
        // then leaves a 0.8-swatch gap.
        const auto entry = [&] (const char* text, juce::Colour fill, juce::Colour line) {
            const auto mark = row.removeFromLeft (swatch).withSizeKeepingCentre (0.8f * swatch, 0.8f * swatch);
            g.setColour (fill);
            g.fillRect (mark);
            g.setColour (line);
            g.drawRect (mark, 1.0f);
            row.removeFromLeft (0.35f * swatch);
            g.setColour (palette.spectrumLegendText);
            g.drawText (text, row.removeFromLeft (font.getStringWidthFloat (text) + 1.0f), juce::Justification::centredLeft, false);
            row.removeFromLeft (0.8f * swatch);
        };

        if (scene.drawsSidechainSpectrum())
            entry (legendSidechain, juce::Colours::transparentBlack, palette.sidechainSpectrumLine);

        entry (legendInput, palette.inputSpectrumFillTop, palette.inputSpectrumLine);
        entry (legendOutput, palette.spectrumFillTopColour, palette.spectrumLineColour);
    }
} // namespace GraphReadouts
