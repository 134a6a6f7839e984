/*
 * Compares every named colour of the panel palette and the menu-bar palette with an expected
 * packed ARGB value, and checks that the band slot colours stay far apart. Each test fills a Table
 * through overloads that split paired and state colours into single entries with suffixed names,
 * then calls expectAll once at the end. Because nothing is compared until then, every mismatch in
 * a table is reported in the same run, each under the exact member it came from. The band colour
 * test also checks that the lookup functions and the listen light are built from the same table
 * entries.
 */
#include "editor/MenuBarPalette.h"
#include "gui/PanelPalette.h"

#include <gtest/gtest.h>

#include <vector>

/*  Every named colour against the colour tables of the product's look, once: the drawing code reads
    these names and nothing else, so a wrong value shows up here and not as a literal in each class.
    Shades of the accent and curve colours are given as the values they come out at.
*/
namespace
{
    // One comparison: the colour the palette gives and the packed ARGB value it must equal, under
    // a readable name for the failure message.
    struct Entry
    {
        // Carries the suffix an overload adds, such as " (power off)", so a failure points at one
        // member of a pair.
        std::string name;
        juce::Colour actual;
        juce::uint32 expected;
    };

    // Collects entries and checks none of them until expectAll, so a test that never calls it
    // passes without checking anything.
    struct Table
    {
        std::vector<Entry> entries;

        // Every other overload ends up here, one entry per colour.
        void add (const std::string& name, juce::Colour actual, juce::uint32 expected)
        {
            entries.push_back ({ name, actual, expected });
        }

        // Gives two entries in the order on, off; "window" becomes "window (power on)" and "window
        // (power off)".
        void add (const std::string& name, const PowerPair& actual, juce::uint32 whenOn, juce::uint32 whenOff)
        {
            add (name + " (power on)", actual.on, whenOn);
            add (name + " (power off)", actual.off, whenOff);
        }

        // Splits a gradient into its two end colours, suffixed " (from)" and " (to)".
        void add (const std::string& name, const GradientColours& actual, juce::uint32 from, juce::uint32 to)
        {
            add (name + " (from)", actual.from, from);
            add (name + " (to)", actual.to, to);
        }

        // The four values come in the order lit, power on, power off, disabled; the normal colour
        // goes through the PowerPair overload with the bare name, so "button fill" yields (lit),
        // (power on), (power off) and (disabled) entries.
        void add (const std::string& name, const StateColours& actual, juce::uint32 lit, juce::uint32 whenOn, juce::uint32 whenOff, juce::uint32 disabled)
        {
            add (name + " (lit)", actual.lit, lit);
            add (name, actual.normal, whenOn, whenOff);
            add (name + " (disabled)", actual.disabled, disabled);
        }

        // Both the graph's band menu and the menu-bar menu are checked against these same values,
        // so a change here must hold for both looks; only the background takes two values, the
        // rest one each.
        void addPopupMenu (const std::string& menu, const PopupMenuColours& colours)
        {
            add (menu + " background", colours.background, 0xff101112, 0xff0f1011);
            add (menu + " outer rim", colours.outerRim, 0xff384452);
            add (menu + " inner rim", colours.innerRim, 0xb44e4f51);
            add (menu + " separator", colours.separator, 0xff2a333d);
            add (menu + " highlight", colours.highlight, 0x28ffffff);
            add (menu + " text", colours.text, 0xf0e6eef2);
            add (menu + " highlighted text", colours.highlightedText, 0xffffffff);
        }

        // Compares getARGB with the packed value, alpha included, and prints both in display form
        // with alpha; EXPECT rather than ASSERT keeps the loop going past a mismatch.
        void expectAll() const
        {
            for (const auto& entry : entries)
                EXPECT_EQ (entry.actual.getARGB(), entry.expected)
                    << entry.name << ": " << entry.actual.toDisplayString (true) << " instead of "
                    << juce::Colour (entry.expected).toDisplayString (true);
        }
    };
} // namespace

