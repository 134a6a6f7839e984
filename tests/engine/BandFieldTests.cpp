/*
 * Walks kBandFields so that every field in the table is checked: keys and names are unique,
 * defaults lie within limits, and only choice fields have choice tables. Each field must count
 * when bands are compared and must survive sanitising, storing in a slot, publishing and a round
 * trip through the state tree; continuous values are clamped, choice numbers that name no entry
 * read as the first, and the newer fields are saved only where they differ from their defaults.
 */
#include "engine/BandSlots.h"
#include "state/StateTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

/*  The table of band fields drives sanitising, comparing, publishing and the state tree, so these
    tests walk the table: a field added to it is covered without a new test.
*/
namespace
{
    /** A value of the field inside its limits and away from the band's, which is a Bell, so that
        no rule between fields changes it. */
    float otherValue (const BandField& field, const BandSettings& band)
    {
        // Toggles are flipped, the type becomes High Shelf, any other choice takes its maximum,
        // and a continuous field takes 37 % of its span above the minimum: limits of 0 to 10 would
        // give 3.7.
        switch (field.kind)
        {
            case BandFieldKind::toggle:
                return field.get (band) >= 0.5f ? 0.0f : 1.0f;
            case BandFieldKind::choice:
                return field.id == BandFieldId::type ? (float) BandType::HighShelf : field.limit.maximum;
            case BandFieldKind::continuous:
                break;
        }

        return field.limit.minimum + 0.37f * (field.limit.maximum - field.limit.minimum);
    }
} // namespace

TEST (BandFields, KeysAndNamesAreUniqueAndEveryDefaultLiesWithinItsLimits)
{
    std::set<std::string> keys, names;

    for (const auto& field : kBandFields)
    {
        EXPECT_TRUE (keys.insert (field.key).second) << field.key;
        EXPECT_TRUE (names.insert (field.name).second) << field.name;
        EXPECT_GE (field.getDefault(), field.limit.minimum) << field.key;
        EXPECT_LE (field.getDefault(), field.limit.maximum) << field.key;
        // A field has a choice table exactly when it is a choice field.
        EXPECT_EQ (field.choices != nullptr, field.kind == BandFieldKind::choice) << field.key;
    }
}

TEST (BandFields, EveryFieldCountsInComparingAndSurvivesStoringPublishingAndTheStateTree)
{
    for (const auto& field : kBandFields)
    {
        const auto bell = makeActiveBand (BandType::Bell, 1000.0f);
        auto band = bell;
        field.set (band, otherValue (field, bell));

        // The changed band must differ from the bell, so comparing includes the field, and
        // sanitising must leave it as it is.
        EXPECT_NE (band, bell) << field.key;
        EXPECT_EQ (sanitiseBand (band), band) << field.key;

        BandSlots slots;
        // Slot 3 is used, and both the stored band and the published copy must hold the change.
        ASSERT_TRUE (slots.setBand (3, band));
        EXPECT_EQ (slots.getBand (3).settings, band) << field.key;
        EXPECT_EQ (slots.readPublished (3), band) << field.key << " (published)";

        const auto node = StateTree::bandToTree (3, band);
        EXPECT_TRUE (node.hasProperty (field.key)) << field.key;
        EXPECT_EQ (StateTree::bandFromTree (node), band) << field.key << " (state tree)";
    }
}

TEST (BandFields, ContinuousFieldsAreClampedToTheirLimitsWhenStoredAndNaNTakesTheLowerLimit)
{
    BandSlots slots;

    for (const auto& field : kBandFields)
    {
        if (field.kind != BandFieldKind::continuous)
            continue;

        const float span = field.limit.maximum - field.limit.minimum;
        const struct
        {
            float stored, expected;
        } cases[] = {
            { field.limit.minimum - span, field.limit.minimum },
            { field.limit.maximum + span, field.limit.maximum },
            { std::numeric_limits<float>::quiet_NaN(), field.limit.minimum },
            { std::numeric_limits<float>::infinity(), field.limit.maximum },
        };

        for (const auto& c : cases)
        {
            // Each case starts from a new default band, so no earlier case carries over.
            auto band = makeDefaultActiveBand();
            field.set (band, c.stored);
            ASSERT_TRUE (slots.setBand (0, band));
            EXPECT_EQ (field.get (slots.getBand (0).settings), c.expected) << field.key << " stored as " << c.stored;
            EXPECT_EQ (field.get (slots.readPublished (0)), c.expected) << field.key << " stored as " << c.stored << " (published)";
        }
    }
}

