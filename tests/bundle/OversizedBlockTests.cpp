#include "MovingMaterial.h"
#include "TestUtilities.h"
#include "Vst3Instance.h"

#include <gtest/gtest.h>

/*  Blocks longer than the host announced in setupProcessing (offline renders, a buffer size
    changed without telling the plug-in), handed straight to the bundle's IAudioProcessor::process.
    Each must come out as the same audio and automation sent in blocks of the announced size. The
    AddressSanitizer stage (scripts/asan-bundle.sh) runs these on a sanitized bundle, where any
    write past the client's buffers stops the run.
*/

namespace
{
    constexpr double sampleRate = 48000.0;

    class OversizedBlocks : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_TRUE (module.isLoaded()) << module.getError(); }

        /** Automation of mix and output all through the signal, several points to a block. */
        ParameterPoints makeAutomation (const Vst3Instance& instance, int numSamples) const
        {
            const auto mix = instance.findParameter ("Mix");
            const auto output = instance.findParameter ("Output");
            EXPECT_GE (mix, 0);
            EXPECT_GE (output, 0);

            ParameterPoints points;

            for (int offset = 0, step = 0; offset < numSamples; offset += 97 + 61 * (step % 5), ++step)
            {
                points.add ((Steinberg::Vst::ParamID) mix, offset, 0.35 + 0.6 * ((step * 7) % 10) / 10.0);

                if (step % 3 == 0)
                    points.add ((Steinberg::Vst::ParamID) output, offset + 11, 0.3 + 0.4 * ((step * 3) % 7) / 7.0);
            }

            return points;
        }

        /** The input in calls of blockSize samples, each sent as pieces of at most pieceSize. */
        juce::AudioBuffer<float> render (int announced, int blockSize, int pieceSize, const juce::AudioBuffer<float>& input)
        {
            Vst3Instance instance (module, sampleRate, announced);
            EXPECT_TRUE (instance.isReady());
            EXPECT_TRUE (instance.setState (MovingMaterial::makeTenDynamicBandsState()));
            const auto automation = makeAutomation (instance, input.getNumSamples());

            juce::AudioBuffer<float> output (2, input.getNumSamples());
            output.clear();

            for (int block = 0; block < input.getNumSamples(); block += blockSize)
            {
                const auto blockEnd = juce::jmin (block + blockSize, input.getNumSamples());

                for (int start = block; start < blockEnd; start += pieceSize)
                {
                    const auto length = juce::jmin (pieceSize, blockEnd - start);
                    auto points = automation.slice (start, length);
                    ProcessCall call (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 2, start, length);
                    call.data.inputParameterChanges = &points;
                    EXPECT_EQ (instance.process (call.data), Steinberg::kResultOk);
                }
            }

            return output;
        }

        Vst3Module module { juce::File (TALEQ_BUNDLE_BINARY) };
    };
} // namespace

TEST_F (OversizedBlocks, ComeOutAsTheSameAudioSentInBlocksOfTheAnnouncedSize)
{
    const struct
    {
        int announced, blockSize;
    } cases[] = {
        { 256, 2 * 256 },
        { 256, 8 * 256 },
        { 256, 64 * 256 },
        { 256, 3 * 256 + 37 }, // the last piece is short
        { 0, 300 },            // no size announced: pieces of one sample
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("blocks of " + juce::String (c.blockSize) + " samples after announcing " + juce::String (c.announced));

        // Two long blocks and a short one, so the state carries from call to call.
        const auto input = MovingMaterial::makeSwellingNoise (2 * c.blockSize + 100, sampleRate);
        const auto inPieces = render (c.announced, c.blockSize, juce::jmax (1, c.announced), input);
        const auto whole = render (c.announced, c.blockSize, c.blockSize, input);

        ASSERT_TRUE (TestUtilities::isFinite (whole));
        EXPECT_EQ (TestUtilities::maxAbsDifference (whole, inPieces), 0.0f);

        // The comparison means something only if the bands and the automation were at work.
        EXPECT_GT (TestUtilities::maxAbsDifference (whole, input), 0.01f);
        EXPECT_GT (whole.getMagnitude (0, whole.getNumSamples()), 0.01f);
    }
}

TEST_F (OversizedBlocks, ANegativeSampleCountIsRefusedAndTouchesNothing)
{
    Vst3Instance instance (module, sampleRate, 256);
    ASSERT_TRUE (instance.isReady());

    const auto input = MovingMaterial::makeSwellingNoise (256, sampleRate);
    juce::AudioBuffer<float> output (2, 256);
    output.clear();

    ProcessCall call (input.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 2, 0, 256);
    call.data.numSamples = -256;
    EXPECT_EQ (instance.process (call.data), Steinberg::kInvalidArgument);
    EXPECT_EQ (output.getMagnitude (0, 256), 0.0f);

    // And the instance still works.
    call.data.numSamples = 256;
    EXPECT_EQ (instance.process (call.data), Steinberg::kResultOk);
    EXPECT_GT (output.getMagnitude (0, 256), 0.0f);
}
