#include "BandSlots.h"

BandSlots::BandSlots()
{
    initialiseBandsLocked();
}

void BandSlots::storeBand (int index, const BandSettings& settings) noexcept
{
    if (isValidIndex (index))
        bands[(size_t) index] = sanitiseBand (settings);
}

void BandSlots::publishBand (int index) noexcept
{
    if (! isValidIndex (index))
        return;

    const auto i = (size_t) index;
    const auto& band = bands[i];
    auto& p = publishedBands;

    p.active[i].store (band.active);
    p.frequency[i].store (band.frequency);
    p.gain[i].store (band.gain);
    p.q[i].store (band.q);
    p.type[i].store (band.type);
    p.mode[i].store (band.mode);
    p.threshold[i].store (band.threshold);
    p.range[i].store (band.range);
    p.attack[i].store (band.attack);
    p.release[i].store (band.release);
}

bool BandSlots::setBand (int index, const BandSettings& settings)
{
    if (! isValidIndex (index))
        return false;

    const juce::ScopedLock sl (bandLock);
    storeBand (index, settings);
    publishBand (index);
    return true;
}

int BandSlots::addBand (const BandSettings& settings)
{
    const juce::ScopedLock sl (bandLock);

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        if (bands[(size_t) index].active)
            continue;

        auto band = settings;
        band.active = true;
        storeBand (index, band);
        publishBand (index);
        return index;
    }

    return -1;
}

BandReadout BandSlots::getBand (int index) const
{
    if (! isValidIndex (index))
        return {};

    const juce::ScopedLock sl (bandLock);
    const auto i = (size_t) index;
    return { bands[i], bandDynamicGainDb[i].load(), bandDetectorLevelDb[i].load() };
}

void BandSlots::initialiseBands()
{
    const juce::ScopedLock sl (bandLock);
    initialiseBandsLocked();
}

void BandSlots::initialiseBandsLocked() noexcept
{
    for (int index = 0; index < kNumBandSlots; ++index)
    {
        storeBand (index, kDefaultBand);
        publishBand (index);
    }

    resetReadouts();
}

bool BandSlots::isBandActive (int index) const noexcept
{
    return isValidIndex (index) && publishedBands.active[(size_t) index].load();
}

int BandSlots::getNumActiveBands() const noexcept
{
    int count = 0;

    for (const auto& active : publishedBands.active)
        count += active.load() ? 1 : 0;

    return count;
}

BandSettings BandSlots::readPublished (int index) const noexcept
{
    if (! isValidIndex (index))
        return kDefaultBand;

    const auto i = (size_t) index;
    const auto& p = publishedBands;

    BandSettings band;
    band.active = p.active[i].load();
    band.frequency = p.frequency[i].load();
    band.gain = p.gain[i].load();
    band.q = p.q[i].load();
    band.type = p.type[i].load();
    band.mode = p.mode[i].load();
    band.threshold = p.threshold[i].load();
    band.range = p.range[i].load();
    band.attack = p.attack[i].load();
    band.release = p.release[i].load();
    return band;
}

void BandSlots::setReadouts (int index, float dynamicGainDb, float detectorLevelDb) noexcept
{
    if (! isValidIndex (index))
        return;

    // Two independent values for display: no ordering with anything else is needed.
    bandDynamicGainDb[(size_t) index].store (dynamicGainDb, std::memory_order_relaxed);
    bandDetectorLevelDb[(size_t) index].store (detectorLevelDb, std::memory_order_relaxed);
}

void BandSlots::resetReadouts() noexcept
{
    for (int index = 0; index < kNumBandSlots; ++index)
        setReadouts (index, 0.0f, kDetectorFloorDb);
}
