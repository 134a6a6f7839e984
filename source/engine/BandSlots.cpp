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

    for (size_t field = 0; field < kBandFields.size(); ++field)
        publishedBands[field][i].store (kBandFields[field].get (bands[i]));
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
    return isValidIndex (index) && publishedBands[(size_t) BandFieldId::active][(size_t) index].load() >= 0.5f;
}

int BandSlots::getNumActiveBands() const noexcept
{
    int count = 0;

    for (const auto& active : publishedBands[(size_t) BandFieldId::active])
        count += active.load() >= 0.5f ? 1 : 0;

    return count;
}

BandSettings BandSlots::readPublished (int index) const noexcept
{
    if (! isValidIndex (index))
        return kDefaultBand;

    const auto i = (size_t) index;
    BandSettings band;

    for (size_t field = 0; field < kBandFields.size(); ++field)
        kBandFields[field].set (band, publishedBands[field][i].load());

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
