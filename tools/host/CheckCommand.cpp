/*
 * Runs the `check` command. It reads the factory straight from the bundle, then loads two hosted
 * instances and compares them with an in-process reference processor and with each other.
 * `runCheck` fixes the order: factory, description, parameters, layouts and timing, processing,
 * state round trip, damaged states. Every check goes through one `Report`, which prints and
 * tallies it, and the tally decides the exit code. Signals come from seeded `juce::Random`
 * objects, so each run feeds the same input.
 */
#include "CommandStart.h"
#include "Commands.h"
#include "Vst3Factory.h"
#include "plugin/BusLayoutCases.h"
#include "plugin/PluginProcessor.h"

#include <iostream>

namespace
{
    /** Prints each check as it runs and counts the failures. */
    class Report
    {
    public:
        void section (const juce::String& title) { std::cout << "\n"
                                                             << title << "\n"; }
        void info (const juce::String& line) { std::cout << "  " << line << "\n"; }

        // Prints the result line and counts it; it returns `ok` so a caller can stop a section
        // after a failed precondition.
        bool expect (bool ok, const juce::String& what, const juce::String& detail = {})
        {
            std::cout << (ok ? "  ok    " : "  FAIL  ") << what;

            if (detail.isNotEmpty())
                std::cout << " (" << detail << ")";

            std::cout << "\n";
            // The conditional yields a reference to one of the two counters, so exactly one is
            // incremented.
            ++(ok ? passed : failed);
            return ok;
        }

        template <typename T>
        bool expectEqual (const T& actual, const T& expected, const juce::String& what)
        {
            // T must be something juce::String can be built from, since both values are printed in
            // the detail.
            return expect (actual == expected, what, "got " + juce::String (actual) + ", expected " + juce::String (expected));
        }

        int passed = 0, failed = 0;
    };

    // Kind 0 is noise in ±0.5, kind 1 a 0.7 sine at 1 kHz, and any other kind a 0.9 sine at 60 Hz
    // plus ±0.05 noise (peak up to 0.95). Noise is drawn per sample and per channel, so channels
    // differ; the sines are the same in every channel.
    juce::AudioBuffer<float> makeSignal (int kind, int numChannels, int numSamples, double sampleRate, juce::Random& random)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto t = (double) i / sampleRate;
                float value = 0.0f;

