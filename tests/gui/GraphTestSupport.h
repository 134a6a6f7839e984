#pragma once

#include "gui/GraphScene.h"
#include "gui/PanelPalette.h"
#include "gui/ProcessorScene.h"

#include <juce_graphics/juce_graphics.h>

class TalEqualizerAudioProcessor;

/** Scenes, pictures and processors for the response graph's tests. */
namespace GraphTestSupport
{
    /** A graph of 1115 x 634 in a panel 1207 wide, the size of a 1.25x editor. */
    constexpr float kPanelWidth = 1207.0f;
    constexpr float kGraphWidth = 1115.0f;
    constexpr float kGraphHeight = 634.0f;

    GraphScene makeScene (float panelWidth = kPanelWidth, float width = kGraphWidth, float height = kGraphHeight);

    BandReadout makeReadout (BandType type, float frequency, float gain = 0.0f, float q = 1.0f,
                             BandMode mode = BandMode::Static, float dynamicGainDb = 0.0f);

    /** The ten bands of the benchmark and the snapshots: every type, four of them Dynamic. */
    void addTenBands (GraphScene& scene, bool withLiveOffsets);

    /** The same ten bands stored on a processor; Dynamic ones with thresholds that noise crosses. */
    void setTenBands (TalEqualizerAudioProcessor& processor, bool dynamic);

    /** Noise run through the processor for `seconds`, so its spectrum and dynamic offsets are live. */
    void runNoise (TalEqualizerAudioProcessor& processor, double sampleRate, double seconds, float amplitude = 0.3f);

    juce::Image drawScene (const GraphScene& scene, const PanelPalette& palette = {});

    /** The largest difference between two images of one size in any channel of any pixel, 0 to 255. */
    int largestChannelDifference (const juce::Image& a, const juce::Image& b);

    /** Writes a PNG into the snapshots folder beside the test executable, for people to look at. */
    void writeSnapshot (const juce::Image& image, const juce::String& name);
} // namespace GraphTestSupport
