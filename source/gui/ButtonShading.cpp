/*
 * Builds a button's control state, then fills its rounded area with a vertical gradient around
 * that state's colour.
 */
#include "ButtonShading.h"

ControlState ButtonShading::stateOf (const juce::Button& button, bool powerOn) noexcept
{
    // A button is lit only while it is both toggled on and powered.
    return { button.getToggleState() && powerOn, powerOn, button.isEnabled() };
}

void ButtonShading::fill (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, const StateColours& colours,
                          const ControlState& state, bool isHighlighted, bool isDown) const
{
    auto base = colours (state);

    // A press takes precedence over hover, and a disabled button gets neither brightening.
    if (state.enabled && isDown)
        base = base.brighter (pressed);
    else if (state.enabled && isHighlighted)
        base = base.brighter (highlighted);

    g.setGradientFill ({ base.brighter (top), 0.0f, area.getY(), base.darker (bottom), 0.0f, area.getBottom(), false });
    g.fillRoundedRectangle (area, cornerSize);
}
