#pragma once

#include "gui/GraphComponent.h"
#include "gui/TalEqualizerGUI.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

/** A processor with the equalizer panel at the size it has in a 960 x 600 editor. */
class PanelFixture : public ::testing::Test
{
protected:
    static constexpr int panelWidth = 960;
    static constexpr int panelHeight = 546;

    PanelFixture();

    juce::Slider& knob (KnobId id);
    juce::Button& button (const juce::String& componentId);
    juce::Button& typeButton (BandType type);

    /** A control of the panel, in whichever of its regions it lies, by its component ID; null if none. */
    juce::Component* findControl (const juce::String& componentId);
    juce::Component& control (const juce::String& componentId);

    /** Where a control lies in the panel's coordinates, which the layout tables give. */
    juce::Rectangle<int> boundsInPanel (juce::Component& control);

    /** Replaces every band with the given ones (slot i takes bands[i]) and selects one. */
    void setBands (std::initializer_list<BandSettings> bands, int selected);

    TalEqualizerAudioProcessor processor;
    std::unique_ptr<TalEqualizerGUI> panel;
};

BandSettings makeBand (BandType type, BandMode mode, float frequency = 1000.0f, float gain = 0.0f);

//==============================================================================
// Synthesized mouse input, delivered straight to the component as the framework would.
// `mods` are the keys held besides the left button.
namespace Mouse
{
    juce::MouseEvent event (juce::Component& target, juce::Point<float> position, juce::Point<float> downPosition, bool dragged,
                            juce::ModifierKeys mods = {}, int numberOfClicks = 1);
    void click (juce::Component& target, juce::ModifierKeys mods = {});
    void doubleClick (juce::Component& target);
    void press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = {});
    void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {});
    void release (juce::Component& target, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {});

    /** One step of the wheel over the component's centre; deltaY 1 is a whole turn upwards. */
    void wheel (juce::Component& target, float deltaY, juce::ModifierKeys mods = {});
} // namespace Mouse

/** Writes a PNG of the component into build/tests/snapshots for people to look at. */
juce::File writeSnapshot (juce::Component& component, const juce::String& name);

/** The colour of one pixel of a component as it draws itself. */
juce::Colour pixelAt (juce::Component& component, juce::Point<int> position);
