/*
 * Checks how the panel looks and what it reports. Pixel tests sample rendered controls through
 * pixelAt for power and enabled states and compare channel by channel within a tolerance, because
 * antialiasing shifts exact values. An accessibility test checks each control's title, role, value
 * text and checked state. A snapshot test writes PNGs of every layout mode, power state and editor
 * extreme, and a brightness test compares disabled buttons with enabled ones. setPower changes the
 * parameter directly and then refreshes, rather than clicking the button.
 */
#include "PanelFixture.h"

namespace
{
    // Passes only when alpha, red, green and blue each differ from the expected colour by no more
    // than tolerance.
    void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance, const juce::String& what)
    {
        const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= tolerance; };

        EXPECT_TRUE (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
                     && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
            << what << ": " << actual.toDisplayString (true) << " instead of " << expected.toDisplayString (true);
    }

    void setPower (TalEqualizerAudioProcessor& processor, TalEqualizerGUI& panel, bool on)
    {
        // The panel does not pick up the parameter change until refreshFromProcessor runs.
        processor.setParameterPlainValue ("power", on ? 1.0f : 0.0f);
        panel.refreshFromProcessor();
    }
} // namespace

TEST_F (PanelFixture, KnobPointerDimsWithPower)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Static, 1000.0f, 0.0f) }, 0);

    // At 0 dB the pointer stands straight up from the centre of the rotary.
    auto& gain = knob (gainKnob);
    // sliderBounds is the rotary area as the look-and-feel lays it out, excluding the text box.
    const auto rotary = gain.getLookAndFeel().getSliderLayout (gain).sliderBounds.toFloat();
    const auto s = juce::jmin (rotary.getWidth(), rotary.getHeight());
    const auto m = s - 2.0f * 0.08f * rotary.getWidth();
    // For a 60 x 60 rotary, s = 60, m = 60 - 9.6 = 50.4, and the sample point lies round(0.2 *
    // 0.76 * 50.4) = 8 pixels above the centre.
    const juce::Point<int> onPointer { (int) rotary.getCentreX(), juce::roundToInt (rotary.getCentreY() - 0.2f * 0.76f * m) };

    struct PowerCase
    {
        bool power;
        juce::uint32 pointer;
    };

    // The same pixel is sampled in both power states, so only the pointer's colour changes between
    // the cases.
    for (const auto& c : { PowerCase { true, 0xffecf6fc }, PowerCase { false, 0xff9aa0a6 } })
    {
        setPower (processor, *panel, c.power);
        expectColourNear (pixelAt (gain, onPointer), juce::Colour (c.pointer), 3, c.power ? "power on" : "power off");
    }
}

TEST_F (PanelFixture, DisabledDynamicButtonOfAPassFilterIsGreyedOut)
{
    setBands ({ makeBand (BandType::LowPass, BandMode::Static) }, 0);

    auto& dynamic = button ("bandDynamic");
    ASSERT_FALSE (dynamic.isEnabled());

    // Left of the text, halfway down: the faint disabled fill (alpha 0x70) rather than the enabled one (0xc4).
    const auto fill = pixelAt (dynamic, { 3, dynamic.getHeight() / 2 });
    // The alpha must lie within 2 of 0x70, and the fill must stay dark.
    EXPECT_NEAR (fill.getAlpha(), 0x70, 2) << fill.toDisplayString (true);
    EXPECT_LT (fill.getPerceivedBrightness(), 0.15f) << fill.toDisplayString (true);
}

