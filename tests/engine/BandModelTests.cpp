/*
 * Tests the band slot store and the rules it applies when a band is written. Each field set
 * through setBand reads back clamped, both from getBand and from the published copy. Pass filters
 * lose their gain and dynamic mode. Unknown type numbers are processed as Bell while the stored
 * number stays. addBand fills the lowest free slot. Out-of-range indices are refused or ignored
 * without touching any slot. initialiseBands resets every slot and its readouts.
 */
#include "engine/BandSlots.h"

#include <gtest/gtest.h>

namespace
{
    // Frequency is fixed at 1 kHz, so only type, gain and mode differ between the bands built
    // here.
    BandSettings makeBand (BandType type, float gain, BandMode mode)
    {
        auto band = makeActiveBand (type, 1000.0f, gain);
        band.mode = mode;
        return band;
    }

    constexpr auto dynamic = BandMode::Dynamic;
    constexpr auto staticMode = BandMode::Static;
} // namespace

TEST (BandModel, StoringClampsEveryFieldToItsLimits)
{
    struct Case
    {
        const char* field;
        // A pointer to the float field under test, so one loop can write and read any field
        // through band.*member.
        float BandSettings::*member;
        float stored, expected;
    };

    const Case cases[] = {
        { "frequency low", &BandSettings::frequency, 5.0f, 20.0f },
        { "frequency high", &BandSettings::frequency, 25000.0f, 20000.0f },
        { "gain high", &BandSettings::gain, 30.0f, 18.0f },
        { "gain low", &BandSettings::gain, -30.0f, -18.0f },
        { "q high", &BandSettings::q, 50.0f, 12.0f },
        { "q low", &BandSettings::q, 0.05f, 0.2f },
        { "threshold high", &BandSettings::threshold, 10.0f, 0.0f },
        { "threshold low", &BandSettings::threshold, -90.0f, -60.0f },
        { "range low", &BandSettings::range, -40.0f, -18.0f },
        { "range high", &BandSettings::range, 40.0f, 18.0f },
        { "attack low", &BandSettings::attack, 0.0f, 1.0f },
        { "attack high", &BandSettings::attack, 300.0f, 250.0f },
        { "release high", &BandSettings::release, 2000.0f, 900.0f },
        { "release low", &BandSettings::release, 1.0f, 5.0f },
        { "NaN frequency", &BandSettings::frequency, std::numeric_limits<float>::quiet_NaN(), 20.0f },
        { "in range q", &BandSettings::q, 0.72f, 0.72f },
    };

    // One store serves every case; each case writes slot 4 before reading it, so no earlier case
    // leaks into the next.
    BandSlots slots;

    for (const auto& c : cases)
    {
        auto band = makeDefaultActiveBand();
        // Only the field under test is out of range; the rest keep their default active values. A
        // stored 5 Hz reads back as 20 Hz, and a NaN frequency also lands on that 20 Hz floor.
        band.*c.member = c.stored;
        ASSERT_TRUE (slots.setBand (4, band));
        EXPECT_EQ (slots.getBand (4).settings.*c.member, c.expected) << c.field;
        // The published copy must carry the same clamped value, so clamping happens before
        // publishing and not only on the getBand path.
        EXPECT_EQ (slots.readPublished (4).*c.member, c.expected) << c.field << " (published)";
    }
}

TEST (BandModel, PassFiltersAreForcedToZeroGainAndStaticModeButNotchKeepsBoth)
{
    const struct
    {
        BandType type;
        float expectedGain;
        BandMode expectedMode;
    } cases[] = {
        { BandType::HighPass, 0.0f, staticMode },
        { BandType::LowPass, 0.0f, staticMode },
        { BandType::Notch, 6.0f, dynamic },
        { BandType::Bell, 6.0f, dynamic },
        { BandType::LowShelf, 6.0f, dynamic },
        { BandType::HighShelf, 6.0f, dynamic },
    };

    for (const auto& c : cases)
    {
        // Every case goes in dynamic at 6 dB. Only HighPass and LowPass come back at 0 dB and
        // Static, and the type is never altered.
        const auto band = sanitiseBand (makeBand (c.type, 6.0f, dynamic));
        EXPECT_EQ (band.gain, c.expectedGain) << kBandTypeNames[(size_t) c.type];
        EXPECT_EQ (band.mode, c.expectedMode) << kBandTypeNames[(size_t) c.type];
        EXPECT_EQ (band.type, c.type);
    }
}

