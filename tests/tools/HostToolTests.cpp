/*
 * Runs the built command-line host as a child process against the built VST3 bundle and compares
 * its results with the processor run in this process. The fixture writes stereo noise at 44.1 kHz
 * and a mono sine at 48 kHz into a fresh temporary folder for each test, and deletes the folder
 * afterwards. runTool starts the tool with the given arguments, appends the bundle unless told not
 * to, and collects the exit code and combined output. The tests cover pass-through, user and
 * factory presets, listening to one band, automation, a side-chain, and the exit codes and
 * messages for bad arguments.
 */
#include "BuiltArtefacts.h"
#include "TestUtilities.h"
#include "plugin/PluginProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

/* The command-line host run as a user runs it, against the built bundle. */

namespace
{
    juce::File bundle() { return BuiltArtefacts::bundle(); }

    struct ToolResult
    {
        // Stays at -1 when the process could not be started, so any test expecting a real exit
        // code fails.
        int exitCode = -1;
        juce::String output;
    };

    ToolResult runTool (juce::StringArray args, bool withBundle = true)
    {
        // The tool's own path becomes the first argument. The bundle option goes after the
        // caller's arguments, and cases that pass their own --bundle turn this off.
        args.insert (0, BuiltArtefacts::hostTool().getFullPathName());

        if (withBundle)
            args.addArray ({ "--bundle", bundle().getFullPathName() });

        juce::ChildProcess process;
        ToolResult result;

        if (! process.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return result;

        // Output is read to the end before waiting; the wait then gives up after 60 seconds.
        result.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        result.exitCode = (int) process.getExitCode();
        return result;
    }

    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate)
    {
        // JUCE's file output stream appends to an existing file, so any earlier file is removed
        // first.
        file.deleteFile();
        juce::WavAudioFormat wav;
        // 32 bits a sample in a WAV file stores the float samples as they are. The exact
        // comparisons after a pass-through rely on this.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate, (unsigned int) buffer.getNumChannels(), 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()));
    }

    juce::AudioBuffer<float> readAudio (const juce::File& file, double* sampleRate = nullptr)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

        // An unreadable file gives an empty buffer, which then fails the channel and sample count
        // checks.
        if (reader == nullptr)
            return {};

        // The buffer takes the file's own channel count and length, so those checks compare what
        // the tool really wrote.
        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);

        if (sampleRate != nullptr)
            *sampleRate = reader->sampleRate;

        return buffer;
    }

    class HostTool : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (bundle().hasFileExtension ("vst3")) << "the built bundle is missing";
            folder = TestUtilities::createUniqueTemporaryFolder ("taleq-host-test");
            ASSERT_TRUE (folder.isDirectory());

            // The two files differ in channel count, length and rate: 12000 noise samples at 44.1
            // kHz against 9000 samples of a 440 Hz sine at 48 kHz. The rate test and the
            // mismatched side-chain case depend on this.
            stereo = TestUtilities::makeNoise (2, 12000, 0.4f, 5);
            mono = TestUtilities::makeSine (1, 9000, 48000.0, 440.0, 0.6f);
            writeWav (file ("stereo.wav"), stereo, 44100.0);
            writeWav (file ("mono.wav"), mono, 48000.0);
        }

        void TearDown() override { folder.deleteRecursively(); }

        juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
        juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

        juce::File folder;
        juce::AudioBuffer<float> stereo, mono;
    };
} // namespace

TEST_F (HostTool, BlankCanvasLeavesTheAudioAsItWas)
{
    const auto result = runTool ({ "render", path ("stereo.wav"), path ("out.wav"), "--factory", "Blank Canvas" });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto rendered = readAudio (file ("out.wav"));
    ASSERT_EQ (rendered.getNumChannels(), 2);
    ASSERT_EQ (rendered.getNumSamples(), stereo.getNumSamples());
    // The Blank Canvas preset must leave every sample within 1e-6 of the input.
    EXPECT_LT (TestUtilities::maxAbsDifference (rendered, stereo), 1.0e-6f);
}

