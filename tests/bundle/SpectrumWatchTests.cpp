/*
 * Plays a looping second of swelling noise through one instance of the built bundle and checks,
 * only through the component's `ISpectrumControl` extension, when the analyser runs. Each test
 * sets a mode or switches watching on or off, plays some audio, then reads the count of transforms
 * and the peak of the copied spectrum. `WatchedBundle` holds the module, the instance, the queried
 * extension, the noise and an output buffer, and keeps a read position so that successive `play`
 * calls continue the noise. The order of calls matters: watching is only seen to change once a
 * block has been processed after the switch.
 */
#include "MovingMaterial.h"
#include "Vst3Instance.h"
#include "plugin/SpectrumControlInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

/*  The analyser of the built bundle works only while someone looks. No editor is opened here: a
    host watches through the component's `ISpectrumControl` extension, as the command-line host
    does, and reads the transforms counted and the spectrum through it.
*/

namespace
{
    using Spectrum = std::array<float, 320>;

    // The members are built in declaration order and destroyed in reverse, so the module is loaded
    // before the instance is made from it and outlives that instance.
    struct WatchedBundle
    {
        WatchedBundle()
        {
            EXPECT_TRUE (module.isLoaded()) << module.getError();
            EXPECT_TRUE (instance.isReady());
            // The extension is queried once here; the destructor releases it only if this query
            // filled the pointer.
            EXPECT_EQ (instance.queryComponent (ISpectrumControl::iid, reinterpret_cast<void**> (&control)), Steinberg::kResultOk);
        }

        ~WatchedBundle()
        {
            if (control != nullptr)
                control->release();
        }

        /** Plays the noise on, in blocks of 512. */
        void play (double seconds)
        {
            // Seconds become samples at 48 kHz and are played in blocks of 512 with a short last
            // block; for example 0.5 s is 24000 samples, that is 46 blocks of 512 and one of 448.
            // The result of each process call is not checked.
            for (auto remaining = (int) (seconds * 48000.0); remaining > 0; remaining -= 512)
            {
                const auto length = juce::jmin (512, remaining);

                // The noise is 48000 samples long; a block that would run past its end starts
                // again at sample 0, so the noise repeats and no call reads beyond the buffer.
                if (position + length > noise.getNumSamples())
                    position = 0;

                ProcessCall call (noise.getArrayOfReadPointers(), output.getArrayOfWritePointers(), 2, position, length);
                instance.process (call.data);
                position += length;
            }
        }

        Spectrum spectrum()
        {
            Spectrum values {};
            // Fills all 320 values; a failed copy leaves them at zero and fails the expectation.
            EXPECT_EQ (control->copySpectrum (0, values.data(), (Steinberg::int32) values.size()), Steinberg::kResultOk);
            return values;
        }

        // The largest of the 320 values of a fresh copy; `Spectrum().size()` is simply that count.
        float peak() { return juce::FloatVectorOperations::findMaximum (spectrum().data(), (int) Spectrum().size()); }

        Vst3Module module { juce::File (TALEQ_BUNDLE_BINARY) };
        Vst3Instance instance { module, 48000.0, 512 };
        ISpectrumControl* control = nullptr;
        juce::AudioBuffer<float> noise = MovingMaterial::makeSwellingNoise (48000, 48000.0);
        juce::AudioBuffer<float> output { 2, 48000 };
        int position = 0;
    };
} // namespace

TEST (BundleSpectrum, WithNobodyLookingTheAnalyserComputesNothing)
{
    WatchedBundle bundle;
    ASSERT_NE (bundle.control, nullptr);
    ASSERT_EQ (bundle.control->setSpectrumMode (2), Steinberg::kResultOk); // input and output, were anyone to look

    bundle.play (2.0);
    EXPECT_EQ (bundle.control->getNumTransforms(), 0u);
    // -84 is the value every test expects from a spectrum that shows nothing, whether the analyser
    // never ran or was stopped.
    EXPECT_EQ (bundle.peak(), -84.0f);
}

TEST (BundleSpectrum, AWatchingHostStartsItAfreshAndStoppingShowsTheFloorAtOnce)
{
    WatchedBundle bundle;
    ASSERT_NE (bundle.control, nullptr);
    ASSERT_EQ (bundle.control->setSpectrumMode (1), Steinberg::kResultOk);
    bundle.play (0.5);

    // The first frame comes once the analyser has heard 6143 samples: twelve blocks of 512.
    ASSERT_EQ (bundle.control->setWatching (true), Steinberg::kResultOk);
    bundle.play (11 * 512 / 48000.0);
    EXPECT_EQ (bundle.control->getNumTransforms(), 0u);
    bundle.play (512 / 48000.0);
    EXPECT_EQ (bundle.control->getNumTransforms(), 1u);
    bundle.play (1.0);
    EXPECT_GT (bundle.control->getNumTransforms(), 20u);
    EXPECT_GT (bundle.peak(), -75.0f) << "the noise reached the analyser";

    ASSERT_EQ (bundle.control->setWatching (false), Steinberg::kResultOk);
    // One block is processed after the switch so that the stop has taken effect before the count
    // is taken; the later second of audio must add nothing to it.
    bundle.play (512 / 48000.0);
    const auto stopped = bundle.control->getNumTransforms();
    EXPECT_EQ (bundle.peak(), -84.0f);
    bundle.play (1.0);
    EXPECT_EQ (bundle.control->getNumTransforms(), stopped);
}

TEST (BundleSpectrum, AHostThatLetsGoOfTheExtensionStopsWatching)
{
    WatchedBundle bundle;
    ASSERT_NE (bundle.control, nullptr);

    ISpectrumControl* watcher = nullptr;
    // A second reference to the same extension, held apart from `bundle.control`; releasing it
    // must stop the watching even though `bundle.control` is still held.
    ASSERT_EQ (bundle.instance.queryComponent (ISpectrumControl::iid, reinterpret_cast<void**> (&watcher)), Steinberg::kResultOk);
    ASSERT_EQ (watcher->setWatching (true), Steinberg::kResultOk);
    bundle.play (0.5);
    EXPECT_GT (bundle.control->getNumTransforms(), 0u);

    watcher->release();
    bundle.play (512 / 48000.0);
    const auto stopped = bundle.control->getNumTransforms();
    bundle.play (0.5);
    EXPECT_EQ (bundle.control->getNumTransforms(), stopped);
}

TEST (BundleSpectrum, ASpectrumWatchedAgainShowsNothingOfWhatWasPlayedBefore)
{
    WatchedBundle bundle;
    ASSERT_NE (bundle.control, nullptr);
    ASSERT_EQ (bundle.control->setWatching (true), Steinberg::kResultOk);
    bundle.play (1.0);
    ASSERT_GT (bundle.peak(), -75.0f);

    ASSERT_EQ (bundle.control->setWatching (false), Steinberg::kResultOk);
    bundle.play (0.2);

    // Watched again over silence: frames come, and every one shows the silence alone.
    ASSERT_EQ (bundle.control->setWatching (true), Steinberg::kResultOk);
    // Cleared after watching resumes but before any block plays, so every frame counted from here
    // on was computed over silence alone.
    bundle.noise.clear();
    const auto before = bundle.control->getNumTransforms();
    bundle.play (0.5);
    EXPECT_GT (bundle.control->getNumTransforms(), before);
    EXPECT_EQ (bundle.peak(), -84.0f);
}
