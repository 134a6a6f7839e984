#include "ReferenceEngine.h"
#include "TestUtilities.h"
#include "Vst3Instance.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

/*  The side-chain through the built bundle, as a host plays it: the side-chain bus switched on
    with a second track routed in, a dynamic bell at 1 kHz listening to it. The main track is a
    steady 1 kHz tone, so every change of its level is the band's doing; it is measured over
    windows of 25 periods against the plain reference engine fed the same two signals.
*/
namespace
{
    namespace Vst = Steinberg::Vst;

    constexpr double rate = 48000.0;
    constexpr int length = 48000, blockSize = 512, window = 1200;
    constexpr int keyFrom = 12 * window, keyTo = 28 * window;

    BandSettings duckingBand (DetectorSource source)
    {
        auto band = makeDynamic (makeActiveBand (BandType::Bell, 1000.0f), -30.0f, -9.0f, 5.0f, 80.0f);
        band.detectorSource = source;
        return band;
    }

    juce::MemoryBlock stateWith (const BandSettings& band)
    {
        TalEqualizerAudioProcessor reference;
        reference.setBand (0, band, false);

        juce::MemoryBlock state;
        reference.getStateInformation (state);
        return state;
    }

    /** A sine of the amplitude on every channel, sounding from `from` to `to` only. */
    juce::AudioBuffer<float> tone (int numChannels, float amplitude, double frequency, int from = 0, int to = length)
    {
        juce::AudioBuffer<float> buffer (numChannels, length);
        buffer.clear();

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = from; i < to; ++i)
                buffer.setSample (channel, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate + channel));

        return buffer;
    }

    Vst::SpeakerArrangement arrangementOf (int numChannels)
    {
        return numChannels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
    }

    /** The main track through the bundle with the side-chain bus on and `key` routed into it, or
        with the bus off for no key. */
    juce::AudioBuffer<float> play (const juce::MemoryBlock& state, const juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>* key)
    {
        Vst3Module module ((juce::File (TALEQ_BUNDLE_BINARY)));
        EXPECT_TRUE (module.isLoaded()) << module.getError();

        const auto numChannels = main.getNumChannels();
        Vst3Instance instance (module, rate, blockSize, { arrangementOf (numChannels), key != nullptr ? arrangementOf (key->getNumChannels()) : Vst::SpeakerArr::kEmpty });
        EXPECT_TRUE (instance.isReady());
        EXPECT_TRUE (instance.setState (state));

        juce::AudioBuffer<float> output (numChannels, length);

        for (int start = 0; start < length; start += blockSize)
        {
            ProcessCall call (main.getArrayOfReadPointers(), output.getArrayOfWritePointers(), numChannels, start, juce::jmin (blockSize, length - start));

            if (key != nullptr)
                call.addSidechain (key->getArrayOfReadPointers(), key->getNumChannels(), start);

            EXPECT_EQ (instance.process (call.data), Steinberg::kResultOk);
        }

        return output;
    }

    /** The plain reference engine over the same two signals. */
    juce::AudioBuffer<float> computeReference (const BandSettings& band, const juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>& key)
    {
        BandSlots slots;
        slots.initialiseBands();
        slots.setBand (0, band);
        const GlobalSettings globals;
        ReferenceEngine reference;
        reference.prepare (rate);
        reference.reset (globals, slots);

        juce::AudioBuffer<float> output (main);
        const auto numChannels = main.getNumChannels();

        for (int start = 0; start < length; start += blockSize)
        {
            const auto size = juce::jmin (blockSize, length - start);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), numChannels, start, size);
            const float* keyChannels[] { key.getReadPointer (0, start), key.getReadPointer (key.getNumChannels() - 1, start) };
            reference.process (block, numChannels, numChannels, globals, slots, SidechainSignal::fromChannels (keyChannels, key.getNumChannels()));
        }

        return output;
    }

    /** The level of each window of a channel, in dB. */
    std::vector<float> levels (const juce::AudioBuffer<float>& buffer, int channel)
    {
        std::vector<float> result;

        for (int start = 0; start + window <= buffer.getNumSamples(); start += window)
            result.push_back (juce::Decibels::gainToDecibels (buffer.getRMSLevel (channel, start, window), -200.0f));

        return result;
    }
} // namespace