TEST_F (HostTool, PowerOffPassesMonoAndStereoThroughAtTheirOwnRate)
{
    const struct
    {
        const char* input;
        juce::AudioBuffer<float>* original;
        double rate;
        const char* block;
    } cases[] = {
        { "stereo.wav", &stereo, 44100.0, "512" },
        { "mono.wav", &mono, 48000.0, "37" },
    };

    for (const auto& c : cases)
    {
        // The output gain of 6 is set with power off, and the exact comparison below shows it is
        // bypassed too.
        const auto result = runTool ({ "render", path (c.input), path ("off.wav"), "--param", "power=off", "--param", "output=6", "--block", c.block });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        double rate = 0.0;
        const auto rendered = readAudio (file ("off.wav"), &rate);
        EXPECT_EQ (rate, c.rate) << c.input;
        ASSERT_EQ (rendered.getNumChannels(), c.original->getNumChannels()) << c.input;
        ASSERT_EQ (rendered.getNumSamples(), c.original->getNumSamples()) << c.input;
        EXPECT_EQ (TestUtilities::maxAbsDifference (rendered, *c.original), 0.0f) << c.input;
    }
}

TEST_F (HostTool, AUserPresetRendersAsTheProcessorDoesInProcess)
{
    // The preset file is made by the product itself from a few moved bands and parameters.
    TalEqualizerAudioProcessor source;
    auto band = makeDefaultActiveBand();
    band.gain = 9.0f;
    band.frequency = 2500.0f;
    band.q = 0.72f;
    // The processor's own state writer makes the preset file. getXmlFromBinary unwraps the binary
    // state into the plain XML the tool reads.
    source.setBand (0, band, true);
    band.type = BandType::LowShelf;
    band.frequency = 150.0f;
    band.gain = -6.0f;
    source.setBand (1, band, true);
    source.setParameterPlainValue ("mix", 75.0f);

    juce::MemoryBlock state;
    source.getStateInformation (state);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);
    ASSERT_TRUE (xml->writeTo (file ("preset.xml")));

    const auto result = runTool ({ "render", path ("stereo.wav"), path ("preset.wav"), "--preset", path ("preset.xml"), "--block", "256" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    const auto rendered = readAudio (file ("preset.wav"));

    TalEqualizerAudioProcessor inProcess;
    // The reference processor loads the same state and runs the same 256-sample blocks, so block
    // boundaries match the tool's. 12000 samples make 46 full blocks and one of 224.
    inProcess.setStateInformation (state.getData(), (int) state.getSize());
    inProcess.prepareToPlay (44100.0, 256);
    auto expected = stereo;
    juce::MidiBuffer midi;

    for (int start = 0; start < expected.getNumSamples(); start += 256)
    {
        // The block wraps the expected buffer's channel pointers at offset start, so processing
        // changes expected in place.
        juce::AudioBuffer<float> block (expected.getArrayOfWritePointers(), 2, start, juce::jmin (256, expected.getNumSamples() - start));
        inProcess.processBlock (block, midi);
    }

    ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());
    EXPECT_LT (TestUtilities::maxAbsDifference (rendered, expected), 1.0e-6f);
    // Unless the preset audibly changes the sound, matching the in-process render would prove
    // nothing.
    EXPECT_GT (TestUtilities::maxAbsDifference (rendered, stereo), 1.0e-2f) << "the preset should change the sound";
}