                if (kind == 0)
                    value = 0.5f * (2.0f * random.nextFloat() - 1.0f);
                else if (kind == 1)
                    value = 0.7f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * t);
                else
                    value = 0.9f * (float) std::sin (juce::MathConstants<double>::twoPi * 60.0 * t) + 0.05f * (2.0f * random.nextFloat() - 1.0f);

                buffer.setSample (channel, i, value);
            }

        return buffer;
    }

    /** Runs a signal through the instance in blocks; false if any output sample is not finite. */
    bool processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& signal, int blockSize)
    {
        juce::MidiBuffer midi;
        bool finite = true;

        // The last block is shorter: 4410 samples in blocks of 512 give eight full blocks and one
        // of 314.
        for (int start = 0; start < signal.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, signal.getNumSamples() - start);
            // This buffer refers to the signal's own memory from `start`, so processing is in
            // place and `signal` ends up holding the output.
            juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, length);
            plugin.processBlock (block, midi);

            for (int channel = 0; channel < block.getNumChannels(); ++channel)
                for (int i = 0; i < length; ++i)
                    finite = finite && std::isfinite (block.getSample (channel, i));
        }

        return finite;
    }

    /** A state with every band type, dynamic bands and moved parameters, made by the product itself. */
    juce::MemoryBlock makeBusyState()
    {
        // A processor built in this process, not the hosted bundle; its saved state is later
        // loaded into the hosted instances as a setting far from the defaults.
        TalEqualizerAudioProcessor reference;

        const struct
        {
            BandType type;
            float frequency, gain, q;
            BandMode mode;
        } bands[] = {
            { BandType::HighPass, 30.0f, 0.0f, 0.71f, BandMode::Static },
            { BandType::LowShelf, 120.0f, 3.0f, 0.8f, BandMode::Static },
            { BandType::Bell, 400.0f, -4.0f, 2.0f, BandMode::Dynamic },
            { BandType::Bell, 3000.0f, 5.0f, 1.2f, BandMode::Dynamic },
            { BandType::Notch, 6000.0f, 0.0f, 8.0f, BandMode::Static },
            { BandType::HighShelf, 10000.0f, 2.5f, 0.7f, BandMode::Static },
            { BandType::LowPass, 18000.0f, 0.0f, 0.71f, BandMode::Static },
        };

        // One slot per row: seven bands, two of them dynamic, each with a threshold of -40.
        for (int slot = 0; slot < (int) std::size (bands); ++slot)
        {
            auto band = makeDefaultActiveBand();
            band.type = bands[slot].type;
            band.frequency = bands[slot].frequency;
            band.gain = bands[slot].gain;
            band.q = bands[slot].q;
            band.mode = bands[slot].mode;
            band.threshold = -40.0f;
            reference.setBand (slot, band, true);
        }

        reference.setParameterPlainValue ("mix", 80.0f);
        reference.setParameterPlainValue ("output", -2.0f);

        juce::MemoryBlock state;
        reference.getStateInformation (state);
        return state;
    }

    void checkFactory (Report& report, const juce::File& bundle)
    {
        report.section ("Factory");
        // Read without creating an instance, so this section runs even when loading the bundle
        // fails later.
        const auto factory = readVst3Factory (bundle);

        // With no factory there is nothing to compare, so the rest of the section is skipped.
        if (! report.expect (factory.error.isEmpty(), "the factory can be read without creating an instance", factory.error))
            return;

        report.info ("vendor \"" + factory.vendor + "\", url " + factory.url + ", e-mail " + factory.email + ", flags " + juce::String (factory.flags));
        report.expectEqual (factory.vendor, juce::String (JucePlugin_Manufacturer), "factory vendor");
        report.expectEqual (factory.classes.size(), kExpectedFactoryClasses, "number of classes");

        for (const auto& c : factory.classes)
            report.info ("class \"" + c.name + "\": " + c.category + ", sub-categories \"" + c.subCategories + "\", vendor \"" + c.vendor
                         + "\", version " + c.version + ", " + c.sdkVersion + ", cardinality " + juce::String (c.cardinality) + ", flags " + juce::String (c.classFlags));

        const char* expectedCategories[] = { "Audio Module Class", "Component Controller Class", "Plugin Compatibility Class" };

        // Categories are compared by position, in the order the expected names are listed; with
        // fewer classes than expected, only those present are checked.
        for (size_t i = 0; i < juce::jmin (kExpectedFactoryClasses, factory.classes.size()); ++i)
            report.expectEqual (factory.classes[i].category, juce::String (expectedCategories[i]), "category of class " + juce::String ((int) i));

        // Only the first two classes must carry the plug-in's name, vendor, version and
        // sub-categories.
        for (size_t i = 0; i < juce::jmin ((size_t) 2, factory.classes.size()); ++i)
        {
            const auto& c = factory.classes[i];
            report.expectEqual (c.name, juce::String (JucePlugin_Name), c.category + " name");
            report.expectEqual (c.vendor, juce::String (JucePlugin_Manufacturer), c.category + " vendor");
            report.expectEqual (c.version, juce::String (JucePlugin_VersionString), c.category + " version");
            report.expectEqual (c.subCategories, juce::String ("Fx|EQ"), c.category + " sub-categories");
        }
    }

    void checkDescription (Report& report, const HostedPlugin::Loaded& loaded)
    {
        report.section ("Plug-in");
        const auto& d = loaded.description;
        report.info (d.name + " by " + d.manufacturerName + ", version " + d.version + ", category " + d.category + ", " + d.pluginFormatName);
        report.expectEqual (d.name, juce::String (JucePlugin_Name), "name");
        report.expectEqual (d.manufacturerName, juce::String (JucePlugin_Manufacturer), "vendor");
        report.expectEqual (d.version, juce::String (JucePlugin_VersionString), "version");
        report.expectEqual (d.category, juce::String ("Fx|EQ"), "category");
        report.expect (! d.isInstrument && ! loaded.instance->acceptsMidi() && ! loaded.instance->producesMidi(), "an effect without MIDI");
    }

    void checkParameters (Report& report, juce::AudioPluginInstance& plugin)
    {
        report.section ("Parameters");
        TalEqualizerAudioProcessor reference;
        // The reference's own parameter list is the expectation, and parameters are matched by
        // index, so order matters.
        const auto& expected = reference.getParameters().processor.getParameters();
        const auto& hosted = plugin.getParameters();

        for (auto* parameter : hosted)
            report.info (parameter->getName (64) + ": default " + parameter->getText (parameter->getDefaultValue(), 64)
                         + ", from " + parameter->getText (0.0f, 64) + " to " + parameter->getText (1.0f, 64));

        // The host may expose more parameters than the reference. Fewer stops the section, since
        // the loop below indexes `hosted` by the reference's count.
        if (! report.expect (hosted.size() >= expected.size(), "the four host parameters are exposed", juce::String (hosted.size()) + " found"))
            return;

        for (int i = 0; i < expected.size(); ++i)
        {
            const auto name = expected[i]->getName (64);
            report.expectEqual (hosted[i]->getName (64), name, "parameter " + juce::String (i) + " name");
            // Defaults are normalised values compared within 1e-6; the range ends are compared as
            // the text each side shows at 0 and 1.
            report.expect (std::abs (hosted[i]->getDefaultValue() - expected[i]->getDefaultValue()) < 1.0e-6f, name + " default");
            report.expectEqual (hosted[i]->getText (0.0f, 64), expected[i]->getText (0.0f, 64), name + " minimum");
            report.expectEqual (hosted[i]->getText (1.0f, 64), expected[i]->getText (1.0f, 64), name + " maximum");
        }
    }

    void checkLayoutsAndTiming (Report& report, juce::AudioPluginInstance& plugin)
    {
        report.section ("Buses, latency and tail");

        // Only layouts that a VST3 speaker arrangement can express are asked of the hosted
        // instance, each expected to be accepted or refused as listed.
        for (const auto& l : BusLayoutCases::get())
            if (l.isVst3Arrangement())
                report.expect (plugin.checkBusesLayoutSupported (l.toLayout()) == l.accepted, juce::String (l.name) + (l.accepted ? " accepted" : " refused"));

        // Latency and tail are read after a stereo prepare at 48 kHz; the tail must be 0.05 s
        // within 1 ms.
        HostedPlugin::setChannelCount (plugin, 2);
        plugin.prepareToPlay (48000.0, 512);
        report.expectEqual (plugin.getLatencySamples(), 0, "latency in samples");
        report.expect (std::abs (plugin.getTailLengthSeconds() - 0.05) < 1.0e-3, "tail of 0.05 s", juce::String (plugin.getTailLengthSeconds()) + " s");
        plugin.releaseResources();
    }

    void checkProcessing (Report& report, juce::AudioPluginInstance& plugin, const juce::MemoryBlock& busyState)
    {
        report.section ("Processing");
        // The busy state is set once, before any prepare, so every combination below runs with the
        // same settings.
        HostedPlugin::setComponentState (plugin, busyState.getData(), busyState.getSize());
        juce::Random random (7);
        const char* signalNames[] = { "noise", "1 kHz tone", "60 Hz hum" };

        // Two channel counts times three rates make 6 checks. Each covers 5 block sizes and 3
        // signals, 15 runs of 0.1 s (4410 samples at 44.1 kHz).
        for (int channels : { 2, 1 })
            for (double rate : { 44100.0, 48000.0, 96000.0 })
            {
                HostedPlugin::setChannelCount (plugin, channels);
                // 4096 is the largest block size used below, so no block exceeds the prepared
                // size.
                plugin.prepareToPlay (rate, 4096);
                bool finite = true;

                for (int blockSize : { 1, 13, 64, 512, 4096 })
                    for (int kind = 0; kind < 3; ++kind)
                    {
                        // A fresh signal is made for each run, since processing overwrites it in
                        // place.
                        auto signal = makeSignal (kind, channels, (int) (rate * 0.1), rate, random);
                        if (! processInBlocks (plugin, signal, blockSize))
                        {
                            finite = false;
                            report.info (juce::String ("non-finite output: ") + signalNames[kind] + ", block " + juce::String (blockSize));
                        }
                    }

                plugin.releaseResources();
                report.expect (finite, juce::String (channels) + " channel(s) at " + juce::String (rate) + " Hz give finite output in blocks of 1 to 4096");
            }
    }

    void checkStateRoundTrip (Report& report, juce::AudioPluginInstance& first, juce::AudioPluginInstance& second, const juce::MemoryBlock& busyState)
    {
        report.section ("State");
        // Loaded through the hosted interface, so `saved` below is what the bundle itself writes
        // for this state.
        HostedPlugin::setComponentState (first, busyState.getData(), busyState.getSize());

        juce::MemoryBlock saved;
        first.getStateInformation (saved);
        // The state must be larger than 8 bytes, the same 8 that the damaged-state section copies
        // in front of its random blocks.
        report.expect (saved.getSize() > 8, "the state is saved through the VST3 interface", juce::String ((int) saved.getSize()) + " bytes");
        second.setStateInformation (saved.getData(), (int) saved.getSize());

        juce::MemoryBlock resaved;
        second.getStateInformation (resaved);
        // Byte-for-byte equality shows the restore lost nothing the save writes.
        report.expect (resaved == saved, "a restored instance saves the same state");

        juce::Random random (11);
        // One second of stereo noise at 48 kHz; both copies start identical.
        auto input = makeSignal (0, 2, 48000, 48000.0, random);
        auto outputA = input, outputB = input;

        // Both instances are prepared the same way after their state is set, so their outputs are
        // expected to be exactly equal, not just close.
        for (auto* plugin : { &first, &second })
        {
            HostedPlugin::setChannelCount (*plugin, 2);
            plugin->prepareToPlay (48000.0, 256);
        }

        processInBlocks (first, outputA, 256);
        processInBlocks (second, outputB, 256);

        float difference = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                difference = juce::jmax (difference, std::abs (outputA.getSample (channel, i) - outputB.getSample (channel, i)));

        report.expect (difference == 0.0f, "both instances process the same input to the same output, sample for sample", "largest difference " + juce::String (difference));

        // Only channel 0 is compared with the input. A change above 1e-3 shows the restored
        // settings reach the audio, so equal outputs cannot come from two instances that leave the
        // input as it is.
        float change = 0.0f;
        for (int i = 0; i < input.getNumSamples(); ++i)
            change = juce::jmax (change, std::abs (outputA.getSample (0, i) - input.getSample (0, i)));

        report.expect (change > 1.0e-3f, "the restored settings change the sound", "largest change " + juce::String (change));

        for (auto* plugin : { &first, &second })
            plugin->releaseResources();
    }

    void checkBadStates (Report& report, juce::AudioPluginInstance& plugin, const juce::MemoryBlock& busyState)
    {
        report.section ("Damaged state blocks");
        juce::Random random (3);
        HostedPlugin::setChannelCount (plugin, 2);
        plugin.prepareToPlay (48000.0, 512);

        std::vector<juce::MemoryBlock> blocks;

        // Eight prefixes of the busy state, from empty to one byte short. jmin caps each at the
        // state's size, and jmax keeps the last length from wrapping below 0 when the state is
        // empty.
        for (size_t length : { (size_t) 0, (size_t) 1, (size_t) 4, (size_t) 8, (size_t) 9, (size_t) 40, busyState.getSize() / 2, juce::jmax ((size_t) 1, busyState.getSize()) - 1 })
            blocks.emplace_back (busyState.getData(), juce::jmin (length, busyState.getSize()));

        for (int i = 0; i < 40; ++i)
        {
            // Sizes run from 1 to 1999 bytes, since the range's end is excluded.
            juce::MemoryBlock noise ((size_t) random.nextInt ({ 1, 2000 }));
            random.fillBitsRandomly (noise.getData(), noise.getSize());

            if (i % 2 == 0 && noise.getSize() >= 8 && busyState.getSize() >= 8)
                noise.copyFrom (busyState.getData(), 0, 8); // a valid header in front of garbage

            blocks.push_back (std::move (noise));
        }

        // The reference for `unchanged` is what the instance saves with the busy state, before any
        // damaged block is offered.
        HostedPlugin::setComponentState (plugin, busyState.getData(), busyState.getSize());
        juce::MemoryBlock good;
        plugin.getStateInformation (good);

        bool working = true, unchanged = true;

        for (const auto& block : blocks)
        {
            // The state is never reset between blocks, so each damaged block lands on top of
            // whatever the blocks before it left.
            HostedPlugin::setComponentState (plugin, block.getData(), block.getSize());
            auto signal = makeSignal (0, 2, 2048, 48000.0, random);
            working = working && processInBlocks (plugin, signal, 512);

            juce::MemoryBlock saved;
            plugin.getStateInformation (saved);
            // Each damaged block must leave the saved state exactly as `good`; once one fails,
            // `unchanged` stays false.
            unchanged = unchanged && saved == good;
        }

        // 8 prefixes plus 40 random blocks make 48.
        const auto count = juce::String ((int) blocks.size());
        report.expect (working, "after " + count + " truncated and random blocks the instance still gives finite output");
        report.expect (unchanged, "none of the " + count + " damaged blocks changed the saved state");
        plugin.releaseResources();
    }
} // namespace