// A default-constructed PanelPalette is checked, so these are the values the panel gets without
// any setup.
TEST (Palette, ThePanelGraphAndTheirLooksHaveTheColoursOfTheirTables)
{
    const PanelPalette p;
    Table t;

    // Single colours take one expected value; members with a power-off shade take two.
    t.add ("accentColour", p.accentColour, 0xff5adbff);
    t.add ("curveCoreColour", p.curveCoreColour, 0xffc6f2ff);
    t.add ("curveGlowColour", p.curveGlowColour, 0x2a2eccff);
    t.add ("spectrumLineColour", p.spectrumLineColour, 0x60bce6f4);
    t.add ("spectrumFillTopColour", p.spectrumFillTopColour, 0x3458bcda);
    t.add ("spectrumFillBottomColour", p.spectrumFillBottomColour, 0x0458bcda);
    t.add ("dynamicColour", p.dynamicColour, 0xff6df3be);
    t.add ("dynamicFillTopColour", p.dynamicFillTopColour, 0x2260f4ba);
    t.add ("dynamicFillBottomColour", p.dynamicFillBottomColour, 0x0660f4ba);
    t.add ("staticNodeColour", p.staticNodeColour, 0xfff8c25b);
    t.add ("dynamicNodeColour", p.dynamicNodeColour, 0xff54e8ce);

    // The panel's surfaces.
    t.add ("window", p.window, 0xff060a0f, 0xff020508);
    // Surfaces with two values have a separate shade when power is off, the first value being the
    // power-on one.
    t.add ("inner", p.inner, 0xff0f171f, 0xff080d12);
    t.add ("inner outline", p.innerOutline, 0x18ffffff);
    t.add ("graph area top", p.graphAreaTop, 0x10ffffff, 0x06ffffff);
    t.add ("band area top", p.bandAreaTop, 0x0affffff, 0x04ffffff);
    t.add ("area bottom", p.areaBottom, 0x46000000, 0x58000000);
    t.add ("area outline", p.areaOutline, 0x16ffffff, 0x0affffff);
    // Here the two values differ only in alpha, so with power off the glow is drawn fully
    // transparent.
    t.add ("graph area glow", p.graphAreaGlow, 0x295adbff, 0x005adbff);
    t.add ("section top", p.sectionTop, 0x175adbff, 0x0e32363a);
    t.add ("section bottom", p.sectionBottom, 0x12000000, 0x22000000);
    t.add ("section outline", p.sectionOutline, 0x14ffffff, 0x09ffffff);
    t.add ("titles and captions", p.titleText, 0xffeef5f8, 0xff767a7e);
    t.add ("mode frame of a Static band", p.staticModeFrame, 0x0f5adbff, 0x07363a3e);
    t.add ("mode frame of a Dynamic band", p.dynamicModeFrame, 0x0f6df3be, 0x07363a3e);
    t.add ("mode frame outline", p.modeFrameOutline, 0x12ffffff, 0x08ffffff);
    t.add ("empty state", p.emptyState, 0x10ffffff, 0x34000000);
    t.add ("empty state outline", p.emptyStateOutline, 0x12ffffff);
    t.add ("empty state title", p.emptyStateTitle, 0xffeef5f8);
    t.add ("empty state hint", p.emptyStateHint, 0xb4cadde6);
    t.add ("brand name", p.brandName, 0xffdcdcdc);

    // The graph.
    t.add ("graph background top", p.graphBackgroundTop, 0xff0a1117, 0xff000000);
    t.add ("graph background bottom", p.graphBackgroundBottom, 0xff050a0f, 0xff000000);
    t.add ("graph outline with power off", p.graphPowerOffOutline, 0x08ffffff);
    t.add ("grid line", p.gridLine, 0x12ffffff);
    t.add ("0 dB line", p.zeroDbLine, 0x5a78dcff);
    t.add ("grid label", p.gridLabel, 0x6ecde2ee);
    t.add ("graph hint", p.graphHint, 0xbcd6e5ed);
    t.add ("dynamic curve", p.dynamicCurve, 0xf06df3be);
    t.add ("node shadow", p.nodeShadow, 0xb403070a);
    t.add ("selected node outline", p.selectedNodeOutline, 0xffffffff);
    t.add ("level bar", p.levelBar, 0xd0ecfaf6);
    t.add ("node number", p.nodeNumber, 0xf0060a0e);
    t.add ("readout backing", p.readoutBacking, 0xe00a1117);
    t.add ("readout outline", p.readoutOutline, 0x30ffffff);
    t.add ("readout text", p.readoutText, 0xffeef5f8);
    t.add ("curve with power off", p.powerOffCurve, 0x70a4abb2);
    t.add ("node with power off", p.powerOffNode, 0xff5c6268);
    t.add ("node outline with power off", p.powerOffNodeOutline, 0x50ffffff);
    t.add ("node number with power off", p.powerOffNodeNumber, 0xff15181b);
    t.add ("input spectrum line", p.inputSpectrumLine, 0x70b49cff);
    // The fill's two ends are separate members, so they are wrapped in a GradientColours here only
    // to reuse the from/to overload.
    t.add ("input spectrum fill", GradientColours { p.inputSpectrumFillTop, p.inputSpectrumFillBottom }, 0x48866cf0, 0x0c866cf0);
    t.add ("spectrum legend text", p.spectrumLegendText, 0x6ecde2ee);

    // The knobs.
    t.add ("knob shadow", p.knobShadow, 0x47000000, 0x29000000);
    t.add ("knob body top", p.knobBodyTop, 0xff385165, 0xff101316);
    t.add ("knob body bottom", p.knobBodyBottom, 0xff070c11, 0xff040507);
    t.add ("knob face top", p.knobFaceTop, 0xff0f1822, 0xff08090b);
    t.add ("knob face bottom", p.knobFaceBottom, 0xff03070b, 0xff020203);
    t.add ("knob face ring", p.knobFaceRing, 0x12ffffff, 0x08ffffff);
    t.add ("knob track", p.knobTrack, 0xff1b2a38, 0xff0e1012);
    // Arcs and pointers with power off move to the grey shades given as the second value instead
    // of the accent.
    t.add ("knob arc glow", p.knobArcGlow, 0x385adbff, 0x1f808890);
    t.add ("disabled knob arc glow", p.disabledKnobArcGlow, 0x14788a96);
    t.add ("knob arc", p.knobArc, 0xffc6f2ff, 0x58a4abb2);
    t.add ("disabled knob arc", p.disabledKnobArc, 0x76b4bec8, 0x40b4bec8);
    t.add ("knob pointer shadow", p.knobPointerShadow, 0x5c000000, 0x40000000);
    t.add ("knob pointer", p.knobPointer, 0xffecf6fc, 0xff9aa0a6);
    t.add ("disabled knob pointer", p.disabledKnobPointer, 0x6ccdd7e1, 0x3ecdd7e1);
    t.add ("knob value text", p.knobValueText, 0xe0cee4ee, 0x00000000);
    t.add ("knob value box", p.knobValueBox, 0x00000000);

    // The buttons. A disabled one has a brighter outline and text than at first (0x0cffffff and
    // 0x68afbac2), which left a greyed "Delete Band" nearly invisible.
    t.add ("button fill", p.button.fill, 0xeb3a8da4, 0xc4090f16, 0xd60b0d10, 0x70090d12);
    t.add ("button outline", p.button.outline, 0xd6c6f2ff, 0x5c5adbff, 0x386c747c, 0x2effffff);
    t.add ("button text", p.button.mark, 0xffe8f2f8, 0xffe8f2f8, 0xff888e94, 0x9aafbac2);
    t.add ("default-mode fill", p.defaultModeButton.fill, 0xe42c6580, 0xd60e171f, 0xdc0b0e11, 0x70080d12);
    t.add ("default-mode outline", p.defaultModeButton.outline, 0xdae0f5fc, 0x6aaac6d4, 0x4a60656c, 0x2effffff);
    t.add ("default-mode text", p.defaultModeButton.mark, 0xffe8f2f7, 0xffe8f2f7, 0xff80868c, 0x9aafbac2);
    // The lit strip has one value for both power states, while the unlit strip has two.
    t.add ("default-mode strip (lit)", p.defaultModeStripLit, 0xe0daf2fb);
    t.add ("default-mode strip", p.defaultModeStrip, 0x5888a4b2, 0x5452585e);
    // The framework's darker () takes 255 / 1.7 in floats and truncates it to 149, one below 150.
    t.add ("type button fill", p.typeButton.fill, 0xf0348095, 0xd00a1017, 0xd6090b0d, 0x70080c11);
    t.add ("type button outline", p.typeButton.outline, 0xe0c6f2ff, 0x4c5adbff, 0x345c626a, 0x2effffff);
    t.add ("type button icon", p.typeButton.mark, 0xffc6f2ff, 0xffdfecf3, 0xff7a8086, 0x5cbecbd2);
    // The power button's face has separate colours for its normal, highlighted and pressed states,
    // each with a power-off shade.
    t.add ("power button", p.powerButtonFace, 0xff222b35, 0xff0b1116);
    t.add ("power button highlighted", p.highlightedPowerButtonFace, 0xff27313c, 0xff0e141a);
    t.add ("power button pressed", p.pressedPowerButtonFace, 0xff2a343f, 0xff0f151b);
    t.add ("power button inner", p.powerButtonInner, 0x1affffff, 0x0cffffff);
    t.add ("power symbol", p.powerSymbol, 0xffc6f2ff, 0x8fd0dce4);
    t.add ("power symbol off and highlighted", p.highlightedPowerSymbolOff, 0xb8d0dce4);
    t.add ("power button outline", p.powerButtonOutline, 0x7a5adbff, 0x10ffffff);

    // The graph's right-click menu and the combo box of its look.
    t.addPopupMenu ("band menu", p.popupMenu);
    // The combo box of the panel's look is checked here with the panel, apart from the menu-bar
    // colours.
    t.add ("combo box", p.comboBox, 0xff12161b, 0xff0f1011);
    t.add ("combo box outline", p.comboBoxOutline, 0xff384452);
    t.add ("combo box chevron", p.comboBoxChevron, 0xf2c6f2ff);

    // Must come last: entries added after this call would never be compared.
    t.expectAll();
}