TEST_F (HostTool, ListeningToABandRendersItsRegionAsTheProcessorDoesInProcess)
{
    // The bundle is asked through its VST3 component, as the editor asks the processor.
    const auto result = runTool ({ "render", path ("stereo.wav"), path ("listen.wav"), "--factory", "Weight + Air", "--listen", "2" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("listening to band 2")) << result.output;
    const auto rendered = readAudio (file ("listen.wav"));

    TalEqualizerAudioProcessor inProcess;
    inProcess.loadFactoryPreset ("Weight + Air");
    juce::MemoryBlock state;
    inProcess.getStateInformation (state);
    // The loaded preset passes through a save and restore of the binary state before processing,
    // so the reference runs from restored state.
    inProcess.setStateInformation (state.getData(), (int) state.getSize());
    inProcess.prepareToPlay (44100.0, 512);
    ASSERT_TRUE (inProcess.setListenBand (1));

    auto expected = stereo;
    juce::MidiBuffer midi;

    for (int start = 0; start < expected.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> block (expected.getArrayOfWritePointers(), 2, start, juce::jmin (512, expected.getNumSamples() - start));
        inProcess.processBlock (block, midi);
    }

    ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());
    EXPECT_LT (TestUtilities::maxAbsDifference (rendered, expected), 1.0e-6f);

    // The same preset without --listen must differ by more than 0.1, so listening really changed
    // the render.
    ASSERT_EQ (runTool ({ "render", path ("stereo.wav"), path ("all.wav"), "--factory", "Weight + Air" }).exitCode, 0);
    EXPECT_GT (TestUtilities::maxAbsDifference (rendered, readAudio (file ("all.wav"))), 0.1f) << "listening should change the sound";
}

TEST_F (HostTool, AnAutomatedBandGainFollowsItsLaneThroughTheBundle)
{
    // Band 1 is a Bell at 1 kHz by default: switched on, a 1 kHz tone follows its gain's ramp.
    constexpr double rate = 48000.0;
    // 2.5 seconds at 48 kHz is 120000 samples of a 1 kHz tone.
    const auto tone = TestUtilities::makeSine (1, (int) (2.5 * rate), rate, 1000.0, 0.25f);
    writeWav (file ("tone.wav"), tone, rate);

    // The lane gives time:value points: 0 dB at 0 s falling to -12 dB at 2 s.
    const auto result = runTool ({ "render", path ("tone.wav"), path ("ramp.wav"), "--param", "band1Active=on", "--automate", "band1Gain:0:0,2:-12" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("band1Gain automated")) << result.output;
    const auto rendered = readAudio (file ("ramp.wav"));
    ASSERT_EQ (rendered.getNumSamples(), tone.getNumSamples());

    // The ramp falls 6 dB a second, so 0.5 s expects -3 dB. At 2.3 s, past the last point, the
    // gain holds at -12 dB.
    for (const auto& [seconds, gainDb] : { std::pair { 0.1, -0.6 }, { 0.5, -3.0 }, { 1.0, -6.0 }, { 1.5, -9.0 }, { 2.3, -12.0 } })
    {
        // Each window is 20 ms centred on the time: at 1.0 s it starts at sample 47520 and runs
        // 960 samples.
        const auto start = (int) ((seconds - 0.01) * rate), length = (int) (0.02 * rate);
        const auto change = TestUtilities::rmsDb (rendered, 0, start, length) - TestUtilities::rmsDb (tone, 0, start, length);
        EXPECT_NEAR (change, gainDb, 0.3) << "at " << seconds << " s";
    }
}

TEST_F (HostTool, ASidechainFileDucksABandListeningToIt)
{
    // Band 1, a Bell at 1 kHz by default, made dynamic on the side-chain: a quiet 1 kHz track
    // ducks by the band's range while a loud 1 kHz key plays (its second second), not otherwise.
    constexpr double rate = 48000.0;
    const auto track = TestUtilities::makeSine (2, (int) (3.0 * rate), rate, 1000.0, 0.05f);
    auto key = TestUtilities::makeSine (1, (int) (2.0 * rate), rate, 1000.0, 0.5f);
    // The key's first second is cleared, so it plays loud only from 1 s to 2 s. The 3-second track
    // goes on past its end.
    key.clear (0, 0, (int) rate);
    writeWav (file ("track.wav"), track, rate);
    writeWav (file ("key.wav"), key, rate);

    const auto result = runTool ({ "render", path ("track.wav"), path ("ducked.wav"), "--sidechain", path ("key.wav"), "--param", "band1Active=on", "--param", "band1Mode=dynamic",
                                   "--param", "band1DetectorSource=sidechain", "--param", "band1Threshold=-30", "--param", "band1Range=-9" });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("key.wav in the side-chain")) << result.output;
    const auto rendered = readAudio (file ("ducked.wav"));
    ASSERT_EQ (rendered.getNumSamples(), track.getNumSamples());

    // Before the key, while it plays, and well after it (shorter than the track, it falls silent).
    for (const auto& [seconds, gainDb] : { std::pair { 0.5, 0.0 }, { 1.5, -9.0 }, { 1.9, -9.0 }, { 2.8, 0.0 } })
    {
        // 50 ms windows from each time are compared on the track's second channel.
        const auto start = (int) (seconds * rate), length = (int) (0.05 * rate);
        const auto change = TestUtilities::rmsDb (rendered, 1, start, length) - TestUtilities::rmsDb (track, 1, start, length);
        // -9 dB is the band's range, reached while the key plays. Before the key and after its
        // file ends, the gain must be back at 0 dB.
        EXPECT_NEAR (change, gainDb, 0.2) << "at " << seconds << " s";
    }
}