int runCheck (const juce::StringArray& args)
{
    CommandOptions options;
    options.missingValueIsUnknown = true;
    CommandStart start;

    if (! start.readArguments (args, options))
        return start.exitCode;

    std::cout << "Checking " << start.bundle.getFullPathName() << "\n";
    Report report;
    // The factory section runs before loading, so its results are printed even when the load fails
    // and the command exits without a summary.
    checkFactory (report, start.bundle);

    if (! start.loadBundle (48000.0, 512))
        return start.exitCode;

    // A second, separate instance is loaded for the state round trip; without it the command stops
    // with the load's exit code.
    auto second = start.loadInstance (48000.0, 512);

    if (! second)
        return start.exitCode;

    auto& first = start.plugin;
    // Built once and shared by the processing, round-trip and damaged-state sections.
    const auto busyState = makeBusyState();
    checkDescription (report, first);
    checkParameters (report, *first.instance);
    checkLayoutsAndTiming (report, *first.instance);
    checkProcessing (report, *first.instance, busyState);
    checkStateRoundTrip (report, *first.instance, *second.instance, busyState);
    // Damaged states run last on the first instance, since they leave it in whatever state the
    // last block left.
    checkBadStates (report, *first.instance, busyState);

    std::cout << "\nCheck " << (report.failed == 0 ? "succeeded" : "FAILED") << ": " << report.passed << " checks passed, " << report.failed << " failed" << std::endl;
    // Any failed check gives exitCheckFailed; a failed load has already returned its own code.
    return report.failed == 0 ? exitOk : exitCheckFailed;
}
