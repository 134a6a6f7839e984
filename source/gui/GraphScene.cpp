#include "GraphScene.h"

#include "plugin/PluginProcessor.h"

namespace
{
    bool sameBand (const BandReadout& a, const BandReadout& b) noexcept
    {
        return a.settings == b.settings && a.dynamicGainDb == b.dynamicGainDb;
    }
} // namespace

bool GraphScene::isActive (int index) const noexcept
{
    return index >= 0 && index < kNumBandSlots && bands[(size_t) index].settings.active;
}

bool GraphScene::hasActiveBand() const noexcept
{
    for (const auto& band : bands)
        if (band.settings.active)
            return true;

    return false;
}

void GraphScene::setBand (int index, const BandReadout& readout) noexcept
{
    if (index < 0 || index >= kNumBandSlots)
        return;

    auto& slot = bands[(size_t) index];

    if (! readout.settings.active)
    {
        slot = {};
        return;
    }

    slot.settings = readout.settings;
    slot.dynamicGainDb = isDynamicBand (readout.settings) ? readout.dynamicGainDb : 0.0f;
    slot.detectorLevelDb = kDetectorFloorDb;
}

bool GraphScene::drawsSamePictureAs (const GraphScene& other) const noexcept
{
    if (! powerOn && ! other.powerOn)
        return panelWidth == other.panelWidth && width == other.width && height == other.height;

    return *this == other;
}

bool GraphScene::operator== (const GraphScene& other) const noexcept
{
    if (panelWidth != other.panelWidth || width != other.width || height != other.height
        || powerOn != other.powerOn || sampleRate != other.sampleRate
        || selectedBand != other.selectedBand || hoverBand != other.hoverBand
        || spectrumDb != other.spectrumDb)
        return false;

    for (size_t i = 0; i < bands.size(); ++i)
        if (! sameBand (bands[i], other.bands[i]))
            return false;

    return true;
}

GraphScene readGraphScene (const TalEqualizerAudioProcessor& processor, float panelWidth, float width, float height,
                           int selectedBand, int hoverBand)
{
    GraphScene scene;
    scene.panelWidth = panelWidth;
    scene.width = width;
    scene.height = height;
    scene.powerOn = processor.isPowerOn();
    scene.sampleRate = processor.getDisplaySampleRate();
    scene.selectedBand = selectedBand;
    scene.hoverBand = hoverBand;

    for (int i = 0; i < kNumBandSlots; ++i)
        if (processor.isBandActive (i))
            scene.setBand (i, processor.getBand (i));

    processor.copySpectrum (scene.spectrumDb.data());
    return scene;
}

float nodeGainDb (const BandSettings& band) noexcept
{
    return isPassFilterType (band.type) ? 0.0f : band.gain;
}

float dynamicCurveGainDb (const BandReadout& band) noexcept
{
    return isDynamicBand (band.settings) ? band.settings.gain + band.dynamicGainDb : band.settings.gain;
}

bool isDynamicBand (const BandSettings& band) noexcept
{
    return band.mode == BandMode::Dynamic;
}
