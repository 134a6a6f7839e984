#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** A surface whose colour follows the "power" parameter: one colour while it is on, one while it is off. */
struct PowerPair
{
    PowerPair (juce::Colour whenOn, juce::Colour whenOff) noexcept
        : on (whenOn), off (whenOff) {}
    PowerPair (juce::uint32 whenOn, juce::uint32 whenOff) noexcept
        : on (whenOn), off (whenOff) {}

    juce::Colour operator() (bool powerOn) const noexcept { return powerOn ? on : off; }

    juce::Colour on, off;
};

/** The states a control of the panel is drawn in. Lit means on while power is on. */
struct ControlState
{
    bool lit = false, powerOn = true, enabled = true;
};

/** A part of a control (its fill, outline or text) in every state: disabled wins, then lit, then
    the pair by power.
*/
struct StateColours
{
    juce::Colour lit;
    PowerPair normal;
    juce::Colour disabled;

    juce::Colour operator() (const ControlState& state) const noexcept
    {
        if (! state.enabled)
            return disabled;

        return state.lit ? lit : normal (state.powerOn);
    }

    /** A part that looks lit as it looks with power on. */
    static StateColours unlit (PowerPair byPower, juce::Colour whenDisabled) noexcept { return { byPower.on, byPower, whenDisabled }; }
};

/** One of the panel's three button looks: fill, outline and the text or icon on top. */
struct ButtonColours
{
    StateColours fill, outline, mark;
};

/** The two ends of a gradient. */
struct GradientColours
{
    juce::Colour from, to;
};

/** The dark, square-cornered pop-up menus: the graph's right-click menu and the menu bar's menus. */
struct PopupMenuColours
{
    GradientColours background { juce::Colour (0xff101112), juce::Colour (0xff0f1011) };
    juce::Colour outerRim { 0xff384452 };
    juce::Colour innerRim { 0xb44e4f51 };
    juce::Colour separator { 0xff2a333d };
    juce::Colour highlight { 0x28ffffff };
    juce::Colour text { 0xf0e6eef2 };
    juce::Colour highlightedText { 0xffffffff };
};

/** A band slot's own colour, with the name it goes by. */
struct BandColour
{
    const char* name;
    juce::Colour colour;
};

/** One colour per band slot, in slot order, so bands can be told apart at a glance: on the node,
    on the band panel's title and in the band's listen light. Neighbouring slots differ in hue.
*/
inline constexpr int kNumBandColours = 10;

/** Every colour of the equalizer panel, its graph and its look-and-feels, named by the surface and
    state it paints. The first eleven are the colours the graph and the panel share; the others
    derive from them where they are a shade of one.
*/
struct PanelPalette
{
    //==============================================================================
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

    //==============================================================================
    // The panel's own surfaces.
    GradientColours window { juce::Colour (0xff060a0f), juce::Colour (0xff020508) };
    GradientColours inner { juce::Colour (0xff0f171f), juce::Colour (0xff080d12) };
    juce::Colour innerOutline { 0x18ffffff };

    PowerPair graphAreaTop { 0x10ffffff, 0x06ffffff };
    PowerPair bandAreaTop { 0x0affffff, 0x04ffffff };
    PowerPair areaBottom { 0x46000000, 0x58000000 };
    PowerPair areaOutline { 0x16ffffff, 0x0affffff };
    GradientColours graphAreaGlow { accentColour.withAlpha ((juce::uint8) 0x29), accentColour.withAlpha ((juce::uint8) 0) };

    PowerPair sectionTop { accentColour.withAlpha ((juce::uint8) 0x17), juce::Colour (0x0e32363a) };
    PowerPair sectionBottom { 0x12000000, 0x22000000 };
    PowerPair sectionOutline { 0x14ffffff, 0x09ffffff };
    PowerPair titleText { 0xffeef5f8, 0xff767a7e };

    PowerPair staticModeFrame { accentColour.withAlpha ((juce::uint8) 0x0f), juce::Colour (0x07363a3e) };
    PowerPair dynamicModeFrame { dynamicColour.withAlpha ((juce::uint8) 0x0f), staticModeFrame.off };
    PowerPair modeFrameOutline { 0x12ffffff, 0x08ffffff };

    GradientColours emptyState { juce::Colour (0x10ffffff), juce::Colour (0x34000000) };
    juce::Colour emptyStateOutline { 0x12ffffff };
    juce::Colour emptyStateTitle { titleText.on };
    juce::Colour emptyStateHint { 0xb4cadde6 };

