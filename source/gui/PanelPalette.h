#pragma once

#include <juce_graphics/juce_graphics.h>

/** The panel's colours, shared by the panel, its look-and-feels and the graph. */
struct PanelPalette
{
    juce::Colour accentColour { 0xff5adbff };
    juce::Colour curveCoreColour { 0xffc6f2ff };
    juce::Colour curveGlowColour { 0x2a2eccff };
    juce::Colour spectrumLineColour { 0x60bce6f4 };
    juce::Colour spectrumFillTopColour { 0x3458bcda };
    juce::Colour spectrumFillBottomColour { 0x0458bcda };
    juce::Colour dynamicColour { 0xff6df3be };
    juce::Colour dynamicFillTopColour { 0x2260f4ba };
    juce::Colour dynamicFillBottomColour { 0x0660f4ba };
    juce::Colour staticNodeColour { 0xfff8c25b };
    juce::Colour dynamicNodeColour { 0xff54e8ce };
};

/** Most surfaces come in a pair: the first colour while "power" is on, the second while it is off. */
inline juce::Colour byPower (bool powerOn, juce::uint32 whenOn, juce::uint32 whenOff) noexcept
{
    return juce::Colour (powerOn ? whenOn : whenOff);
}

inline juce::Colour byPower (bool powerOn, juce::Colour whenOn, juce::Colour whenOff) noexcept
{
    return powerOn ? whenOn : whenOff;
}
