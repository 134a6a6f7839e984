#include "HostParameterTable.h"
#include "Vst3Instance.h"

#include <gtest/gtest.h>

#include <set>

/*  The parameters as a VST3 host sees them in the built bundle: the IDs by which a project finds its
    automation and saved values. A changed ID silently drops a user's automation lane, so the IDs
    are pinned against the table of released parameters, the framework's own parameters included,
    and no two may share an ID.
*/

TEST (BundleParameters, EveryParameterKeepsTheVst3IdAndNameItWasReleasedWithAndNoneCollide)
{
    Vst3Module module ((juce::File (TALEQ_BUNDLE_BINARY)));
    ASSERT_TRUE (module.isLoaded()) << module.getError();
    Vst3Instance instance (module, 48000.0, 512);
    ASSERT_TRUE (instance.isReady());

    const auto listed = instance.getParameters();
    const auto released = HostParameterTable::read();
    ASSERT_FALSE (released.empty()) << HostParameterTable::file().getFullPathName();

    std::vector<HostParameterTable::Row> offered;
    std::set<Steinberg::Vst::ParamID> ids;

    for (size_t i = 0; i < listed.size(); ++i)
    {
        offered.push_back ({ i < released.size() ? released[i].id : juce::String ("?"), (juce::int64) listed[i].id, listed[i].title });
        EXPECT_TRUE (ids.insert (listed[i].id).second) << "\"" << listed[i].title << "\" shares its ID " << listed[i].id;
    }

    ASSERT_EQ (listed.size(), released.size()) << "the bundle offers:\n"
                                               << HostParameterTable::format (offered);

    for (size_t i = 0; i < listed.size(); ++i)
    {
        EXPECT_EQ ((juce::int64) listed[i].id, released[i].vst3Id) << released[i].id;
        EXPECT_EQ (listed[i].title, released[i].name) << released[i].id;
    }
}
