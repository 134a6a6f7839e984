/*
 * Implements the render command. Options are parsed into RenderOptions, then RenderFiles opens the
 * input and optional side-chain and picks the output format, all before the bundle loads, so
 * argument and file errors cost no plug-in load. The plug-in then gets its layout, state,
 * parameters and listened band. process streams the input block by block through it into a writer
 * on a temporary file, measuring band energy before and after each block. The temporary file
 * replaces OUTPUT only after the last block, the flush and the writer's close. Each failure
 * returns the exit code its CommandError carries.
 */
#include "BandEnergy.h"
#include "CommandStart.h"
#include "Commands.h"
#include "ProgressBar.h"
#include "RenderSettings.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
    // Filled by the callbacks that declare registers, which capture this, so the object must
    // outlive the returned CommandOptions while arguments are read; runRender keeps both in one
    // scope.
    struct RenderOptions
    {
        juce::File input, output, sidechain;
        int blockSize = 512;
        // 0 means no --bits was given; RenderFiles::open then picks the format's own default.
        int bitsPerSample = 0;
        int listenBand = 0; // as the user numbers bands, 1 to 10; 0 for none
        // Holds the preset, parameters and automation lanes. Its own options are registered first
        // in declare.
        RenderSettings settings;

        CommandOptions declare()
        {
            CommandOptions options;
            options.unknownText = "unknown option ";
            settings.addOptions (options);
            options.value ("--block", [this] (const juce::String& value) -> CommandError {
                blockSize = value.getIntValue();

                // The digit test rejects signs, spaces and decimals that getIntValue would read
                // without complaint, such as "-5" or "512.5". "0" passes the digit test but fails
                // the range.
                if (! value.containsOnly ("0123456789") || blockSize < 1 || blockSize > 65536)
                    return "--block must be a whole number from 1 to 65536, not " + value;

                return {};
            });
            options.value ("--listen", [this] (const juce::String& value) -> CommandError {
                listenBand = value.getIntValue();

                // Kept as the user counts, 1 to 10; preparePlugin turns it into a 0-based index.
                if (! value.containsOnly ("0123456789") || listenBand < 1 || listenBand > 10)
                    return "--listen takes a band number from 1 to 10, not " + value;

                return {};
            });
            options.value ("--automate", [this] (const juce::String& lane) -> CommandError { return settings.addAutomation (lane); });
            options.value ("--sidechain", [this] (const juce::String& path) -> CommandError {
                // A relative path is taken from the working directory. Whether the file exists is
                // checked later, in openSidechain.
                sidechain = juce::File::getCurrentWorkingDirectory().getChildFile (path);
                return {};
            });
            options.value ("--bits", [this] (const juce::String& value) -> CommandError {
                bitsPerSample = value.getIntValue();

                // Compared as text, so "024" or "16.0" are refused even though getIntValue would
                // read them as valid depths.
                if (value != "16" && value != "24" && value != "32")
                    return "--bits must be 16, 24 or 32, not " + value;

                return {};
            });
            options.positional ([this] (const juce::String& path) -> CommandError {
                // Every argument that is not an option lands here; the check below requires
                // exactly two, input then output.
                files.add (path);
                return {};
            });
            options.check ([this]() -> CommandError {
                if (files.size() != 2)
                    return "render needs an input and an output file";

                // Resolved against the working directory only once the count is right.
                input = juce::File::getCurrentWorkingDirectory().getChildFile (files[0]);
                output = juce::File::getCurrentWorkingDirectory().getChildFile (files[1]);
                return {};
            });
            return options;
        }

        // The raw positional paths in argument order, turned into input and output by the check.
        juce::StringArray files;
    };

    /** The input opened and the output's format chosen, both checked before the bundle loads. */
    struct RenderFiles
    {
        CommandError open (const RenderOptions& options)
        {
            formats.registerBasicFormats();
            // The same manager chooses the writer by extension and reads the input and side-chain.
            outputFormat = formats.findFormatForFileExtension (options.output.getFileExtension());

            // The output format is settled before the input is touched, so a wrong extension is
            // reported even when the input is also missing. The format must write both mono and
            // stereo, since the channel count is not yet known here.
            if (outputFormat == nullptr || ! outputFormat->canDoMono() || ! outputFormat->canDoStereo())
                return "cannot write audio files of the type " + options.output.getFileName() + "; use .wav or .flac";

            if (! options.input.existsAsFile())
                return { "no input file at " + options.input.getFullPathName(), exitUnreadableInput };

            reader.reset (formats.createReaderFor (options.input));

            if (reader == nullptr)
                return { "cannot read " + options.input.getFullPathName() + " as audio (WAV, AIFF or FLAC)", exitUnreadableInput };

            numChannels = (int) reader->numChannels;
            sampleRate = reader->sampleRate;

            if (numChannels != 1 && numChannels != 2)
                return "the input has " + juce::String (numChannels) + " channels; the equalizer takes mono or stereo";

            // Opened after the input because the side-chain's sample rate must match the input's.
            if (options.sidechain != juce::File())
                if (auto error = openSidechain (options.sidechain); error.isError())
                    return error;

            // Without --bits, this is the deepest depth the format lists, capped at 32. An
            // explicit depth the format lacks is refused next, with the format's name in the
            // message.
            bits = options.bitsPerSample != 0 ? options.bitsPerSample : juce::jmin (32, outputFormat->getPossibleBitDepths().getLast());

            if (! outputFormat->getPossibleBitDepths().contains (bits))
                return outputFormat->getFormatName() + " cannot store " + juce::String (bits) + "-bit samples";

            return {};
        }

        /** The second track for the side-chain input: mono or stereo at the input's rate. */
        CommandError openSidechain (const juce::File& file)
        {
            if (! file.existsAsFile())
                return { "no side-chain file at " + file.getFullPathName(), exitUnreadableInput };

            sidechainReader.reset (formats.createReaderFor (file));

            if (sidechainReader == nullptr)
                return { "cannot read " + file.getFullPathName() + " as audio (WAV, AIFF or FLAC)", exitUnreadableInput };

            numSidechainChannels = (int) sidechainReader->numChannels;

            if (numSidechainChannels != 1 && numSidechainChannels != 2)
                return "the side-chain has " + juce::String (numSidechainChannels) + " channels; the equalizer takes mono or stereo";

            // Compared exactly, so a 44100 Hz side-chain under a 48000 Hz input is refused rather
            // than resampled.
            if (sidechainReader->sampleRate != sampleRate)
                return "the side-chain runs at " + juce::String (sidechainReader->sampleRate) + " Hz, the input at " + juce::String (sampleRate) + " Hz";

            return {};
        }

        /** A writer into a temporary file beside the output, moved into place only when complete. */
        std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::TemporaryFile& temporary) const
        {
            std::unique_ptr<juce::AudioFormatWriter> writer;

            // A null stream, when the temporary file cannot be opened, leaves writer null, and
            // runRender reports the output as unwritable.
            if (auto stream = temporary.getFile().createOutputStream())
            {
                writer.reset (outputFormat->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bits, {}, 0));

                if (writer != nullptr)
                    stream.release();
            }

            return writer;
        }

        juce::AudioFormatManager formats;
        // Points into the formats manager's registered list and is valid as long as this object
        // lives.
        juce::AudioFormat* outputFormat = nullptr;
        std::unique_ptr<juce::AudioFormatReader> reader, sidechainReader;
        int numChannels = 0, numSidechainChannels = 0, bits = 0;
        double sampleRate = 0.0;
    };

    /** The channel layout, the settings and the band heard alone, in the order a host gives them. */
    CommandError preparePlugin (juce::AudioPluginInstance& plugin, const RenderOptions& options, const RenderFiles& files)
    {
        // Layout comes first: the channel counts must match the buffer process builds, with main
        // channels first and side-chain channels after them.
        if (! HostedPlugin::setChannelCount (plugin, files.numChannels))
            return { "the plug-in refused a " + juce::String (files.numChannels) + "-channel layout", exitCheckFailed };

        if (files.numSidechainChannels > 0 && ! HostedPlugin::setSidechainChannelCount (plugin, files.numSidechainChannels))
            return { "the plug-in refused a " + juce::String (files.numSidechainChannels) + "-channel side-chain", exitCheckFailed };

        // State and parameters go in before preparing, so processing starts on them without a glide.
        if (auto error = options.settings.applyTo (plugin); error.isNotEmpty())
            return { error, exitCheckFailed };

        // Marks the run as offline, then prepares with the input's rate and the chosen block size
        // as the largest block.
        plugin.setNonRealtime (true);
        plugin.prepareToPlay (files.sampleRate, options.blockSize);

        // After the state, which would end it. As in the editor, the region fades in over 10 ms.
        if (options.listenBand > 0)
            return HostedPlugin::listenToBand (plugin, options.listenBand - 1);

        return {};
    }

    /** The whole input through the plug-in into the writer, block by block. */
    CommandError process (juce::AudioPluginInstance& plugin, const RenderOptions& options, RenderFiles& files,
                          juce::AudioFormatWriter& writer, BandEnergy& before, BandEnergy& after)
    {
        auto& reader = *files.reader;

        // The side-chain's channels follow the main ones, as the plug-in's buses lie in a block.
        const auto numChannels = files.numChannels + files.numSidechainChannels;
        juce::AudioBuffer<float> buffer (numChannels, options.blockSize);
        juce::MidiBuffer midi;
        // Counts input samples at the input's own rate, so the bar is hidden for inputs under 20
        // seconds.
        ProgressBar progress (reader.lengthInSamples, files.sampleRate);
        // Resolved once before the loop, index for index with settings.automation. applyTo has
        // already returned an error unless every lane found its parameter.
        const auto automated = options.settings.findAutomated (plugin);

        const auto renderBlock = [&] (juce::int64 position, int numSamples) -> CommandError {
            // Checked at the start of each block, so an interrupt stops the render within one
            // block and the temporary output is discarded.
            if (wasInterrupted())
                return { "interrupted; no output written", exitInterrupted };

            // Keeps the allocation and only shortens the buffer for the last, partial block. The
            // old contents need not survive, because the reads overwrite them.
            buffer.setSize (numChannels, numSamples, false, false, true);
            // A view over the buffer's first channels, not a copy. Reading into it fills the
            // buffer, and after processBlock it holds the plug-in's output for writing.
            juce::AudioBuffer<float> main (buffer.getArrayOfWritePointers(), files.numChannels, numSamples);

            // The last two arguments choose the reader's left channel and, for a stereo input, its
            // right channel too.
            if (! reader.read (&main, 0, numSamples, position, true, files.numChannels > 1))
                return { "reading " + options.input.getFileName() + " failed", exitUnreadableInput };

            // A side-chain shorter than the input falls silent at its end, as a track that stops.
            if (files.sidechainReader != nullptr)
            {
                // Like main, a view onto the channels after the main ones, so the side-chain
                // arrives in the same block the plug-in processes.
                juce::AudioBuffer<float> sidechain (buffer.getArrayOfWritePointers() + files.numChannels, files.numSidechainChannels, numSamples);

                if (! files.sidechainReader->read (&sidechain, 0, numSamples, position, true, files.numSidechainChannels > 1))
                    return { "reading " + options.sidechain.getFileName() + " failed", exitUnreadableInput };
            }

            // As a DAW sends a lane: its value at the start of each block, which the bands glide to.
            for (size_t i = 0; i < automated.size(); ++i)
                automated[i].set (options.settings.automation[i].valueAt ((double) position / files.sampleRate));

            // Energy is taken from the same main channels before and after processing, so the
            // summary compares input with output. Side-chain channels are left out of both and out
            // of the file.
            before.push (main, numSamples);
            plugin.processBlock (buffer, midi);
            after.push (main, numSamples);

            if (! writer.writeFromAudioSampleBuffer (main, 0, numSamples))
                return { "writing " + options.output.getFullPathName() + " failed", exitOutputNotWritten };

            return {};
        };

        // Steps by the block size: with 1,000 samples and blocks of 512, it renders 512 samples
        // and then 488.
        for (juce::int64 position = 0; position < reader.lengthInSamples; position += options.blockSize)
        {
            const auto numSamples = (int) juce::jmin ((juce::int64) options.blockSize, reader.lengthInSamples - position);

            if (auto error = renderBlock (position, numSamples); error.isError())
            {
                // Ends a drawn bar's line, so the error message starts on its own line.
                progress.abandon();
                return error;
            }

            progress.update (position + numSamples);
        }

        progress.finish();
        return {};
    }
} // namespace

