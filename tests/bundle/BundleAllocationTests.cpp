#include "AllocationCounter.h"
#include "HostParameterTable.h"
#include "MovingMaterial.h"
#include "Vst3Instance.h"

#include <algorithm>
#include <gtest/gtest.h>

/*  The audio thread through the whole bundle: IAudioProcessor::process of the built binary, the
    framework's VST3 client included, block after block with ten moving dynamic bands, automation
    of every parameter in every block and the block sizes a host varies. Beside it, the same
    plug-in with the VST3 client as the framework ships it (built for this test only), which shows
    the fault the bundle's client mends.
*/

namespace
{
    struct AllocationRun
    {
        int blocks = 0, allocations = 0;
        std::size_t lastSize = 0;
    };

    /** With `withSidechain` the side-chain bus is on and a second track comes in: the automation
        then switches bands between it and their own track. */
    AllocationRun countAllocations (const juce::File& binary, int numBlocks, bool withSidechain = false)
    {
        constexpr int maxBlockSize = 512;
        Vst3Module module (binary);
        EXPECT_TRUE (module.isLoaded()) << module.getError();

        Vst3Instance::Buses buses;

        if (withSidechain)
            buses.sidechain = Steinberg::Vst::SpeakerArr::kStereo;

        Vst3Instance instance (module, 48000.0, maxBlockSize, buses);
        EXPECT_TRUE (instance.isReady());
        EXPECT_TRUE (instance.setState (MovingMaterial::makeTenDynamicBandsState()));

        // Everything the host hands over is made before counting starts.
        const auto input = MovingMaterial::makeSwellingNoise (48000, 48000.0);
        juce::AudioBuffer<float> output (2, input.getNumSamples()), key (2, input.getNumSamples());

        for (int channel = 0; channel < 2; ++channel)
            key.copyFrom (channel, 0, input, 1 - channel, 0, input.getNumSamples());
        const int sizes[] = { 512, 512, 64, 512, 1, 333, 512, 0 };

        const auto mixId = instance.findParameter ("Mix"), outputId = instance.findParameter ("Output");
        EXPECT_GE (juce::jmin (mixId, outputId), 0);

        // Every block moves every band field of every slot, beside Mix and Output, to one of two
        // settings by turns: bands switched on and off, their types and modes changed, swept.
        ParameterPoints automation[2];
        automation[0].add ((Steinberg::Vst::ParamID) mixId, 40, 0.7);
        automation[0].add ((Steinberg::Vst::ParamID) outputId, 0, 0.6);
        automation[0].add ((Steinberg::Vst::ParamID) mixId, 300, 0.9);
        int bandParameters = 0;

        for (const auto& parameter : instance.getParameters())
        {
            if (! parameter.title.startsWith ("Band "))
                continue;

            const auto value = 0.2 + 0.6 * (bandParameters % 7) / 6.0;
            automation[0].add (parameter.id, (bandParameters * 13) % 512, value);
            automation[1].add (parameter.id, (bandParameters * 29) % 512, 1.0 - value);
            ++bandParameters;
        }

        // Every band parameter of the released table, and none besides.
        const auto rows = HostParameterTable::read();
        EXPECT_EQ (bandParameters, std::count_if (rows.begin(), rows.end(), [] (const HostParameterTable::Row& row) { return row.name.startsWith ("Band "); }));

        // The response design switches by turns too, so the matched designs are remade as well.
        const auto responseId = instance.findParameter ("Response");
        EXPECT_GE (responseId, 0);
        automation[0].add ((Steinberg::Vst::ParamID) responseId, 100, 1.0);
        automation[1].add ((Steinberg::Vst::ParamID) responseId, 200, 0.0);

        AllocationRun run;

        for (int block = 0, position = 0; block < numBlocks + 16; ++block)
        {
            const auto size = sizes[block % (int) std::size (sizes)];

            if (position + size > input.getNumSamples())
                position = 0;

            ProcessCall call (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 2, position, size);
            call.data.inputParameterChanges = &automation[block % 2];

            if (withSidechain)
                call.addSidechain (key.getArrayOfReadPointers(), 2, position);

            position += size;

            // The first blocks are the host's warm-up; what counts is what every block costs.
            if (block < 16)
            {
                instance.process (call.data);
                continue;
            }

            ScopedAllocationCounter counter;
            instance.process (call.data);
            run.allocations += counter.count();

            if (counter.count() > 0)
                run.lastSize = counter.lastSize();

            ++run.blocks;
        }

        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.001f) << "audio went through";
        return run;
    }
} // namespace

TEST (BundleAudioThread, NothingIsAllocatedInThousandsOfBlocks)
{
    if (! ScopedAllocationCounter::seesTheCAllocator())
        GTEST_SKIP() << "a loaded plug-in's allocations are only seen through glibc's allocator";

    const auto run = countAllocations (juce::File (TALEQ_BUNDLE_BINARY), 5000);
    EXPECT_EQ (run.allocations, 0) << "in " << run.blocks << " blocks; the last of " << run.lastSize << " bytes";
}

TEST (BundleAudioThread, NothingIsAllocatedWithTheSidechainOn)
{
    if (! ScopedAllocationCounter::seesTheCAllocator())
        GTEST_SKIP() << "a loaded plug-in's allocations are only seen through glibc's allocator";

    const auto run = countAllocations (juce::File (TALEQ_BUNDLE_BINARY), 2000, true);
    EXPECT_EQ (run.allocations, 0) << "in " << run.blocks << " blocks; the last of " << run.lastSize << " bytes";
}

TEST (BundleAudioThread, TheFrameworksOwnClientAllocatesEightBytesPerInputBusEveryBlock)
{
    if (! ScopedAllocationCounter::seesTheCAllocator())
        GTEST_SKIP() << "a loaded plug-in's allocations are only seen through glibc's allocator";

    // It copies each input bus's channel mapping, two ints in a vector: the main input's and the
    // side-chain's, which is stereo when off too. Should this fail because the framework stopped
    // doing so, the bundle's patch for it can go.
    const auto run = countAllocations (juce::File (TALEQ_STOCK_CLIENT_BINARY), 1000);
    EXPECT_EQ (run.allocations, 2 * run.blocks);
    EXPECT_EQ (run.lastSize, 2 * sizeof (int));
}