TEST_F (PanelFixture, TypeIconLightsOnlyWhileOnWithPower)
{
    setBands ({ makeBand (BandType::LowShelf, BandMode::Static) }, 0);

    // A point on the flat left part of the shelf icon, at height q of the icon box.
    const auto pointOnIcon = [] (juce::Button& b, float q) {
        // The button is inset by half a pixel and then by 10% per side. For a 28 x 28 button the
        // box starts at x 3.2 and is 21.6 wide, so x = 8, and q 0.65 gives y = int(24.8 - 14.04) =
        // 10.
        const juce::Rectangle<float> r { 0.5f, 0.5f, (float) b.getWidth() - 1.0f, (float) b.getHeight() - 1.0f };
        const auto box = r.reduced (0.1f * r.getWidth(), 0.1f * r.getHeight());
        return juce::Point<int> ((int) (box.getX() + 0.25f * box.getWidth()), (int) (box.getBottom() - q * box.getHeight()));
    };

    struct IconCase
    {
        BandType type;
        float q;
        bool power;
        juce::uint32 colour;
    };

    // HighShelf is not the band's type, so that case samples an unselected button with power on,
    // lower on its icon at 0.35.
    for (const auto& c : { IconCase { BandType::LowShelf, 0.65f, true, 0xffc6f2ff },
                           IconCase { BandType::LowShelf, 0.65f, false, 0xff7a8086 },
                           IconCase { BandType::HighShelf, 0.35f, true, 0xffdfecf3 } })
    {
        setPower (processor, *panel, c.power);
        auto& b = typeButton (c.type);

        // Thin antialiased strokes: take the brightest of the pixel and its vertical neighbours.
        const auto p = pointOnIcon (b, c.q);
        // A default Colour is transparent black with zero brightness, so the first sample brighter
        // than nothing replaces it.
        juce::Colour brightest;

        for (int dy = -1; dy <= 1; ++dy)
        {
            const auto candidate = pixelAt (b, p.translated (0, dy));

            if (candidate.getPerceivedBrightness() > brightest.getPerceivedBrightness())
                brightest = candidate;
        }

        // Alpha is forced to opaque so that only the colour is compared; the wide tolerance
        // absorbs antialiasing at the sample point.
        expectColourNear (brightest.withAlpha ((juce::uint8) 255), juce::Colour (c.colour), 40,
                          juce::String (kBandTypeNames[(size_t) c.type]) + (c.power ? " power on" : " power off"));
    }
}

//==============================================================================
TEST_F (PanelFixture, ScreenReadersHearEveryControlsNameAndValue)
{
    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic, 2500.0f, -3.0f) }, 0);
    // The panel gets a desktop peer for this test and is taken off the desktop at its end.
    panel->addToDesktop (0);

    struct Spoken
    {
        const char* componentId;
        const char* title;
        const char* value; // nullptr: a button, heard by its state rather than a value
        juce::AccessibilityRole role;
    };

    using Role = juce::AccessibilityRole;

    // The slider values reflect the band's 2500 Hz and -3 dB, with the other knobs at the values
    // makeBand leaves.
    const Spoken controls[] {
        { "Frequency", "Frequency", "2.50 kHz", Role::slider },
        { "Gain", "Gain", "-3.0 dB", Role::slider },
        { "Q", "Q", "1.00", Role::slider },
        { "Threshold", "Threshold", "-24.0 dB", Role::slider },
        { "Range", "Range", "-6.0 dB", Role::slider },
        { "Attack", "Attack", "15.0 ms", Role::slider },
        { "Release", "Release", "140.0 ms", Role::slider },
        { "power", "Power", nullptr, Role::toggleButton },
        { "addBand", "Add Band", nullptr, Role::button },
        { "deleteBand", "Delete Band", nullptr, Role::button },
        { "defaultStatic", "New Bands Static", nullptr, Role::button },
        { "defaultDynamic", "New Bands Dynamic", nullptr, Role::button },
        { "bandStatic", "Static", nullptr, Role::button },
        { "bandDynamic", "Dynamic", nullptr, Role::button },
        { "Bell", "Bell", nullptr, Role::radioButton },
        { "Low Shelf", "Low Shelf", nullptr, Role::radioButton },
        { "High Shelf", "High Shelf", nullptr, Role::radioButton },
        { "High-pass", "High-pass", nullptr, Role::radioButton },
        { "Low-pass", "Low-pass", nullptr, Role::radioButton },
        { "Notch", "Notch", nullptr, Role::radioButton },
    };

    for (const auto& control : controls)
    {
        auto* component = findControl (control.componentId);
        ASSERT_NE (component, nullptr) << control.componentId;
        auto* handler = component->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr) << control.componentId;

        EXPECT_EQ (handler->getTitle(), control.title);
        // Roles are compared as ints so that a failure prints readable numbers.
        EXPECT_EQ ((int) handler->getRole(), (int) control.role) << control.componentId;

        if (control.value != nullptr)
        {
            ASSERT_NE (handler->getValueInterface(), nullptr) << control.componentId;
            EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), control.value);
        }
    }

    // Power is on, and Bell, the band's type, is the only type button checked among those tested.
    EXPECT_TRUE (findControl ("power")->getAccessibilityHandler()->getCurrentState().isChecked());
    EXPECT_TRUE (findControl ("Bell")->getAccessibilityHandler()->getCurrentState().isChecked());
    EXPECT_FALSE (findControl ("Notch")->getAccessibilityHandler()->getCurrentState().isChecked());

    panel->removeFromDesktop();
}