TEST_F (HostTool, BadArgumentsGiveTheDocumentedErrorsAndLeaveNoOutput)
{
    // These two files exist but are not audio and not complete XML, and they feed the
    // unreadable-input and unreadable-preset cases.
    file ("not-audio.wav").replaceWithText ("this is not audio");
    file ("not-xml.xml").replaceWithText ("<PARAMETERS unterminated");

    const struct
    {
        const char* name;
        juce::StringArray args;
        bool withBundle;
        int exitCode;
        const char* message;
    } cases[] = {
        { "no command", {}, false, 2, "no command" },
        { "unknown command", { "mangle" }, false, 2, "unknown command" },
        { "missing output", { "render", path ("stereo.wav") }, true, 2, "input and an output" },
        { "unknown option", { "render", path ("stereo.wav"), path ("x.wav"), "--loud" }, true, 2, "unknown option" },
        { "unknown factory preset", { "render", path ("stereo.wav"), path ("x.wav"), "--factory", "Nope" }, true, 2, "unknown factory preset" },
        { "two presets", { "render", path ("stereo.wav"), path ("x.wav"), "--factory", "Blank Canvas", "--factory", "Blank Canvas" }, true, 2, "at most one" },
        { "unknown parameter", { "render", path ("stereo.wav"), path ("x.wav"), "--param", "volume=3" }, true, 2, "unknown parameter" },
        { "parameter out of range", { "render", path ("stereo.wav"), path ("x.wav"), "--param", "mix=150" }, true, 2, "between" },
        { "parameter not a number", { "render", path ("stereo.wav"), path ("x.wav"), "--param", "output=loud" }, true, 2, "not a number" },
        { "automation without points", { "render", path ("stereo.wav"), path ("x.wav"), "--automate", "band1Gain" }, true, 2, "--automate takes" },
        { "automation going back in time", { "render", path ("stereo.wav"), path ("x.wav"), "--automate", "band1Gain:2:0,1:-3" }, true, 2, "never go back" },
        { "automation out of range", { "render", path ("stereo.wav"), path ("x.wav"), "--automate", "band1Gain:0:0,1:-40" }, true, 2, "between" },
        { "automation of an unknown parameter", { "render", path ("stereo.wav"), path ("x.wav"), "--automate", "volume:0:1" }, true, 2, "unknown parameter" },
        { "bad block size", { "render", path ("stereo.wav"), path ("x.wav"), "--block", "0" }, true, 2, "--block" },
        { "listen to band 0", { "render", path ("stereo.wav"), path ("x.wav"), "--listen", "0" }, true, 2, "--listen takes" },
        { "listen to band 11", { "render", path ("stereo.wav"), path ("x.wav"), "--listen", "11" }, true, 2, "--listen takes" },
        { "listen to no number", { "render", path ("stereo.wav"), path ("x.wav"), "--listen", "low" }, true, 2, "--listen takes" },
        { "listen to an unused band", { "render", path ("stereo.wav"), path ("x.wav"), "--listen", "4" }, true, 2, "band 4 cannot be listened to" },
        { "listen with power off", { "render", path ("stereo.wav"), path ("x.wav"), "--listen", "1", "--param", "power=off" }, true, 2, "band 1 cannot be listened to" },
        { "unsupported output type", { "render", path ("stereo.wav"), path ("x.mp3") }, true, 2, "cannot write" },
        { "missing input", { "render", path ("absent.wav"), path ("x.wav") }, true, 3, "no input file" },
        { "missing side-chain", { "render", path ("stereo.wav"), path ("x.wav"), "--sidechain", path ("absent.wav") }, true, 3, "no side-chain file" },
        { "side-chain at another rate", { "render", path ("stereo.wav"), path ("x.wav"), "--sidechain", path ("mono.wav") }, true, 2, "the side-chain runs at" },
        { "unreadable input", { "render", path ("not-audio.wav"), path ("x.wav") }, true, 3, "cannot read" },
        { "missing preset file", { "render", path ("stereo.wav"), path ("x.wav"), "--preset", path ("absent.xml") }, true, 3, "no preset file" },
        { "preset file not XML", { "render", path ("stereo.wav"), path ("x.wav"), "--preset", path ("not-xml.xml") }, true, 3, "not readable XML" },
        { "missing bundle", { "render", path ("stereo.wav"), path ("x.wav"), "--bundle", path ("absent.vst3") }, false, 4, "no VST3 bundle" },
        { "output folder missing", { "render", path ("stereo.wav"), path ("absent/x.wav") }, true, 5, "cannot write" },
        { "snapshot of an unknown display size", { "snapshot", path ("x.png"), "--size", "80" }, true, 2, "--size takes" },
        { "snapshot of an unknown spectrum mode", { "snapshot", path ("x.png"), "--spectrum", "input" }, true, 2, "--spectrum takes" },
        { "editor cost with an unknown spectrum mode", { "editor-cost", "--spectrum", "2" }, true, 2, "--spectrum takes" },
        { "snapshot not to a PNG", { "snapshot", path ("x.jpg") }, true, 2, "ending in .png" },
        { "snapshot with an unknown preset", { "snapshot", path ("x.png"), "--factory", "Nope" }, true, 2, "unknown factory preset" },
        { "snapshot of a missing bundle", { "snapshot", path ("x.png"), "--bundle", path ("absent.vst3") }, false, 4, "no VST3 bundle" },
        { "snapshot listening to band 11", { "snapshot", path ("x.png"), "--listen", "11" }, true, 2, "--listen takes" },
        { "snapshot listening to an unused band", { "snapshot", path ("x.png"), "--listen", "4" }, true, 2, "band 4 cannot be listened to" },
        { "preset saved without a name", { "save-preset", " " }, false, 2, "needs a preset name" },
        { "preset saved from an unknown factory preset", { "save-preset", "Mine", "--factory", "Nope" }, false, 2, "unknown factory preset" },
    };

    for (const auto& c : cases)
    {
        const auto result = runTool (c.args, c.withBundle);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.name << ": " << result.output;
        // Only a part of each message is checked, so the rest of the wording can change freely.
        EXPECT_TRUE (result.output.contains (c.message)) << c.name << ": " << result.output;
    }

    // Only the inputs remain: no output and no temporary file was left behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 4);
}
