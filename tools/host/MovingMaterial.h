#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** What the many-instance session and the bundle tests play: the plug-in's whole audio path at
    work, its heaviest case.
*/
namespace MovingMaterial
{
    /** The plug-in's state block with ten Dynamic bands of every type, the engine benchmark's
        moving dynamic bands, whose gains move with the level of the noise below.
    */
    juce::MemoryBlock makeTenDynamicBandsState();

    /** Stereo noise whose level falls from -6 dB of full scale to -60 dB and swells back twice a
        second, across the bands' thresholds.
    */
    juce::AudioBuffer<float> makeSwellingNoise (int numSamples, double sampleRate);
} // namespace MovingMaterial
