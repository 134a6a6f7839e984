#pragma once

#include "KnobTable.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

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
    std::array<juce::Rectangle<int>, kNumBandTypes> typeButtons; // indexed by band type

    /** Only the knobs the layout mode shows; the others keep wherever they were. */
    std::array<std::optional<KnobPlacement>, numKnobs> knobs;
};

/** Layout modes: 0 no band selected, 1 Static band, 2 High-pass or Low-pass, 3 Dynamic band.
    dynamicReveal (0..1) slides the columns from centred to the left and opens the dynamic column.
*/
PanelLayout computePanelLayout (float width, float height, int layoutMode, float dynamicReveal);
