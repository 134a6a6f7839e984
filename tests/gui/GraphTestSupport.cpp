/*
 * Helpers shared by the graph tests: they build scenes and band readouts by hand, put the same ten
 * bands on a real processor, feed it noise so its analyser and dynamic bands have live values,
 * render a scene into an image, compare images channel by channel and write PNG snapshots. Scenes
 * start with both spectra at the floor, so a test sees only the levels it sets. runNoise prepares
 * the processor itself, so it works on a fresh one. drawScene uses a new paint cache on each call,
 * so one drawing never reuses a picture kept by another.
 */
#include "GraphTestSupport.h"

#include "TestUtilities.h"
#include "gui/GraphDrawing.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <algorithm>
#include <cstdlib>

namespace GraphTestSupport
{
    GraphScene makeScene (float panelWidth, float width, float height)
    {
        GraphScene scene;
        scene.panelWidth = panelWidth;
        scene.width = width;
        scene.height = height;
        // Both spectra rest at kSpectrumFloorDb until a test fills them with other levels.
        scene.spectrumDb.fill (kSpectrumFloorDb);
        scene.inputSpectrumDb.fill (kSpectrumFloorDb);
        return scene;
    }

    BandReadout makeReadout (BandType type, float frequency, float gain, float q, BandMode mode, float dynamicGainDb)
    {
        BandReadout band;
        band.settings.active = true;
        band.settings.type = type;
        band.settings.frequency = frequency;
        band.settings.gain = gain;
        band.settings.q = q;
        band.settings.mode = mode;
        band.dynamicGainDb = dynamicGainDb;
        return band;
    }

    void addTenBands (GraphScene& scene, bool withLiveOffsets)
    {
        // Without live offsets every Dynamic band reads 0 dB of dynamic gain.
        const auto offset = [withLiveOffsets] (float db) { return withLiveOffsets ? db : 0.0f; };

        const BandReadout bands[] = {
            makeReadout (BandType::HighPass, 30.0f, 0.0f, 0.71f),
            makeReadout (BandType::LowShelf, 90.0f, 4.0f, 0.7f),
            makeReadout (BandType::Bell, 220.0f, -3.0f, 1.4f, BandMode::Dynamic, offset (-4.2f)),
            makeReadout (BandType::Bell, 450.0f, 2.5f, 2.0f),
            makeReadout (BandType::Notch, 1000.0f, 0.0f, 6.0f),
            makeReadout (BandType::Bell, 2000.0f, -5.0f, 3.0f, BandMode::Dynamic, offset (-2.5f)),
            makeReadout (BandType::Bell, 3500.0f, 3.0f, 1.0f, BandMode::Dynamic, offset (2.0f)),
            makeReadout (BandType::Bell, 6500.0f, -2.0f, 5.0f, BandMode::Dynamic, offset (-5.5f)),
            makeReadout (BandType::HighShelf, 9000.0f, 3.5f, 0.8f),
            makeReadout (BandType::LowPass, 18000.0f, 0.0f, 0.9f),
        };

        // One readout per slot, in order from the high-pass at 30 Hz to the low-pass at 18 kHz.
        for (int i = 0; i < kNumBandSlots; ++i)
            scene.setBand (i, bands[i]);
    }

    void setTenBands (TalEqualizerAudioProcessor& processor, bool dynamic)
    {
        auto scene = makeScene();
        // Settings come from the same ten readouts, without offsets, because the processor is
        // given only settings.
        addTenBands (scene, false);

        for (int i = 0; i < kNumBandSlots; ++i)
        {
            auto band = scene.bands[(size_t) i].settings;

            // With dynamic false, the four Dynamic bands turn Static and keep their type,
            // frequency, gain and q.
            if (! dynamic)
                band.mode = BandMode::Static;

            // Threshold -45 dB for every band; range alternates between -6 dB on even slots and +4
            // dB on odd ones, so slot 2 gets -6 and slot 5 gets +4.
            band.threshold = -45.0f;
            band.range = i % 2 == 0 ? -6.0f : 4.0f;
            processor.setBand (i, band, false);
        }
    }

    void runNoise (TalEqualizerAudioProcessor& processor, double sampleRate, double seconds, float amplitude)
    {
        constexpr int blockSize = 512;
        // Prepared here at the given rate with 512-sample blocks, so the caller need not prepare
        // the processor first.
        processor.prepareToPlay (sampleRate, blockSize);

        // Played as while the graph is on screen: the analyser works only while someone looks.
        const SpectrumViewer viewer (processor);

        // Two channels, rate times seconds samples long: 0.2 s at 48 kHz gives 9600 samples.
        const auto noise = TestUtilities::makeNoise (2, (int) (sampleRate * seconds), amplitude);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        // Only whole blocks are played: 9600 samples give 18 blocks of 512, and the last 384
        // samples are dropped.
        for (int start = 0; start + blockSize <= noise.getNumSamples(); start += blockSize)
        {
            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, noise, channel, start, blockSize);

            processor.processBlock (block, midi);
        }
    }

    juce::Image drawScene (const GraphScene& scene, const PanelPalette& palette)
    {
        // A cleared ARGB software image of the scene's size, with fractional sizes cut off by the
        // int casts.
        juce::Image image (juce::Image::ARGB, (int) scene.width, (int) scene.height, true, juce::SoftwareImageType());
        juce::Graphics g (image);

        // Behind the graph as the panel's dark window background would be.
        g.fillAll (juce::Colour (0xff06090c));
        // A fresh cache, so this drawing starts with nothing kept from an earlier one.
        GraphPaintCache cache;
        GraphDrawing::paintGraph (g, scene, palette, cache);
        return image;
    }

    int largestChannelDifference (const juce::Image& a, const juce::Image& b)
    {
        // Only images of equal bounds may be compared; a debug build stops here on a mismatch.
        jassert (a.getBounds() == b.getBounds());
        auto largest = 0;

        for (int y = 0; y < a.getHeight(); ++y)
        {
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                // The channel bytes promote to int before subtracting, so each difference lies
                // between 0 and 255 after abs.
                largest = std::max ({ largest, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                      std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
            }
        }

        return largest;
    }

    void writeSnapshot (const juce::Image& image, const juce::String& name)
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory()
                                .getChildFile ("snapshots");
        folder.createDirectory();

        // Any file of the same name is deleted first, so the new PNG replaces it instead of being
        // written after its old bytes.
        auto file = folder.getChildFile (name + ".png");
        file.deleteFile();

        // If the stream cannot be opened, nothing is written and no error is reported.
        if (auto stream = file.createOutputStream())
            juce::PNGImageFormat().writeImageToStream (image, *stream);
    }
} // namespace GraphTestSupport
