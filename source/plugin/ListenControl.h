#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TalEqualizerAudioProcessor;

/** Answers a VST3 `queryInterface` for `IListenControl` with an object that drives this
    processor's band listen; any other interface is left to the framework. */
int32_t queryListenControl (TalEqualizerAudioProcessor& processor, const Steinberg::TUID iid, void** object);