TEST (BandFields, AChoiceReadsANumberThatNamesNoneOfItsEntriesAsTheFirst)
{
    const auto& type = getBandField (BandFieldId::type);
    const auto& mode = getBandField (BandFieldId::mode);
    const auto& placement = getBandField (BandFieldId::placement);
    const auto& slope = getBandField (BandFieldId::slope);
    const auto& source = getBandField (BandFieldId::detectorSource);

    const struct
    {
        const BandField& field;
        float number;
        int expected;
    } cases[] = {
        { type, 2.0f, 2 },
        { type, 2.7f, 2 },
        { type, 6.0f, 0 },
        { type, -1.0f, 0 },
        { type, 3.0e9f, 0 },
        { type, std::numeric_limits<float>::quiet_NaN(), 0 },
        { mode, 1.0f, 1 },
        { mode, 2.0f, 0 },
        { mode, -1.0f, 0 },
        { placement, 4.0f, 4 },
        { placement, 5.0f, 0 },
        { placement, -1.0f, 0 },
        { slope, 3.0f, 3 },
        { slope, 4.0f, 0 },
        { slope, std::numeric_limits<float>::quiet_NaN(), 0 },
        { source, 1.0f, 1 },
        { source, 2.0f, 0 },
        { source, -1.0f, 0 },
    };

    const auto numChoices = [&] (const BandField& field) {
        if (field.id == BandFieldId::type)
            return kNumBandTypes;

        if (field.id == BandFieldId::placement)
            return kNumBandPlacements;

        return field.id == BandFieldId::slope ? kNumPassSlopes : 2;
    };

    for (const auto& c : cases)
    {
        // Every choice field is set to the same fixed values before each write, so each case
        // starts from the same band.
        BandSettings band;
        band.type = BandType::LowPass;
        band.mode = BandMode::Dynamic;
        band.placement = BandPlacement::Side;
        band.slope = PassSlope::db36;
        band.detectorSource = DetectorSource::sidechain;
        c.field.set (band, c.number);
        EXPECT_EQ (c.field.get (band), (float) c.expected) << c.field.key << " " << c.number;
        // The count of entries for each field: the type, placement and slope tables, and 2 for the
        // others in the cases.
        EXPECT_EQ (c.field.getNumChoices(), numChoices (c.field));
    }
}

TEST (BandFields, AFieldAddedLaterIsWrittenOnlyWhereItDiffersFromItsDefault)
{
    // A band that uses none of the newer fields is saved as version 1.1.1 saved it, and reads back
    // with their defaults: a Stereo band at 12 dB/oct.
    const auto band = makeActiveBand (BandType::HighPass, 80.0f);

    for (const auto& field : kBandFields)
        EXPECT_EQ (StateTree::bandToTree (0, band).hasProperty (field.key), field.saving == BandFieldSaving::always) << field.key;

    EXPECT_EQ (getBandField (BandFieldId::placement).saving, BandFieldSaving::unlessDefault);
    EXPECT_EQ (getBandField (BandFieldId::slope).saving, BandFieldSaving::unlessDefault);

    // Reading a tree that lacks those keys gives their defaults back.
    const auto loaded = StateTree::bandFromTree (StateTree::bandToTree (0, band));
    EXPECT_EQ (loaded.placement, BandPlacement::Stereo);
    EXPECT_EQ (loaded.slope, PassSlope::db12);
}