    juce::Colour brandName { 0xffdcdcdc };

    //==============================================================================
    // The graph.
    PowerPair graphBackgroundTop { 0xff0a1117, 0xff000000 };
    PowerPair graphBackgroundBottom { 0xff050a0f, 0xff000000 };
    juce::Colour graphPowerOffOutline { 0x08ffffff };
    juce::Colour gridLine { 0x12ffffff };
    juce::Colour zeroDbLine { 0x5a78dcff };
    juce::Colour gridLabel { 0x6ecde2ee };
    juce::Colour gainLabelBacking { graphBackgroundTop.on.withAlpha ((juce::uint8) 0xdc) };

    // The input's spectrum, a filled violet behind the output's cyan line, so the two never merge
    // into one grey; a legend names them while both show.
    juce::Colour inputSpectrumLine { 0x70b49cff };
    juce::Colour inputSpectrumFillTop { 0x48866cf0 };
    juce::Colour inputSpectrumFillBottom { 0x0c866cf0 };

    // The side-chain's spectrum, a silver line alone behind the input's and the output's, in no
    // slot's hue.
    juce::Colour sidechainSpectrumLine { 0xa0d0d4dc };

    // The dynamic column's title while its band waits for a side-chain that does not come.
    juce::Colour sidechainWarningText { 0xfff0b040 };
    juce::Colour spectrumLegendText { gridLabel };
    juce::Colour spectrumLegendBacking { gainLabelBacking };
    juce::Colour graphHint { 0xbcd6e5ed };
    juce::Colour dynamicCurve { dynamicColour.withAlpha ((juce::uint8) 0xf0) };
    juce::Colour nodeShadow { 0xb403070a };
    juce::Colour selectedNodeOutline { 0xffffffff };
    juce::Colour levelBar { 0xd0ecfaf6 };

    std::array<BandColour, kNumBandColours> bandColours { { { "Amber", juce::Colour (0xfff8c25b) },
                                                            { "Azure", juce::Colour (0xff5aa9ff) },
                                                            { "Coral", juce::Colour (0xffff8a5c) },
                                                            { "Mint", juce::Colour (0xff5ee8b0) },
                                                            { "Orchid", juce::Colour (0xffe07cff) },
                                                            { "Lime", juce::Colour (0xffb8e85a) },
                                                            { "Rose", juce::Colour (0xffff6f91) },
                                                            { "Cyan", juce::Colour (0xff4fd8f0) },
                                                            { "Violet", juce::Colour (0xffa08cff) },
                                                            { "Sand", juce::Colour (0xffe8d59a) } } };

    /** A slot's colour; slots past the table take their colours round again. */
    juce::Colour bandColour (int slot) const noexcept { return bandColours[(size_t) (juce::jmax (0, slot) % kNumBandColours)].colour; }

    // The band number on a node, dark on its light fill.
    juce::Colour nodeNumber { 0xf0060a0e };

    // The readouts: the dragged band's values beside its node, and the pointer's place over the
    // empty graph.
    juce::Colour readoutBacking { 0xe00a1117 };
    juce::Colour readoutOutline { 0x30ffffff };
    juce::Colour readoutText { 0xffeef5f8 };

    // With power off the curve and nodes stay, in greys, so the graph never looks broken.
    juce::Colour powerOffCurve { 0x70a4abb2 };
    juce::Colour powerOffNode { 0xff5c6268 };
    juce::Colour powerOffNodeOutline { 0x50ffffff };
    juce::Colour powerOffNodeNumber { 0xff15181b };

    // Band listen: the heard region as a soft light across its span, strongest where the region
    // passes at unity, and a headphones mark beside the listened node.
    // The region takes its band's colour at this alpha.
    juce::uint8 listenRegionAlpha = 0x30;
    juce::Colour listenRegion (int slot) const noexcept { return bandColour (slot).withAlpha (listenRegionAlpha); }
    juce::Colour listenMark { curveCoreColour };
    juce::Colour listenMarkShadow { nodeShadow };

