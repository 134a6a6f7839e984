/*  Our equalizer beside the free ones a Linux user already has, in one process and one run:
    LSP Parametric Equalizer x16 Stereo and x42-fil4 (stereo) through lilv, our LV2 bundle the same
    way, and our processor called directly (the plug-in without a host wrapper). Same signal, 48 kHz,
    blocks of 512, every case timed in each round with the order turning from round to round, and
    the median of the rounds reported, in processor time of this thread per stereo frame and as
    multiples of LSP's ten bells.
*/
#include "Lv2Plugin.h"
#include "plugin/PluginProcessor.h"
#include "plugin/SpectrumViewer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
    constexpr double kSampleRate = 48000.0;
    constexpr int kBlockSize = 512;
    constexpr int kNumBells = 10;

    // A peer whose URI is not found among the loaded bundles is left out, with the reason
    // recorded.
    const std::string lspUri = "http://lsp-plug.in/plugins/lv2/para_equalizer_x16_stereo";
    const std::string fil4Uri = "http://gareus.org/oss/lv2/fil4#stereo";

    //==============================================================================
    /** The ten bells every plug-in gets: 60 Hz to 12 kHz in equal ratios, +6 and -6 dB in turn, Q 1. */
    float bellFrequency (int index, int count = kNumBells) { return 60.0f * std::pow (200.0f, (float) index / (float) (count - 1)); }
    // Even indices get +6 dB and odd indices -6 dB.
    float bellGainDb (int index) { return index % 2 == 0 ? 6.0f : -6.0f; }

    BandSettings ourBell (int index, bool dynamic)
    {
        BandSettings band;
        band.active = true;
        band.type = BandType::Bell;
        band.frequency = bellFrequency (index);
        band.gain = bellGainDb (index);
        band.q = 1.0f;

        if (dynamic)
        {
            // Thresholds within the signal's swell, so every band keeps moving.
            band.mode = BandMode::Dynamic;
            // Thresholds rise from -42 dB for band 0 to -24 dB for band 9. Each range takes the
            // sign opposite to that band's static gain.
            band.threshold = -42.0f + 2.0f * (float) index;
            band.range = index % 2 == 0 ? -6.0f : 6.0f;
            band.attack = 5.0f;
            band.release = 60.0f;
        }

        return band;
    }

    //==============================================================================
    /** Stereo noise whose level swells and falls, so dynamic bands move; looped. */
    struct Signal
    {
        // The fixed seed gives the same signal on every run. Left and right take turns drawing
        // from one generator.
        Signal()
        {
            juce::Random random (7);
            // 96000 / 512 leaves 187 whole blocks, so the loop is 95744 samples long. The swell
            // repeats every 24000 samples (half a second) and the level moves between 0.03 and
            // 0.43.
            const auto numBlocks = (int) (2.0 * kSampleRate) / kBlockSize;
            left.resize ((size_t) (numBlocks * kBlockSize));
            right.resize (left.size());

            for (size_t i = 0; i < left.size(); ++i)
            {
                const auto level = 0.03f + 0.4f * (0.5f + 0.5f * std::sin ((float) i * 2.0f * juce::MathConstants<float>::pi / 24000.0f));
                left[i] = level * (2.0f * random.nextFloat() - 1.0f);
                right[i] = level * (2.0f * random.nextFloat() - 1.0f);
            }
        }

        int numBlocks() const { return (int) left.size() / kBlockSize; }

        std::vector<float> left, right;
    };

    using Process = std::function<void (const float*, const float*, float*, float*, int)>;

    struct Case
    {
        std::string configuration, plugin;
        Process process;
        std::vector<double> nsPerFrame;
        int position = 0;
        double changeDb = 0.0; // what the plug-in did to the signal, to show it works

        // The median is the upper middle value when the count is even: 11 rounds give sorted[5],
        // and 4 give sorted[2].
        double median() const
        {
            auto sorted = nsPerFrame;
            std::sort (sorted.begin(), sorted.end());
            return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
        }
    };

    // Measures processor time used by the calling thread only, so time spent waiting or running on
    // other threads is not counted.
    double threadSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
    }

    // c.position carries on from call to call, so successive calls walk through the signal and
    // wrap after 187 blocks. The output vectors are overwritten on every block, so only the last
    // block's output remains.
    double runBlocks (Case& c, const Signal& signal, int numBlocks, std::vector<float>& outLeft, std::vector<float>& outRight)
    {
        const auto start = threadSeconds();

        for (int block = 0; block < numBlocks; ++block)
        {
            // Position 190 maps to block 3, at offset 1536.
            const auto offset = (size_t) ((c.position++ % signal.numBlocks()) * kBlockSize);
            c.process (signal.left.data() + offset, signal.right.data() + offset, outLeft.data(), outRight.data(), kBlockSize);
        }

        return threadSeconds() - start;
    }

    // Returns the first three fields of /proc/loadavg. They are empty if the file cannot be read.
    std::string loadAverage()
    {
        std::ifstream file ("/proc/loadavg");
        std::string one, five, fifteen;
        file >> one >> five >> fifteen;
        return one + ", " + five + ", " + fifteen;
    }

    //==============================================================================
    /** Our processor without a host wrapper, as the audio thread calls it. */
    class OurProcessor
    {
    public:
        explicit OurProcessor (const std::function<void (TalEqualizerAudioProcessor&)>& setUp)
        {
            // prepareToPlay comes first, so setUp always works on a prepared processor.
            processor.prepareToPlay (kSampleRate, kBlockSize);
            setUp (processor);
        }

        // Audio passes through the object's own buffer, so any block must be at most kBlockSize
        // samples long.
        void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int numSamples)
        {
            std::copy (inLeft, inLeft + numSamples, buffer.getWritePointer (0));
            std::copy (inRight, inRight + numSamples, buffer.getWritePointer (1));
            processor.processBlock (buffer, midi);
            std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples, outLeft);
            std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + numSamples, outRight);
        }

        // The processor is public so that a SpectrumViewer can be attached to it.
        TalEqualizerAudioProcessor processor;

    private:
        juce::AudioBuffer<float> buffer { 2, kBlockSize };
        juce::MidiBuffer midi;
    };

    // Every slot is written, and slots from numBands onward are set inactive, so no band outside
    // the request stays on.
    void useBands (TalEqualizerAudioProcessor& processor, int numBands, bool dynamic)
    {
        for (int index = 0; index < kNumBandSlots; ++index)
        {
            auto band = ourBell (index, dynamic);
            band.active = index < numBands;
            processor.setBand (index, band, false);
        }

        processor.resetProcessingState();
    }

    /** The state block our LV2 bundle is given, made by the product's own state code. */
    std::string ourStateText (int numBands, bool dynamic)
    {
        // A temporary processor that is never prepared; it exists only so its state can be
        // serialised and Base64-encoded.
        TalEqualizerAudioProcessor processor;
        useBands (processor, numBands, dynamic);
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block.toBase64Encoding().toStdString();
    }

    //==============================================================================
    struct Peers
    {
        Lv2Plugin::World& world;
        std::vector<std::unique_ptr<Lv2Plugin>> plugins;
        std::vector<std::unique_ptr<OurProcessor>> processors;
        std::vector<std::string> missing;

        // plugins owns every loaded instance for the whole run, so the raw pointers handed to
        // Process stay valid.
        Lv2Plugin* load (const std::string& uri)
        {
            std::string error;
            auto plugin = Lv2Plugin::load (world, uri, kSampleRate, kBlockSize, error);

            if (plugin == nullptr)
            {
                missing.push_back (uri + ": " + error);
                return nullptr;
            }

            plugins.push_back (std::move (plugin));
            return plugins.back().get();
        }

        Lv2Plugin* lsp (int numBells)
        {
            auto* plugin = load (lspUri);

            if (plugin != nullptr)
            {
                // IIR filters, no analyser, unity gains.
                plugin->setControl ("mode", 0.0f);
                plugin->setControl ("fft", 0.0f);
                plugin->setControl ("enabled", 1.0f);

                for (int index = 0; index < numBells; ++index)
                {
                    const auto n = std::to_string (index);
                    plugin->setControl ("ft_" + n, 1.0f); // Bell
                    plugin->setControl ("fm_" + n, 0.0f); // RLC (BT)
                    plugin->setControl ("s_" + n, 0.0f);  // x1: one second-order section
                    plugin->setControl ("f_" + n, bellFrequency (index, numBells));
                    // The gain is given as a linear factor: +6 dB becomes 10^0.3, about 1.995.
                    plugin->setControl ("g_" + n, std::pow (10.0f, bellGainDb (index) / 20.0f));
                    plugin->setControl ("q_" + n, 1.0f);
                }
            }

            return plugin;
        }

        /** x42-fil4 has four bells beside its shelves and pass filters: with `allSections`
            everything it has is on, otherwise only its bells, at four of the ten frequencies. */
        Lv2Plugin* fil4 (int numBells, bool allSections)
        {
            auto* plugin = load (fil4Uri);

            if (plugin != nullptr)
            {
                // The four bells are placed at indices 1, 4, 6 and 8 of the ten-bell spread.
                // Sections numbered above numBells are switched off, so 0 turns off all four.
                // Unlike the other peer, this one takes gains in dB.
                static constexpr int tenBellIndex[] = { 1, 4, 6, 8 };
                plugin->setControl ("enable", 1.0f);
                plugin->setControl ("gain", 0.0f);

                for (int section = 1; section <= 4; ++section)
                {
                    const auto n = std::to_string (section);
                    const auto bell = tenBellIndex[section - 1];
                    plugin->setControl ("sec" + n, section <= numBells ? 1.0f : 0.0f);
                    plugin->setControl ("freq" + n, bellFrequency (bell));
                    plugin->setControl ("gain" + n, bellGainDb (bell));
                    plugin->setControl ("q" + n, 1.0f);
                }

                const auto on = allSections ? 1.0f : 0.0f;
                plugin->setControl ("HighPass", on);
                plugin->setControl ("LowPass", on);
                plugin->setControl ("LSsec", on);
                plugin->setControl ("HSsec", on);
                plugin->setControl ("LSfreq", 60.0f);
                plugin->setControl ("LSgain", 6.0f);
                plugin->setControl ("HSfreq", 12000.0f);
                plugin->setControl ("HSgain", -6.0f);
            }

            return plugin;
        }

        Lv2Plugin* ourLv2 (int numBands, bool dynamic)
        {
            auto* plugin = load (TALEQ_LV2_URI);

            // A refused state still leaves the instance running in its cases, but the note makes
            // the program's exit code 1.
            if (plugin != nullptr && ! plugin->restoreStringState (std::string (TALEQ_LV2_URI) + ":StateString", ourStateText (numBands, dynamic)))
                missing.push_back ("our LV2 bundle refused the state");

            return plugin;
        }

        OurProcessor& ours (const std::function<void (TalEqualizerAudioProcessor&)>& setUp)
        {
            // unique_ptr keeps each OurProcessor at a fixed address as the vector grows, which the
            // references captured by processorProcess rely on.
            processors.push_back (std::make_unique<OurProcessor> (setUp));
            return *processors.back();
        }
    };

    Process lv2Process (Lv2Plugin* plugin)
    {
        // The captured raw pointer is only valid while Peers, which owns the instance, still
        // exists.
        return [plugin] (const float* inL, const float* inR, float* outL, float* outR, int n) { plugin->run (inL, inR, outL, outR, n); };
    }

    Process processorProcess (OurProcessor& ours)
    {
        return [&ours] (const float* inL, const float* inR, float* outL, float* outR, int n) { ours.process (inL, inR, outL, outR, n); };
    }
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    int rounds = 11;
    double seconds = 1.0;
    std::string bundle = TALEQ_LV2_BUNDLE;

    // Options are read in pairs, and an unpaired last argument is ignored. Input that is not a
    // number parses as 0 and is then raised to the minimum of 1 round or 0.05 seconds.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];

        if (option == "--rounds")
            rounds = std::max (1, std::atoi (argv[i + 1]));
        else if (option == "--seconds")
            seconds = std::max (0.05, std::atof (argv[i + 1]));
        else if (option == "--bundle")
            bundle = argv[i + 1];
        else
        {
            std::cerr << "usage: peer-bench [--rounds N] [--seconds S per case and round] [--bundle OUR.lv2]\n";
            return 2;
        }
    }

    Lv2Plugin::World world (bundle);
    // Peers refers to world, so world must outlive it.
    Peers peers { world, {}, {}, {} };
    std::vector<Case> cases;

    // The order in which cases are added sets both the order of the table rows and the starting
    // order of the rotation.
    const auto add = [&] (const std::string& configuration, const std::string& plugin, Process process) {
        cases.push_back ({ configuration, plugin, std::move (process), {}, 0 });
    };

    const auto addLv2 = [&] (const std::string& configuration, const std::string& plugin, Lv2Plugin* instance) {
        if (instance != nullptr)
            add (configuration, plugin, lv2Process (instance));
    };

    const std::string off = "every band off", ten = "ten static bells", dynamic = "ten dynamic bells", all = "all bands";

    addLv2 (off, "LSP x16", peers.lsp (0));
    addLv2 (off, "x42-fil4", peers.fil4 (0, false));
    addLv2 (off, "ours, LV2", peers.ourLv2 (0, false));
    add (off, "ours, processor", processorProcess (peers.ours ([] (auto& p) { useBands (p, 0, false); })));

    addLv2 (ten, "LSP x16", peers.lsp (kNumBells));
    addLv2 (ten, "x42-fil4 (its 4 bells)", peers.fil4 (4, false));
    addLv2 (ten, "ours, LV2", peers.ourLv2 (kNumBells, false));
    add (ten, "ours, processor", processorProcess (peers.ours ([] (auto& p) { useBands (p, kNumBells, false); })));

    // The same with an editor open on the output's spectrum: what looking costs.
    auto& watched = peers.ours ([] (auto& p) { useBands (p, kNumBells, false); p.setSpectrumMode (SpectrumMode::output); });
    // The viewer lives until main returns, so it is present for every round in which the watched
    // case is timed.
    const SpectrumViewer editorOpen (watched.processor);
    add (ten, "ours, processor, editor open", processorProcess (watched));

    addLv2 (dynamic, "ours, LV2", peers.ourLv2 (kNumBells, true));
    add (dynamic, "ours, processor", processorProcess (peers.ours ([] (auto& p) { useBands (p, kNumBells, true); })));

    addLv2 (all, "LSP x16 (16 bells)", peers.lsp (16));
    addLv2 (all, "x42-fil4 (8 sections)", peers.fil4 (4, true));

    for (const auto& reason : peers.missing)
        std::cerr << "left out: " << reason << "\n";

    const Signal signal;
    std::vector<float> outLeft ((size_t) kBlockSize), outRight ((size_t) kBlockSize);
    // Each round's audio is rounded to whole blocks: 1 second is 48000 / 512 = 93.75, which rounds
    // to 94 blocks.
    const auto blocksPerRound = std::max (1, (int) std::lround (seconds * kSampleRate / kBlockSize));
    const auto loadBefore = loadAverage();

    // Ramps, detectors and the peers' own smoothing settle first.
    for (auto& c : cases)
    {
        // Warm-up uses half a round plus one block, which is 48 blocks by default.
        runBlocks (c, signal, blocksPerRound / 2 + 1, outLeft, outRight);

        // The offset is taken before the run, so it names the block that the next call processes.
        const auto offset = (size_t) ((c.position % signal.numBlocks()) * kBlockSize);
        runBlocks (c, signal, 1, outLeft, outRight);
        double difference = 0.0, input = 0.0;

        for (size_t i = 0; i < (size_t) kBlockSize; ++i)
        {
            difference += std::pow (outLeft[i] - signal.left[offset + i], 2.0) + std::pow (outRight[i] - signal.right[offset + i], 2.0);
            input += std::pow (signal.left[offset + i], 2.0) + std::pow (signal.right[offset + i], 2.0);
        }

        // Gives the energy of the output's difference from the input, relative to the input's
        // energy. A difference of 1% of the input's energy gives -20 dB. An output identical to
        // the input gives -999, which the table prints as "none".
        c.changeDb = difference > 0.0 ? 10.0 * std::log10 (difference / input) : -999.0;
    }

    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < cases.size(); ++k)
        {
            // Round r begins with case r modulo the number of cases, so each case runs in every
            // position over the rounds. With three cases, round 1 runs cases 1, 2 and 0.
            auto& c = cases[(k + (size_t) round) % cases.size()];
            const auto elapsed = runBlocks (c, signal, blocksPerRound, outLeft, outRight);
            // 94 blocks taking 0.005 s give 5e9 × 0.001 / 48128, about 103.9 ns per frame.
            c.nsPerFrame.push_back (1.0e9 * elapsed / (double) (blocksPerRound * kBlockSize));
        }

    const auto reference = std::find_if (cases.begin(), cases.end(), [&] (const Case& c) { return c.configuration == ten && c.plugin == "LSP x16"; });
    // If the reference case was left out, every ratio in the table prints as 0.
    const auto referenceNs = reference != cases.end() ? reference->median() : 0.0;

    // The seconds shown are the rounded audio length: 94 blocks make 1.00 s.
    std::printf ("48 kHz, blocks of %d, stereo; median of %d rounds of %.2f s of audio per case; load average %s before, %s after\n\n",
                 kBlockSize, rounds, (double) blocksPerRound * kBlockSize / kSampleRate, loadBefore.c_str(), loadAverage().c_str());
    std::printf ("| configuration | plug-in | ns per frame | x LSP's ten bells | output - input |\n|---|---|---|---|---|\n");

    for (const auto& c : cases)
        std::printf ("| %s | %s | %.1f | %.3f | %s |\n", c.configuration.c_str(), c.plugin.c_str(), c.median(),
                     referenceNs > 0.0 ? c.median() / referenceNs : 0.0, c.changeDb < -300.0 ? "none" : (juce::String (c.changeDb, 1) + " dB").toRawUTF8());

    // The table is printed in every case, but the exit code is 1 if any plug-in was left out or
    // the state was refused.
    return peers.missing.empty() ? 0 : 1;
}