TEST (Palette, EveryBandSlotHasItsOwnNamedColourFarFromTheOthers)
{
    const PanelPalette p;
    // Sums the absolute red, green and blue differences and ignores alpha, giving 0 to 765; the
    // channel bytes promote to int before subtracting, so std::abs sees negative values.
    const auto distance = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    };

    // Listed in slot order, so entry i is the name and colour slot i must have.
    const struct
    {
        const char* name;
        juce::uint32 argb;
    } expected[] = { { "Amber", 0xfff8c25b }, { "Azure", 0xff5aa9ff }, { "Coral", 0xffff8a5c }, { "Mint", 0xff5ee8b0 }, { "Orchid", 0xffe07cff }, { "Lime", 0xffb8e85a }, { "Rose", 0xffff6f91 }, { "Cyan", 0xff4fd8f0 }, { "Violet", 0xffa08cff }, { "Sand", 0xffe8d59a } };

    // ASSERT stops the test when the sizes differ, so the loop below cannot index past either
    // array.
    ASSERT_EQ (std::size (expected), p.bandColours.size());

    // Each slot's name and value, its bandColour lookup, and its listen light as the same colour
    // with listenRegionAlpha.
    for (size_t i = 0; i < p.bandColours.size(); ++i)
    {
        EXPECT_STREQ (p.bandColours[i].name, expected[i].name);
        EXPECT_EQ (p.bandColours[i].colour.getARGB(), expected[i].argb) << expected[i].name;
        EXPECT_EQ (p.bandColour ((int) i), p.bandColours[i].colour);
        EXPECT_EQ (p.listenRegion ((int) i), p.bandColours[i].colour.withAlpha (p.listenRegionAlpha)) << "the listen light takes the band's colour";

        // Each pair is checked once, 45 pairs for ten slots; Amber against Sand gives 16 + 19 + 63
        // = 98, which passes the bound of 60.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT (distance (p.bandColours[i].colour, p.bandColours[j].colour), 60) << expected[i].name << " and " << expected[j].name;
    }

    // Slots beyond the table (none today) go round again rather than reading past it.
    EXPECT_EQ (p.bandColour (kNumBandColours + 1), p.bandColours[1].colour);
}

