#include "plugin/ListenControlInterface.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumControlInterface.h"

#include <gtest/gtest.h>

/** The VST3 extension the command-line host sets the spectrum mode through. */
TEST (SpectrumControl, AHostSetsEveryModeAndNothingElse)
{
    TalEqualizerAudioProcessor processor;
    ISpectrumControl* control = nullptr;
    ASSERT_EQ (processor.queryIAudioProcessor (ISpectrumControl::iid, reinterpret_cast<void**> (&control)), (int32_t) Steinberg::kResultOk);
    ASSERT_NE (control, nullptr);

    const struct
    {
        Steinberg::int32 mode;
        Steinberg::tresult result;
        SpectrumMode after;
    } cases[] = {
        { 0, Steinberg::kResultOk, SpectrumMode::off },
        { 2, Steinberg::kResultOk, SpectrumMode::inputAndOutput },
        { 3, Steinberg::kInvalidArgument, SpectrumMode::inputAndOutput },
        { -1, Steinberg::kInvalidArgument, SpectrumMode::inputAndOutput },
        { 1, Steinberg::kResultOk, SpectrumMode::output },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (control->setSpectrumMode (c.mode), c.result) << c.mode;
        EXPECT_EQ (processor.getSpectrumMode(), c.after) << c.mode;
        EXPECT_EQ (control->getSpectrumMode(), (Steinberg::int32) c.after) << c.mode;
    }

    EXPECT_EQ (control->release(), 0u);

    // The band-listen extension is still found beside it, and nothing else is claimed.
    IListenControl* listen = nullptr;
    ASSERT_EQ (processor.queryIAudioProcessor (IListenControl::iid, reinterpret_cast<void**> (&listen)), (int32_t) Steinberg::kResultOk);
    EXPECT_EQ (listen->release(), 0u);

    void* other = nullptr;
    EXPECT_EQ (processor.queryIAudioProcessor (Steinberg::FUnknown_iid, &other), (int32_t) Steinberg::kNoInterface);
    EXPECT_EQ (other, nullptr);
}
