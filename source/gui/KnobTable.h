#pragma once

#include "engine/BandSettings.h"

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

/** How one knob reads and shows one field of a band. */
struct KnobSpec
{
    const char* title;
    float BandSettings::*field;
    BandLimit limit;
    double step;
    double skewMidPoint; // 0 for a linear knob
    juce::String (*valueToText) (double);
    double (*textToValue) (const juce::String&); // nullptr: the leading number, any unit ignored
};

extern const std::array<KnobSpec, numKnobs> kKnobs;

/** Every knob turns through the same arc of 1.6 pi, clockwise from 1.2 pi past twelve o'clock, so
    its gap sits at the bottom.
*/
constexpr float kKnobStartAngle = 1.2f * juce::MathConstants<float>::pi;
constexpr float kKnobEndAngle = kKnobStartAngle + 1.6f * juce::MathConstants<float>::pi;

/** "440 Hz", "523.25 Hz", "2.50 kHz". */
juce::String frequencyToText (double hz);

/** Reads the leading number as Hz, or as kHz when a "k" follows it, so "2.5 kHz" is 2500. */
double frequencyFromText (const juce::String& text);