TEST (BundleSidechain, ABandOnTheSidechainDucksWhileTheKeyPlaysByWhatTheReferenceComputes)
{
    // A -26 dBFS track, a -6 dBFS key in the middle of the run; every pairing of mono and stereo.
    const auto band = duckingBand (DetectorSource::sidechain);
    const auto state = stateWith (band);

    for (const auto& [mainChannels, keyChannels] : { std::pair { 2, 2 }, std::pair { 1, 2 }, std::pair { 2, 1 }, std::pair { 1, 1 } })
    {
        const auto name = juce::String (mainChannels) + " track channel(s), " + juce::String (keyChannels) + " key channel(s)";
        const auto main = tone (mainChannels, 0.05f, 1000.0);
        const auto key = tone (keyChannels, 0.5f, 1000.0, keyFrom, keyTo);
        const auto output = play (state, main, &key);
        const auto expected = computeReference (band, main, key);

        for (int channel = 0; channel < mainChannels; ++channel)
        {
            const auto played = levels (output, channel), reference = levels (expected, channel), before = levels (main, channel);

            for (size_t w = 0; w < played.size(); ++w)
            {
                EXPECT_NEAR (played[w], reference[w], 0.1f) << name << ", channel " << channel << ", window " << w;

                // Still until the key comes; by the whole range once it has played a while.
                if (w < (size_t) (keyFrom / window))
                    EXPECT_NEAR (played[w], before[w], 0.01f) << name << ", channel " << channel << ", window " << w;
                else if (w >= (size_t) (keyFrom / window) + 4 && w < (size_t) (keyTo / window))
                    EXPECT_NEAR (played[w] - before[w], -9.0f, 0.2f) << name << ", channel " << channel << ", window " << w;
            }
        }
    }
}

TEST (BundleSidechain, ABandOnTheSidechainStaysAtItsSetGainWithoutTheKeyInItsBand)
{
    // Loud enough on its own track to move the band far, were it listening to that.
    const auto main = tone (2, 0.5f, 1000.0);
    const auto state = stateWith (duckingBand (DetectorSource::sidechain));
    const auto silent = tone (2, 0.0f, 1000.0), outsideTheBand = tone (2, 0.1f, 10000.0);

    const auto withoutBus = play (state, main, nullptr);
    const auto withSilence = play (state, main, &silent);
    EXPECT_TRUE (TestUtilities::sameBits (withoutBus, withSilence)) << "a silent key is no key";

    const auto withoutKey = levels (withoutBus, 0), withKeyOutside = levels (play (state, main, &outsideTheBand), 0), before = levels (main, 0);

    for (size_t w = 0; w < before.size(); ++w)
    {
        EXPECT_NEAR (withoutKey[w], before[w], 0.01f) << "window " << w;
        EXPECT_NEAR (withKeyOutside[w], before[w], 0.01f) << "a key outside the band, window " << w;
    }
}

TEST (BundleSidechain, ABandOnThisTrackIsUnaffectedByTheSidechainToTheBit)
{
    // The band moves with its own track; a loud key at its frequency changes nothing.
    const auto state = stateWith (duckingBand (DetectorSource::thisTrack));

    for (const auto numChannels : { 2, 1 })
    {
        const auto main = tone (numChannels, 0.3f, 1000.0, 0, length / 2);
        const auto key = tone (2, 0.9f, 1000.0);
        const auto alone = play (state, main, nullptr);

        EXPECT_TRUE (TestUtilities::sameBits (alone, play (state, main, &key))) << numChannels;
        EXPECT_LT (levels (alone, 0)[10] - levels (main, 0)[10], -5.0f) << "the band moved with its own track";
    }
}