    //==============================================================================
    // The knobs. The value arc and pointer have their own colours while a knob is disabled.
    PowerPair knobShadow { 0x47000000, 0x29000000 };
    PowerPair knobBodyTop { 0xff385165, 0xff101316 };
    PowerPair knobBodyBottom { 0xff070c11, 0xff040507 };
    PowerPair knobFaceTop { 0xff0f1822, 0xff08090b };
    PowerPair knobFaceBottom { 0xff03070b, 0xff020203 };
    PowerPair knobFaceRing { 0x12ffffff, 0x08ffffff };
    PowerPair knobTrack { 0xff1b2a38, 0xff0e1012 };
    PowerPair knobArcGlow { accentColour.withAlpha ((juce::uint8) 56), juce::Colour (0x1f808890) };
    juce::Colour disabledKnobArcGlow { 0x14788a96 };
    PowerPair knobArc { curveCoreColour, juce::Colour (0x58a4abb2) };
    PowerPair disabledKnobArc { 0x76b4bec8, 0x40b4bec8 };
    PowerPair knobPointerShadow { 0x5c000000, 0x40000000 };
    PowerPair knobPointer { 0xffecf6fc, 0xff9aa0a6 };
    PowerPair disabledKnobPointer { 0x6ccdd7e1, 0x3ecdd7e1 };
    PowerPair knobValueText { 0xe0cee4ee, 0x00000000 };
    juce::Colour knobValueBox { 0x00000000 }; // no outline, no background

    //==============================================================================
    // The buttons: "+ Add Band", "Delete Band" and the band's mode pair; the default-mode pair;
    // the band-type buttons; the power button.
    // Dimmer than any enabled state, yet clearly there: a greyed button must still be found.
    juce::Colour disabledButtonOutline { 0x2effffff };
    juce::Colour disabledButtonText { 0x9aafbac2 };

    ButtonColours button { { accentColour.darker (0.55f).withAlpha ((juce::uint8) 235), { 0xc4090f16, 0xd60b0d10 }, juce::Colour (0x70090d12) },
                           { curveCoreColour.withAlpha ((juce::uint8) 214), { accentColour.withAlpha ((juce::uint8) 92), juce::Colour (0x386c747c) }, disabledButtonOutline },
                           StateColours::unlit ({ 0xffe8f2f8, 0xff888e94 }, disabledButtonText) };

    ButtonColours defaultModeButton { { juce::Colour (0xe42c6580), { 0xd60e171f, 0xdc0b0e11 }, juce::Colour (0x70080d12) },
                                      { juce::Colour (0xdae0f5fc), { 0x6aaac6d4, 0x4a60656c }, disabledButtonOutline },
                                      StateColours::unlit ({ 0xffe8f2f7, 0xff80868c }, disabledButtonText) };
    juce::Colour defaultModeStripLit { 0xe0daf2fb };
    PowerPair defaultModeStrip { 0x5888a4b2, 0x5452585e };

    ButtonColours typeButton { { accentColour.darker (0.7f).withAlpha ((juce::uint8) 240), { 0xd00a1017, 0xd6090b0d }, juce::Colour (0x70080c11) },
                               { curveCoreColour.withAlpha ((juce::uint8) 224), { accentColour.withAlpha ((juce::uint8) 76), juce::Colour (0x345c626a) }, disabledButtonOutline },
                               { curveCoreColour, { 0xffdfecf3, 0xff7a8086 }, juce::Colour (0x5cbecbd2) } };

    // The listen button beside the type title looks like a type button, lit while listening.
    ButtonColours listenButton { typeButton };

    // The power button follows its own state, which the attachment keeps equal to "power".
    GradientColours powerButtonFace { juce::Colour (0xff222b35), juce::Colour (0xff0b1116) };
    GradientColours highlightedPowerButtonFace { juce::Colour (0xff27313c), juce::Colour (0xff0e141a) };
    GradientColours pressedPowerButtonFace { juce::Colour (0xff2a343f), juce::Colour (0xff0f151b) };
    PowerPair powerButtonInner { 0x1affffff, 0x0cffffff };
    PowerPair powerSymbol { curveCoreColour, juce::Colour (0x8fd0dce4) };
    juce::Colour highlightedPowerSymbolOff { 0xb8d0dce4 };
    PowerPair powerButtonOutline { accentColour.withAlpha ((juce::uint8) 0x7a), juce::Colour (0x10ffffff) };

    //==============================================================================
    // The graph's right-click menu, and the combo box its look-and-feel also draws.
    PopupMenuColours popupMenu;
    GradientColours comboBox { juce::Colour (0xff12161b), juce::Colour (0xff0f1011) };
    juce::Colour comboBoxOutline { 0xff384452 };
    juce::Colour comboBoxChevron { curveCoreColour.withAlpha ((juce::uint8) 0xf2) };
};
