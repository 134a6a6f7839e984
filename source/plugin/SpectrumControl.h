#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TalEqualizerAudioProcessor;

/** Answers a VST3 `queryInterface` for `ISpectrumControl` with an object that sets this
    processor's spectrum mode; any other interface is left to the caller. */
int32_t querySpectrumControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object);
