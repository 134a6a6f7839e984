#pragma once

#include "engine/BandFields.h"

#include <juce_core/juce_core.h>

#include <array>

/** The seven knobs of the band panel, in the order they are laid out. */
enum KnobId
{
    frequencyKnob,
    gainKnob,
    qKnob,
    thresholdKnob,
    rangeKnob,
    attackKnob,
    releaseKnob,
    numKnobs
};

/** The band field each knob turns: its title, limits, step, skew and value texts are the field's. */
inline constexpr std::array<const BandField*, numKnobs> kKnobs {
    &getBandField (BandFieldId::frequency), &getBandField (BandFieldId::gain), &getBandField (BandFieldId::q),
    &getBandField (BandFieldId::threshold), &getBandField (BandFieldId::range), &getBandField (BandFieldId::attack),
    &getBandField (BandFieldId::release)
};

/** Every knob turns through the same arc of 1.6 pi, clockwise from 1.2 pi past twelve o'clock, so
    its gap sits at the bottom.
*/
constexpr float kKnobStartAngle = 1.2f * juce::MathConstants<float>::pi;
constexpr float kKnobEndAngle = kKnobStartAngle + 1.6f * juce::MathConstants<float>::pi;
