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
    takeHostMovesLocked();
    storeBand (index, settings);
    publishBand (index);
    return true;
}

int BandSlots::addBand (const BandSettings& settings)
{
    const juce::ScopedLock sl (bandLock);
    takeHostMovesLocked();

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
    takeHostMovesLocked();
    const auto i = (size_t) index;
    return { bands[i], bandDynamicGainDb[i].load(), bandDetectorLevelDb[i].load() };
}

void BandSlots::setFieldFromHost (int index, BandFieldId field, float value) noexcept
{
    if (! isValidIndex (index))
        return;

    const auto& row = getBandField (field);

    // Limited as storing limits it: a continuous value clamped, a toggle or choice read as its row reads it.
    auto limited = kDefaultBand;
    row.set (limited, row.kind == BandFieldKind::continuous ? row.limit.clamp (value) : value);

    publishedBands[(size_t) field][(size_t) index].store (row.get (limited));
    hostMovedFields[(size_t) index].fetch_or (1u << (unsigned) field);
}

void BandSlots::takeHostMovesLocked() const noexcept
{
    for (size_t i = 0; i < bands.size(); ++i)
    {
        const auto moved = hostMovedFields[i].exchange (0);

        if (moved == 0)
            continue;

        for (size_t field = 0; field < kBandFields.size(); ++field)
            if ((moved & (1u << field)) != 0)
                kBandFields[field].set (bands[i], publishedBands[field][i].load());

        // A move of the type can change what other fields may hold (a pass filter has no gain);
        // what that changes is published too, so that the audio thread keeps hearing the stored band.
        const auto taken = bands[i];
        bands[i] = sanitiseBand (taken);

        for (size_t field = 0; field < kBandFields.size(); ++field)
            if (const auto value = kBandFields[field].get (bands[i]); value != kBandFields[field].get (taken))
                publishedBands[field][i].store (value);
    }
}

void BandSlots::initialiseBands()
{
    const juce::ScopedLock sl (bandLock);
    initialiseBandsLocked();
}

void BandSlots::initialiseBandsLocked() noexcept
{
    // Every slot is replaced, so what a host moved before is replaced too.
    for (auto& moved : hostMovedFields)
        moved.store (0);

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

    // Fields a host moved one by one may not yet follow the rules between fields.
    return sanitiseBand (band);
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
