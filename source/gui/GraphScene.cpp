/*
 * Answers questions about a graph scene: which bands are active, whether placement curves are
 * drawn, how a band readout is stored, and whether two scenes give the same picture. Equality
 * compares only what reaches the picture: each spectrum counts only when the spectrum mode shows
 * it, and the cursor only while shown. Free helpers give the gain at which a node and the dynamic
 * curve are drawn.
 */
#include "GraphScene.h"

#include <algorithm>

namespace
{
    bool sameBand (const BandReadout& a, const BandReadout& b) noexcept
    {
        // detectorLevelDb is not compared, so scenes that differ only in it count as equal.
        return a.settings == b.settings && a.dynamicGainDb == b.dynamicGainDb;
    }
} // namespace

bool GraphScene::isActive (int index) const noexcept
{
    // Negative indices such as -1 give false, so hoverBand or dragBand can be passed as they are.
    return index >= 0 && index < kNumBandSlots && bands[(size_t) index].settings.active;
}

bool GraphScene::hasActiveBand() const noexcept
{
    return getNumActiveBands() > 0;
}

bool GraphScene::drawsPlacementCurves() const noexcept
{
    // True only with placementApplies and at least one active band whose placement is not Stereo.
    return placementApplies && std::any_of (bands.begin(), bands.end(), [] (const BandReadout& band) {
               return band.settings.active && band.settings.placement != BandPlacement::Stereo;
           });
}

int GraphScene::getNumActiveBands() const noexcept
{
    return (int) std::count_if (bands.begin(), bands.end(), [] (const BandReadout& band) { return band.settings.active; });
}

void GraphScene::setBand (int index, const BandReadout& readout) noexcept
{
    if (index < 0 || index >= kNumBandSlots)
        return;

    auto& slot = bands[(size_t) index];

    if (! readout.settings.active)
    {
        // Clearing to defaults makes every inactive slot compare equal, whatever settings the
        // readout carried.
        slot = {};
        return;
    }

    slot.settings = readout.settings;
    // Non-dynamic bands store 0, so a leftover dynamic gain cannot make them differ under
    // sameBand.
    slot.dynamicGainDb = isDynamicBand (readout.settings) ? readout.dynamicGainDb : 0.0f;
    slot.detectorLevelDb = kDetectorFloorDb;
}

bool GraphScene::drawsSamePictureAs (const GraphScene& other) const noexcept
{
    // Only when both are off. If just one is off, the full comparison fails on powerOn.
    if (! powerOn && ! other.powerOn)
    {
        // Dimmed, the graph shows the curve and the nodes and nothing of the analyser.
        auto withoutSpectra = other;
        // This scene's spectrum fields are copied into the copy of the other scene, so spectra
        // cannot make the two differ.
        withoutSpectra.spectrumMode = spectrumMode;
        withoutSpectra.spectrumDb = spectrumDb;
        withoutSpectra.inputSpectrumDb = inputSpectrumDb;
        return *this == withoutSpectra;
    }

    return *this == other;
}

bool GraphScene::operator== (const GraphScene& other) const noexcept
{
    if (panelWidth != other.panelWidth || width != other.width || height != other.height
        || powerOn != other.powerOn || placementApplies != other.placementApplies || sampleRate != other.sampleRate || responseDesign != other.responseDesign
        || selectedBand != other.selectedBand || hoverBand != other.hoverBand
        || listenBand != other.listenBand || spectrumMode != other.spectrumMode || sidechainConnected != other.sidechainConnected
        || dragBand != other.dragBand || showsCursor != other.showsCursor || (showsCursor && cursor != other.cursor))
        return false;

    // spectrumMode is already known to be equal here, so testing this scene's mode decides for
    // both scenes.
    if (analysesOutput (spectrumMode) && spectrumDb != other.spectrumDb)
        return false;

    if (analysesInput (spectrumMode) && inputSpectrumDb != other.inputSpectrumDb)
        return false;

    if (drawsSidechainSpectrum() && sidechainSpectrumDb != other.sidechainSpectrumDb)
        return false;

    for (size_t i = 0; i < bands.size(); ++i)
        if (! sameBand (bands[i], other.bands[i]))
            return false;

    return true;
}

float nodeGainDb (const BandSettings& band) noexcept
{
    // A pass filter's node sits at 0 dB, whatever its gain field holds.
    return isPassFilterType (band.type) ? 0.0f : band.gain;
}

float dynamicCurveGainDb (const BandReadout& band) noexcept
{
    // A dynamic band's curve adds its dynamic offset: a gain of -2 with a dynamicGainDb of -4.5
    // gives -6.5 dB.
    return isDynamicBand (band.settings) ? band.settings.gain + band.dynamicGainDb : band.settings.gain;
}

bool isDynamicBand (const BandSettings& band) noexcept
{
    return band.mode == BandMode::Dynamic;
}
