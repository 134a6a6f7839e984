#pragma once

#include "Knob.h"
#include "PanelAppearance.h"
#include "PanelLayout.h"
#include "engine/BandSettings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

struct PanelLookAndFeels;

/** The row along the top of the graph: the power button, "+ Add Band", "Delete Band", the pair
    that picks the mode of new bands, with its caption, and the Output and Mix knobs. It draws nothing itself and lets clicks
    between its buttons through to the graph below it.
*/
class HeaderRow : public juce::Component
{
public:
    HeaderRow (const PanelAppearance&, PanelLookAndFeels&);
    ~HeaderRow() override;

    /** What the row shows; the panel reads it from the processor. */
    struct State
    {
        bool powerOn = true;
        bool canAddBand = true;
        bool bandSelected = false;
        BandMode defaultMode = BandMode::Static;
    };

    void refresh (const State&);

    /** Takes its own bounds and its buttons' from the panel's layout. */
    void setLayout (const PanelLayout&);

    /** For the panel to attach to the "power" parameter. */
    juce::Button& getPowerButton() noexcept { return powerButton; }

    /** For the panel to attach to the "output" and "mix" parameters. */
    Knob& getOutputKnob() noexcept { return outputKnob; }
    Knob& getMixKnob() noexcept { return mixKnob; }

    std::function<void()> onAddBand;
    std::function<void()> onDeleteBand;

    /** One of the default-mode pair was clicked on; clicking the lit one again reports nothing. */
    std::function<void (BandMode)> onDefaultModeChosen;

private:
    const PanelAppearance& appearance;
    juce::ToggleButton powerButton;
    juce::TextButton addBandButton { "+ Add Band" }, deleteBandButton { "Delete Band" };
    juce::Label defaultModeCaption { {}, "New bands" };
    juce::TextButton defaultStaticButton { "Static" }, defaultDynamicButton { "Dynamic" };
    Knob outputKnob, mixKnob;
    juce::Label outputCaption { {}, "Output" }, mixCaption { {}, "Mix" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderRow)
};
