#pragma once

#include "KnobTable.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

/** What the band panel shows: nothing selected (the "No Band Selected" box), a Static band, a
    High-pass or Low-pass band (no gain, no dynamic column) or a Dynamic band. The numbers are the
    modes' numbers in the layout tables.
*/
enum class PanelLayoutMode
{
    noBand = 0,
    staticBand = 1,
    passFilter = 2,
    dynamicBand = 3
};

/** Where a knob goes: its bounds (rotary above, value text box below) and its text box. */
struct KnobPlacement
{
    juce::Rectangle<int> bounds;
    int textBoxWidth = 0;
    int textBoxHeight = 0;
    float textBoxFontHeight = 0.0f;
};

/** Every rectangle of the panel for one size, layout mode and reveal of the dynamic column.
    The panel places its children from it and paints its surfaces into it; tests read it.
*/
struct PanelLayout
{
    // Surfaces the panel paints.
    juce::Rectangle<float> graphArea, bandArea, bandContent, emptyStateBox;
    juce::Rectangle<float> typeColumn, primaryColumn, dynamicColumn;
    juce::Rectangle<float> typeSection, typeButtonGrid, modeSection;
    juce::Rectangle<float> bandStaticArea, bandDynamicArea;
    std::array<juce::Rectangle<float>, numKnobs> knobCaptionAreas;

    // Children.
    juce::Rectangle<int> graph, powerButton, addBandButton, deleteBandButton, brandBadge;
    juce::Rectangle<int> defaultModeCaption, defaultStaticButton, defaultDynamicButton;
    juce::Rectangle<int> bandStaticButton, bandDynamicButton;

    /** The listen button: in a strip at the right of the band panel that the columns never slide
        over, level with the "Static" button, so it stays put when the band turns dynamic.
    */
    juce::Rectangle<int> listenButton;
    std::array<juce::Rectangle<int>, kNumBandTypes> typeButtons; // indexed by band type

    /** The band's on/off switch, below the listen button, level with the "Dynamic" button. */
    juce::Rectangle<int> bypassButton;

    /** The band's placement and slope boxes, in the mode section below the mode pair. */
    juce::Rectangle<int> placementBox, slopeBox;

    /** The "output" and "mix" knobs in the header row: a knob with its value box at the bottom
        right of its bounds, and its caption over the value box.
    */
    KnobPlacement outputKnob, mixKnob;
    juce::Rectangle<int> outputCaption, mixCaption;

    /** Only the knobs the layout mode shows; the others keep wherever they were. */
    std::array<std::optional<KnobPlacement>, numKnobs> knobs;
};

/** The text height of the placement and slope boxes. */
float choiceBoxTextHeight (float panelWidth) noexcept;

/** dynamicReveal (0..1) slides the columns from centred to the left and opens the dynamic column. */
PanelLayout computePanelLayout (float width, float height, PanelLayoutMode layoutMode, float dynamicReveal);