// The menu-bar palette comes from a shared accessor and is read by reference, not built here.
TEST (Palette, TheMenuBarItsMenusAndTheDialogsHaveTheColoursOfTheirTables)
{
    const auto& p = getMenuBarPalette();
    Table t;

    t.add ("bar", p.barBackground, 0xff0a0b0c);
    t.add ("button text and icons", p.buttonText, 0xffdce6f0);
    t.add ("pill", p.pillFill, 0xff181e24);
    t.add ("pill highlighted", p.highlightedPillFill, 0xff30363b);
    t.add ("pill pressed", p.pressedPillFill, 0xff3b4045);
    t.add ("pill outline", p.pillOutline, 0xff384452);
    t.add ("icon ground", p.iconGround, 0x28ffffff);
    t.add ("icon ground pressed", p.pressedIconGround, 0x3cffffff);
    t.add ("hover rim", p.hoverRim, 0x528296af);
    t.add ("hover rim pressed", p.pressedHoverRim, 0x788296af);
    t.add ("arrow tile rim", p.arrowTileRim, 0x8a445260);
    t.add ("arrow tile rim highlighted", p.highlightedArrowTileRim, 0xc7445260);
    t.add ("arrow tile top line", p.arrowTileTopLine, 0xffffffff);
    t.add ("arrow shadow", p.arrowShadow, 0xff000000);

    // The same popup expectations as the band menu, so both menus must keep identical colours.
    t.addPopupMenu ("menu-bar menu", p.popupMenu);
    t.add ("section header", p.sectionHeader, 0xffffffff);
    t.add ("check box", p.checkBox, 0x14ffffff);
    t.add ("check box ticked", p.tickedCheckBox, 0x34ffffff);
    // Brighter than at first (alpha 0x84), so an unticked box reads as one to tick.
    t.add ("check box outline", p.checkBoxOutline, 0xb4b4c2d4);
    t.add ("check box outline ticked", p.tickedCheckBoxOutline, 0xdcb4c2d4);
    t.add ("tick", p.checkTick, 0xf0f5faff);

    // The dialog has a power-off shade; the other dialog and text field colours take one value.
    t.add ("dialog", p.dialog, 0xff131415, 0xff0e0f10);
    t.add ("dialog outline", p.dialogOutline, 0xffd2e1eb);
    t.add ("dialog background", p.dialogBackground, 0xff12161b);
    t.add ("dialog text", p.dialogText, 0xdcd2e1eb);
    t.add ("text field", p.textFieldBackground, 0xff161c22);
    t.add ("text field text", p.textFieldText, 0xffeff5ff);
    t.add ("text field highlighted text", p.textFieldHighlightedText, 0xffffffff);
    t.add ("text field outline", p.textFieldOutline, 0xff384452);
    t.add ("text field focused outline", p.textFieldFocusedOutline, 0xff4eff24);
    t.add ("dialog button", p.dialogButton, 0xff1c232b);
    t.add ("dialog button on", p.dialogButtonOn, 0xff26303a);
    t.add ("dialog button text", p.dialogButtonText, 0xffeff5ff);
    t.add ("placed dialog button", p.placedDialogButton, 0xff27374d);

    // Compares the whole menu-bar table at once.
    t.expectAll();
}