int runRender (const juce::StringArray& args)
{
    RenderOptions options;
    RenderFiles files;
    CommandStart start;

    // Reads the arguments into options; the bundle is loaded only after the files have checked
    // out.
    if (! start.readArguments (args, options.declare()))
        return start.exitCode;

    if (auto error = files.open (options); error.isError())
        return fail (error.exitCode, error.message);

    // The input's rate and the block size are known here, so the bundle is loaded and set up for
    // them.
    if (! start.loadBundle (files.sampleRate, options.blockSize))
        return start.exitCode;

    auto& plugin = *start.plugin.instance;

    if (auto error = preparePlugin (plugin, options, files); error.isError())
        return fail (error.exitCode, error.message);

    // The temporary file lies beside the output and is deleted when this object goes out of scope
    // unless it has been moved over the target, so no failure below leaves a partial file.
    juce::TemporaryFile temporary (options.output);
    auto writer = files.createWriter (temporary);

    if (writer == nullptr)
        return fail (exitOutputNotWritten, "cannot write " + options.output.getFullPathName());

    BandEnergy before (files.sampleRate), after (files.sampleRate);

    if (auto error = process (plugin, options, files, *writer, before, after); error.isError())
    {
        // Closes the writer and its stream before returning, while the temporary file it wrote is
        // still there to be deleted.
        writer.reset();
        return fail (error.exitCode, error.message);
    }

    // The plug-in can be released here because all of its output is already in the writer.
    plugin.releaseResources();

    // Flushed and then closed by the reset, so the file that replaces the output is complete.
    if (! writer->flush())
        return fail (exitOutputNotWritten, "writing " + options.output.getFullPathName() + " failed");

    writer.reset();

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail (exitOutputNotWritten, "cannot move the result to " + options.output.getFullPathName());

    // The summary names the state source, or the default settings when neither --factory nor
    // --preset was given, then every extra that shaped the render.
    const auto source = options.settings.stateSource.isNotEmpty() ? options.settings.stateSource : juce::String ("the default settings");
    juce::String besides;

    if (options.listenBand > 0)
        besides << ", listening to band " << options.listenBand;

    if (files.sidechainReader != nullptr)
        besides << ", " << options.sidechain.getFileName() << " in the side-chain";

    for (const auto& lane : options.settings.automation)
        besides << ", " << lane.id << " automated";

    std::cout << "Rendered " << options.input.getFileName() << " -> " << options.output.getFileName()
              << " through " << start.plugin.description.name << " with " << source << besides
              << " (" << files.numChannels << " ch, " << files.sampleRate << " Hz, block " << options.blockSize << ")\n"
              << "Change: " << BandEnergy::describeChange (before, after) << std::endl;
    return exitOk;
}
