#include "EngineHarness.h"
#include "ReferenceEngine.h"
#include "TestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace
{
    constexpr double kRate = 48000.0;
    constexpr int kLength = 48000, kBlockSize = 512;

    /** A sine per channel of `amplitudes` (one channel for a mono signal) at `frequency`, on only
        between `from` and `to`. */
    juce::AudioBuffer<float> makeTone (std::initializer_list<float> amplitudes, double frequency, int from = 0, int to = kLength)
    {
        juce::AudioBuffer<float> buffer ((int) amplitudes.size(), kLength);
        buffer.clear();
        int channel = 0;

        for (auto amplitude : amplitudes)
        {
            for (int i = from; i < to; ++i)
                buffer.setSample (channel, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / kRate));

            ++channel;
        }

        return buffer;
    }

    SidechainSignal sidechainAt (const std::optional<juce::AudioBuffer<float>>& sidechain, int start)
    {
        if (! sidechain.has_value())
            return {};

        const float* channels[2] { sidechain->getReadPointer (0, start), sidechain->getReadPointer (juce::jmin (1, sidechain->getNumChannels() - 1), start) };
        return SidechainSignal::fromChannels (channels, sidechain->getNumChannels());
    }

    /** The main signal through the engine in blocks, the side-chain beside it; the band's offset
        after each block in `offsets`. */
    juce::AudioBuffer<float> run (EngineHarness& harness, const juce::AudioBuffer<float>& main, const std::optional<juce::AudioBuffer<float>>& sidechain,
                                  std::vector<float>* offsets = nullptr)
    {
        juce::AudioBuffer<float> output (main);

        for (int start = 0; start < kLength; start += kBlockSize)
        {
            const auto length = juce::jmin (kBlockSize, kLength - start);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
            harness.engine->process (block, output.getNumChannels(), output.getNumChannels(), harness.globals, harness.slots, sidechainAt (sidechain, start));

            if (offsets != nullptr)
                offsets->push_back (harness.slots.getBand (0).dynamicGainDb);
        }

        return output;
    }

    BandSettings onSidechain (BandSettings band)
    {
        band.detectorSource = DetectorSource::sidechain;
        return band;
    }
} // namespace

TEST (Sidechain, ABandOnTheSidechainMovesWithItAsThePlainReferenceDoes)
{
    // A quiet 1 kHz track under a bell that listens to a loud 1 kHz key in the second quarter only.
    const auto main = makeTone ({ 0.05f, 0.04f }, 1000.0);
    const auto key = makeTone ({ 0.5f, 0.3f }, 1000.0, kLength / 4, kLength / 2);
    const auto band = onSidechain (makeDynamicBand (1000.0f, -30.0f, -9.0f, 5.0f, 80.0f));

    EngineHarness harness (kRate);
    harness.useBands ({ band });
    std::vector<float> offsets;
    const auto output = run (harness, main, key, &offsets);

    ReferenceEngine reference;
    reference.prepare (kRate);
    reference.reset (harness.globals, harness.slots);
    juce::AudioBuffer<float> expected (main);

    for (int start = 0; start < kLength; start += kBlockSize)
    {
        juce::AudioBuffer<float> block (expected.getArrayOfWritePointers(), 2, start, juce::jmin (kBlockSize, kLength - start));
        reference.process (block, 2, 2, harness.globals, harness.slots, sidechainAt (key, start));
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kLength; ++i)
            ASSERT_NEAR (output.getSample (channel, i), expected.getSample (channel, i), 1.0e-5f) << channel << " " << i;

    // Still before the key, down by the whole range while it plays (far above the threshold), and
    // back when it has stopped for a while.
    const auto blockOf = [] (int sample) { return (size_t) (sample / kBlockSize); };
    EXPECT_EQ (offsets[blockOf (kLength / 4) - 1], 0.0f);
    EXPECT_NEAR (offsets[blockOf (kLength / 2) - 1], -9.0f, 0.05f);
    EXPECT_GT (offsets.back(), -0.2f);
}

TEST (Sidechain, WithoutASidechainABandOnItStaysAtItsSetGain)
{
    // Loud enough on its own track to move far: on the side-chain it hears nothing of it.
    const auto main = makeTone ({ 0.5f, 0.5f }, 1000.0);
    const auto band = onSidechain (makeDynamicBand (1000.0f, -40.0f, -12.0f));
    const std::optional<juce::AudioBuffer<float>> absent, silent { makeTone ({ 0.0f, 0.0f }, 1000.0) };

    // A key of NaN and infinities counts as silence, never as a level.
    std::optional<juce::AudioBuffer<float>> broken { juce::AudioBuffer<float> (2, kLength) };
    const float nonFinite[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kLength; ++i)
            broken->setSample (channel, i, nonFinite[(i + channel) % 3]);

    EngineHarness withoutKey (kRate), withSilentKey (kRate);
    withoutKey.useBands ({ band });
    withSilentKey.useBands ({ band });
    std::vector<float> offsets;
    const auto output = run (withoutKey, main, absent, &offsets);

    EXPECT_TRUE (TestUtilities::sameBits (output, run (withSilentKey, main, silent)));

    // With a gain of its own, so that a band restarted by what it heard would be heard too.
    auto lifted = band;
    lifted.gain = 6.0f;
    EngineHarness withBrokenKey (kRate), liftedWithSilentKey (kRate);
    withBrokenKey.useBands ({ lifted });
    liftedWithSilentKey.useBands ({ lifted });
    EXPECT_TRUE (TestUtilities::sameBits (run (liftedWithSilentKey, main, silent), run (withBrokenKey, main, broken))) << "a key of NaN and infinities";
    EXPECT_TRUE (std::all_of (offsets.begin(), offsets.end(), [] (float offset) { return offset == 0.0f; }));

    // The band at its set gain, 0 dB: the track passes as it came, within the filter's rounding.
    for (int i = 0; i < kLength; ++i)
        ASSERT_NEAR (output.getSample (0, i), main.getSample (0, i), 1.0e-5f) << i;
}