TEST (BandModel, UnknownTypeNumbersAreProcessedAsBell)
{
    // 9, -1 and 6 all lie outside the 1 to 5 checked below, and each comes back as Bell.
    EXPECT_EQ (bandTypeFromInt (9), BandType::Bell);
    EXPECT_EQ (bandTypeFromInt (-1), BandType::Bell);
    EXPECT_EQ (bandTypeFromInt (6), BandType::Bell);

    for (int type = 1; type <= 5; ++type)
        EXPECT_EQ (bandTypeFromInt (type), static_cast<BandType> (type));

    // The stored type is kept as it is; only processing reads it as a Bell.
    EXPECT_EQ (sanitiseBandType (static_cast<BandType> (9)), BandType::Bell);
    // sanitiseBand leaves the raw 9 in place; only sanitiseBandType maps it to Bell.
    EXPECT_EQ (static_cast<int> (sanitiseBand (makeBand (static_cast<BandType> (9), 3.0f, staticMode)).type), 9);
}

TEST (BandModel, AddBandFillsTheLowestFreeSlotAndIgnoresTheCallersActiveFlag)
{
    BandSlots slots;
    // kDefaultBand is passed as given. After addBand the slot reports active whatever flag the
    // passed band carried.
    auto band = kDefaultBand;
    band.frequency = 250.0f;

    EXPECT_EQ (slots.addBand (band), 0);
    EXPECT_TRUE (slots.isBandActive (0));
    EXPECT_EQ (slots.getBand (0).settings.frequency, 250.0f);

    for (int expected = 1; expected < kNumBandSlots; ++expected)
        EXPECT_EQ (slots.addBand (band), expected);

    EXPECT_EQ (slots.getNumActiveBands(), kNumBandSlots);

    // Full: nothing changes.
    band.frequency = 5000.0f;
    // A return of -1 means no free slot, and the loop below confirms that no slot took the 5000 Hz
    // band.
    EXPECT_EQ (slots.addBand (band), -1);
    for (int index = 0; index < kNumBandSlots; ++index)
        EXPECT_EQ (slots.getBand (index).settings.frequency, 250.0f);

    // A cleared slot is refilled first.
    ASSERT_TRUE (slots.setBand (3, kDefaultBand));
    EXPECT_FALSE (slots.isBandActive (3));
    EXPECT_EQ (slots.getNumActiveBands(), kNumBandSlots - 1);
    EXPECT_EQ (slots.addBand (band), 3);
    EXPECT_EQ (slots.getBand (3).settings.frequency, 5000.0f);
}

TEST (BandModel, BadIndicesAreRefusedEverywhere)
{
    BandSlots slots;
    const auto before = slots.getBand (0).settings;

    // Negative values, the most negative int and indices past the slots must all be treated as out
    // of range.
    for (int index : { -1, 10, 12, std::numeric_limits<int>::min() })
    {
        EXPECT_FALSE (slots.setBand (index, makeDefaultActiveBand())) << index;
        EXPECT_FALSE (slots.isBandActive (index)) << index;

        // An out-of-range read returns the default settings, a 0 dB offset and the -72 dB detector
        // floor rather than failing.
        const auto readout = slots.getBand (index);
        EXPECT_EQ (readout.settings, kDefaultBand) << index;
        EXPECT_EQ (readout.dynamicGainDb, 0.0f) << index;
        EXPECT_EQ (readout.detectorLevelDb, -72.0f) << index;

        // These calls return nothing to check; the assertions after the loop show they changed no
        // slot and activated nothing.
        slots.storeBand (index, makeDefaultActiveBand());
        slots.publishBand (index);
        slots.setReadouts (index, 3.0f, -10.0f);
    }

    EXPECT_EQ (slots.getBand (0).settings, before);
    EXPECT_EQ (slots.getNumActiveBands(), 0);
}

TEST (BandModel, InitialiseClearsEverySlotAndTheReadouts)
{
    BandSlots slots;
    slots.addBand (makeDefaultActiveBand());
    slots.addBand (makeDefaultActiveBand());
    slots.setReadouts (1, -4.0f, -20.0f);

    // The readouts set on slot 1 must also return to a 0 dB offset and the -72 dB detector floor.
    slots.initialiseBands();

    EXPECT_EQ (slots.getNumActiveBands(), 0);

    for (int index = 0; index < kNumBandSlots; ++index)
    {
        const auto readout = slots.getBand (index);
        EXPECT_EQ (readout.settings, kDefaultBand);
        EXPECT_EQ (readout.dynamicGainDb, 0.0f);
        EXPECT_EQ (readout.detectorLevelDb, -72.0f);
        EXPECT_EQ (slots.readPublished (index), kDefaultBand);
    }
}