//==============================================================================
TEST_F (PanelFixture, SnapshotsOfEveryLayoutModeAndPowerState)
{
    struct Shot
    {
        const char* name;
        BandSettings band;
        bool power;
        float reveal;
    };

    const Shot shots[] {
        { "panel-mode1-static-bell", makeBand (BandType::Bell, BandMode::Static, 1000.0f, 4.0f), true, 0.0f },
        { "panel-mode2-high-pass", makeBand (BandType::HighPass, BandMode::Static, 80.0f), true, 0.0f },
        { "panel-mode3-dynamic-bell", makeBand (BandType::Bell, BandMode::Dynamic, 2500.0f, -3.0f), true, 1.0f },
        { "panel-mode3-dynamic-halfway", makeBand (BandType::Bell, BandMode::Dynamic, 2500.0f, -3.0f), true, 0.5f },
        { "panel-mode3-power-off", makeBand (BandType::Bell, BandMode::Dynamic, 2500.0f, -3.0f), false, 1.0f },
        { "panel-mode1-power-off", makeBand (BandType::HighShelf, BandMode::Static, 6000.0f, 3.0f), false, 0.0f },
    };

    for (const auto& shot : shots)
    {
        // The band is set first, then power, then the reveal, so each shot shows all three
        // together.
        setBands ({ shot.band }, 0);
        setPower (processor, *panel, shot.power);
        panel->setDynamicReveal (shot.reveal);
        EXPECT_TRUE (writeSnapshot (*panel, shot.name).existsAsFile()) << shot.name;
    }

    setPower (processor, *panel, true);
    // An empty list with selection -1 gives the no-band layout.
    setBands ({}, -1);
    EXPECT_TRUE (writeSnapshot (*panel, "panel-mode0-no-band").existsAsFile());

    setBands ({ makeBand (BandType::Bell, BandMode::Dynamic, 2500.0f, -3.0f) }, 0);
    panel->setDynamicReveal (1.0f);

    // The smallest and largest panel sizes from the layout tests, with a dynamic band fully
    // revealed.
    for (const auto& size : { juce::Point<int> (500, 284), juce::Point<int> (1840, 1046) })
    {
        panel->setSize (size.x, size.y);
        EXPECT_TRUE (writeSnapshot (*panel, "panel-" + juce::String (size.x) + "x" + juce::String (size.y)).existsAsFile());
    }
}

TEST_F (PanelFixture, DisabledButtonsStayVisibleButDimmerThanEnabledOnes)
{
    // The brightest pixel of a button as the panel shows it: its text.
    const auto brightestIn = [this] (juce::Component& c) {
        // The panel's own rendering of the button's area is used, so anything the panel draws
        // under the button counts too.
        const auto image = panel->createComponentSnapshot (boundsInPanel (c));
        auto brightest = 0.0f;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getPerceivedBrightness());

        return brightest;
    };

    setBands ({ makeBand (BandType::LowPass, BandMode::Static) }, 0);
    // A low-pass band disables bandDynamic, while addBand stays enabled and serves as the
    // reference.
    const auto enabled = brightestIn (button ("addBand"));
    const auto passFilterDynamic = brightestIn (button ("bandDynamic"));

    // Selecting no band disables deleteBand.
    setBands ({ makeBand (BandType::Bell, BandMode::Static) }, -1);
    ASSERT_FALSE (button ("deleteBand").isEnabled());
    const auto deleteBand = brightestIn (button ("deleteBand"));

    for (auto disabled : { deleteBand, passFilterDynamic })
    {
        // A disabled button has to stay above 0.45 in brightness yet fall at least 0.15 below the
        // enabled reference.
        EXPECT_GT (disabled, 0.45f) << "enabled " << enabled;
        EXPECT_LT (disabled, enabled - 0.15f);
    }
}