TEST (Sidechain, ABandOnThisTrackIsUntouchedToTheBitByAnySidechain)
{
    const auto main = makeTone ({ 0.3f, 0.2f }, 1000.0);
    const auto loudKey = makeTone ({ 0.9f, 0.9f }, 1000.0);
    auto ownTrack = makeDynamicBand (1000.0f, -30.0f, -9.0f);
    auto placed = makeDynamicBand (2000.0f, -30.0f, 6.0f);
    placed.placement = BandPlacement::Mid;

    for (const auto& bands : { std::vector<BandSettings> { ownTrack }, std::vector<BandSettings> { ownTrack, placed, onSidechain (makeDynamicBand (400.0f, -50.0f, -3.0f)) } })
    {
        EngineHarness alone (kRate), keyed (kRate);

        for (auto* harness : { &alone, &keyed })
        {
            harness->slots.initialiseBands();

            for (size_t index = 0; index < bands.size(); ++index)
                harness->slots.setBand ((int) index, bands[index]);

            harness->engine->reset (harness->globals, harness->slots);
        }

        // With a side-chain band among them the key moves that band alone; compare the first
        // band's own work by leaving the keyed one's sound out: its range is heard either way.
        if (bands.size() == 1)
            EXPECT_TRUE (TestUtilities::sameBits (run (alone, main, std::nullopt), run (keyed, main, loudKey)));
        else
        {
            std::vector<float> offsetsAlone, offsetsKeyed;
            run (alone, main, std::nullopt, &offsetsAlone);
            run (keyed, main, loudKey, &offsetsKeyed);
            EXPECT_EQ (offsetsAlone, offsetsKeyed) << "the first band's offset, on its own track";
        }
    }
}

TEST (Sidechain, TheDetectorHearsThePlacementsSignalOfAStereoSidechainAndAMonoOneWhole)
{
    // The key carries 1 kHz on its left only (stereo), or in its one channel (mono).
    const struct
    {
        const char* name;
        BandPlacement placement;
        std::initializer_list<float> key;
        bool moves;
    } cases[] {
        { "Left band, key on the left", BandPlacement::Left, { 0.5f, 0.0f }, true },
        { "Right band, key on the left", BandPlacement::Right, { 0.5f, 0.0f }, false },
        { "Mid band, key on the left", BandPlacement::Mid, { 0.5f, 0.0f }, true },
        { "Side band, key on the left", BandPlacement::Side, { 0.5f, 0.0f }, true },
        { "Side band, key in phase on both", BandPlacement::Side, { 0.5f, 0.5f }, false },
        { "Stereo band, key on the left", BandPlacement::Stereo, { 0.5f, 0.0f }, true },
        { "Side band, mono key", BandPlacement::Side, { 0.5f }, true },
        { "Right band, mono key", BandPlacement::Right, { 0.5f }, true },
    };

    const auto main = makeTone ({ 0.01f, 0.01f }, 1000.0);

    for (const auto& c : cases)
    {
        auto band = onSidechain (makeDynamicBand (1000.0f, -40.0f, -6.0f));
        band.placement = c.placement;
        EngineHarness harness (kRate);
        harness.useBands ({ band });
        std::vector<float> offsets;
        run (harness, main, makeTone (c.key, 1000.0), &offsets);

        if (c.moves)
            EXPECT_LT (offsets.back(), -5.0f) << c.name;
        else
            EXPECT_GT (offsets.back(), -0.01f) << c.name;
    }
}

TEST (Sidechain, AMonoTrackListensToAStereoSidechainAndAStereoTrackToAMonoOne)
{
    // Each way round the band ducks by its range while the key plays, the track's own channels
    // keep their layout, and the offsets match those of the key given as two equal channels.
    const auto band = onSidechain (makeDynamicBand (1000.0f, -40.0f, -6.0f));

    for (const auto& [mainChannels, keyChannels] : { std::pair { 1, 2 }, std::pair { 2, 1 } })
    {
        const auto main = mainChannels == 1 ? makeTone ({ 0.01f }, 1000.0) : makeTone ({ 0.01f, 0.01f }, 1000.0);
        const auto key = keyChannels == 1 ? makeTone ({ 0.5f }, 1000.0) : makeTone ({ 0.5f, 0.5f }, 1000.0);
        const auto keyAsPair = makeTone ({ 0.5f, 0.5f }, 1000.0);

        EngineHarness harness (kRate), reference (kRate);
        harness.useBands ({ band });
        reference.useBands ({ band });
        std::vector<float> offsets, expected;
        run (harness, main, key, &offsets);
        run (reference, main, keyAsPair, &expected);

        EXPECT_LT (offsets.back(), -5.9f) << mainChannels << " with " << keyChannels;
        EXPECT_EQ (offsets, expected) << mainChannels << " with " << keyChannels;
    }
}
