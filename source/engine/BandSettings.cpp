/*
 * Builds, compares and sanitises band records. Equality and sanitising go row by row through
 * `kBandFields`, so every listed field takes part. Sanitising clamps each continuous field and
 * turns High-pass and Low-pass bands into static bands with zero gain. The field setters read a
 * stored float as a whole choice number, then map it through the matching `...FromInt` reader.
 */
#include "BandFields.h"

bool operator== (const BandSettings& a, const BandSettings& b) noexcept
{
    for (const auto& field : kBandFields)
        if (! (field.get (a) == field.get (b)))
            return false;

    return true;
}

BandSettings makeDefaultActiveBand() noexcept
{
    auto band = kDefaultBand;
    band.active = true;
    return band;
}

BandSettings makeActiveBand (BandType type, float frequency, float gain, float q) noexcept
{
    auto band = makeDefaultActiveBand();
    band.type = type;
    band.frequency = frequency;
    band.gain = gain;
    band.q = q;
    return band;
}

BandSettings makeDynamic (BandSettings band, float threshold, float range, float attack, float release) noexcept
{
    band.mode = BandMode::Dynamic;
    band.threshold = threshold;
    band.range = range;
    band.attack = attack;
    band.release = release;
    return band;
}

BandType sanitiseBandType (BandType type) noexcept
{
    // This relies on the enum's order, where LowShelf..Notch are 1..5. For example, 0, 7 and -1
    // all come back as Bell.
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

    for (const auto& field : kBandFields)
        if (field.kind == BandFieldKind::continuous)
            field.set (band, field.limit.clamp (field.get (band)));

    // This runs after the clamping. A pass type ignores gain, so zeroing it and forcing Static
    // keeps stored bands from differing by a value that has no effect.
    if (isPassFilterType (band.type))
    {
        band.mode = BandMode::Static;
        band.gain = 0.0f;
    }

    return band;
}

const char* getBandTypeName (BandType type) noexcept
{
    // The sanitised type is 0..5, so the index stays within the six names.
    return kBandTypeNames[static_cast<std::size_t> (sanitiseBandType (type))];
}

//==============================================================================
namespace
{
    /** A choice's number as the state file has always read it: the whole part, or -1 for a number
        that names nothing (NaN, or beyond any int). */
    int choiceNumber (float value) noexcept
    {
        // The range check keeps the cast defined, since NaN fails both tests. For example, 3.7
        // gives 3 and 3e9 gives -1.
        return value > -2.0e9f && value < 2.0e9f ? static_cast<int> (value) : -1;
    }
} // namespace

void BandFieldAccess::setType (BandSettings& band, float value) noexcept
{
    // A -1 from `choiceNumber` becomes Bell through `sanitiseBandType`.
    band.type = bandTypeFromInt (choiceNumber (value));
}

void BandFieldAccess::setMode (BandSettings& band, float value) noexcept
{
    band.mode = bandModeFromInt (choiceNumber (value));
}

void BandFieldAccess::setPlacement (BandSettings& band, float value) noexcept
{
    band.placement = bandPlacementFromInt (choiceNumber (value));
}

void BandFieldAccess::setSlope (BandSettings& band, float value) noexcept
{
    band.slope = passSlopeFromInt (choiceNumber (value));
}

void BandFieldAccess::setDetectorSource (BandSettings& band, float value) noexcept
{
    band.detectorSource = detectorSourceFromInt (choiceNumber (value));
}
