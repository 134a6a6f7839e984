#include "BandSettings.h"

bool operator== (const BandSettings& a, const BandSettings& b) noexcept
{
    return a.active == b.active
        && a.frequency == b.frequency
        && a.gain == b.gain
        && a.q == b.q
        && a.type == b.type
        && a.mode == b.mode
        && a.threshold == b.threshold
        && a.range == b.range
        && a.attack == b.attack
        && a.release == b.release;
}

BandSettings makeDefaultActiveBand() noexcept
{
    auto band = kDefaultBand;
    band.active = true;
    return band;
}

BandType sanitiseBandType (BandType type) noexcept
{
    return (type >= BandType::LowShelf && type <= BandType::Notch) ? type : BandType::Bell;
}

bool isPassFilterType (BandType type) noexcept
{
    return type == BandType::HighPass || type == BandType::LowPass;
}

BandType bandTypeFromInt (int type) noexcept
{
    return sanitiseBandType (static_cast<BandType> (type));
}

BandMode bandModeFromInt (int mode) noexcept
{
    return mode == static_cast<int> (BandMode::Dynamic) ? BandMode::Dynamic : BandMode::Static;
}

BandSettings sanitiseBand (const BandSettings& settings) noexcept
{
    auto band = settings;
    band.frequency = BandLimits::frequency.clamp (band.frequency);
    band.gain = BandLimits::gain.clamp (band.gain);
    band.q = BandLimits::q.clamp (band.q);
    band.threshold = BandLimits::threshold.clamp (band.threshold);
    band.range = BandLimits::range.clamp (band.range);
    band.attack = BandLimits::attack.clamp (band.attack);
    band.release = BandLimits::release.clamp (band.release);

    if (isPassFilterType (band.type))
    {
        band.mode = BandMode::Static;
        band.gain = 0.0f;
    }

    return band;
}

const std::array<const char*, kNumBandTypes> kBandTypeNames { "Bell", "Low Shelf", "High Shelf", "High-pass", "Low-pass", "Notch" };
const std::array<const char*, 2> kBandModeNames { "Static", "Dynamic" };

const char* getBandTypeName (BandType type) noexcept
{
    return kBandTypeNames[static_cast<std::size_t> (sanitiseBandType (type))];
}
