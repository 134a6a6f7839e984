/*
 * Checks the preset naming rules and the popup menu identifier scheme through their expected
 * results. makeUniqueName is expected to trim the base, fall back to MyPreset when it is blank,
 * and append the lowest free counter. Names are compared case-insensitively and by the file name
 * they would be saved under. Once every counter up to 9999 is taken it switches to a _New suffix.
 * isTaken and makeBackupName follow the same comparison. Menu identifiers give factory items and
 * each user action their own range, and decode must invert every valid identifier and reject the
 * rest.
 */
#include "editor/PresetMenuIds.h"
#include "editor/PresetNaming.h"

#include <gtest/gtest.h>

#include <set>

TEST (PresetNaming, UniqueNamesCountUpFromTheBaseIgnoringCaseAndFileNames)
{
    const struct
    {
        juce::StringArray listed;
        const char* base;
        const char* expected;
    } cases[] = {
        { {}, "MyPreset", "MyPreset" },
        { {}, "   ", "MyPreset" },
        { {}, "  Pad  ", "Pad" },
        { { "MyPreset" }, "MyPreset", "MyPreset1" },
        { { "MyPreset", "mypreset1" }, "MyPreset", "MyPreset2" },
        { { "MYPRESET", "MyPreset2" }, "MyPreset", "MyPreset1" },
        // "Bass/Sub" would be saved as BassSub.xml.
        { { "BassSub" }, "Bass/Sub", "Bass/Sub1" },
        { { "Preset" }, "???", "???1" },
    };

    // The streamed base and list name the failing row, since all cases share one assertion.
    for (const auto& c : cases)
        EXPECT_EQ (PresetNaming::makeUniqueName (c.listed, c.base), c.expected) << c.base << " among " << c.listed.joinIntoString (", ");

    // Pad and Pad1 through Pad9999 are all taken, and the expected Pad_New shows the counter stops
    // at 9999 rather than going on to Pad10000.
    juce::StringArray crowded ("Pad");

    for (int n = 1; n <= 9999; ++n)
        crowded.add ("Pad" + juce::String (n));

    EXPECT_EQ (PresetNaming::makeUniqueName (crowded, "Pad"), "Pad_New");
}

TEST (PresetNaming, ANameIsTakenWhenItsFileIsListed)
{
    // Foo being free while Foo! is listed shows the exclamation mark stays in the file name. Bass?
    // and B:a/s*s being taken show that ?, :, / and * are dropped. Vocals  2 with two spaces being
    // free shows inner spaces are not collapsed.
    const juce::StringArray listed { "Bass", "Foo!", "Vocals 2" };

    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {
        { "Bass", true },
        { "bass", true },
        { "  Bass ", true },
        { "Bass?", true },
        { "B:a/s*s", true },
        { "Foo!", true },
        { "Foo", false },
        { "Vocals  2", false },
        { "Bassline", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetNaming::isTaken (listed, c.name), c.taken) << c.name;
}

TEST (PresetNaming, BackupNamesAvoidEveryListedPreset)
{
    // The backup suffix __backup comes first, then a counter from 1. The comparison ignores case,
    // so b__BACKUP blocks B__backup, and A/B is compared as AB.
    EXPECT_EQ (PresetNaming::makeBackupName ({ "B" }, "B"), "B__backup");
    EXPECT_EQ (PresetNaming::makeBackupName ({ "B", "b__BACKUP" }, "B"), "B__backup1");
    EXPECT_EQ (PresetNaming::makeBackupName ({ "B", "B__backup", "B__backup1" }, "B"), "B__backup2");
    EXPECT_EQ (PresetNaming::makeBackupName ({ "AB", "AB__backup" }, "A/B"), "A/B__backup1");
}

//==============================================================================
TEST (PresetMenuIds, IdentifiersFollowTheFixedRangesAndNeverCollide)
{
    using PresetMenuIds::Action;

    // Factory items are 1000 plus the index, so index 11 gives 1011.
    EXPECT_EQ (PresetMenuIds::factoryItem (0), 1000);
    EXPECT_EQ (PresetMenuIds::factoryItem (11), 1011);
    EXPECT_EQ (PresetMenuIds::userItem (Action::loadUser, 0), 2000);
    // Rename of index 2999 is 7999 and delete is 10999, so the rename block starts at 5000 and
    // delete at 8000. Each of the first blocks is 3000 wide after loadUser's 2000.
    EXPECT_EQ (PresetMenuIds::userItem (Action::renameUser, 2999), 7999);
    EXPECT_EQ (PresetMenuIds::userItem (Action::deleteUser, 2999), 10999);
    // Index 1000 is one past the last factory preset, a negative index is invalid, and loadFactory
    // is not a user action; each of these yields 0.
    EXPECT_EQ (PresetMenuIds::factoryItem (1000), 0);
    EXPECT_EQ (PresetMenuIds::userItem (Action::loadUser, -1), 0);
    EXPECT_EQ (PresetMenuIds::userItem (Action::loadFactory, 0), 0);

    // Every identifier of 1000 factory and 20000 user presets is distinct and decodes back.
    std::set<int> seen;

    // ASSERT_GT only ends this call of the lambda, so a zero id skips its own decode checks
    // without stopping the loops.
    const auto check = [&seen] (int id, Action action, int index) {
        ASSERT_GT (id, 0);
        EXPECT_TRUE (seen.insert (id).second) << id;
        const auto choice = PresetMenuIds::decode (id);
        EXPECT_EQ (choice.action, action) << id;
        EXPECT_EQ (choice.index, index) << id;
    };

    for (int i = 0; i < PresetMenuIds::maxFactoryPresets; ++i)
        check (PresetMenuIds::factoryItem (i), Action::loadFactory, i);

    for (int i = 0; i < 20000; ++i)
        for (auto action : { Action::loadUser, Action::renameUser, Action::deleteUser })
            check (PresetMenuIds::userItem (action, i), action, i);

    // An index far past 20000 must still give a positive, distinct identifier that decodes back to
    // itself.
    check (PresetMenuIds::userItem (Action::deleteUser, 700000000), Action::deleteUser, 700000000);

    // Each of these numbers lies outside every valid identifier, so decode must answer none for
    // it.
    for (int id : { 0, -1, 999, 11000, 910000, 999999 })
        EXPECT_EQ (PresetMenuIds::decode (id).action, Action::none) << id;
}
