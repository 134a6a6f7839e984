#include "BandEnergy.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "HostedPlugin.h"
#include "ProgressBar.h"
#include "RenderSettings.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
    struct RenderOptions
    {
        juce::File input, output, bundle = HostedPlugin::getDefaultBundle();
        int blockSize = 512;
        int bitsPerSample = 0;
        int listenBand = 0; // as the user numbers bands, 1 to 10; 0 for none
        RenderSettings settings;
    };

    int fail (int code, const juce::String& message)
    {
        std::cerr << "error: " << message << std::endl;
        return code;
    }

    /** Parses the arguments after "render"; returns an error message, or empty. */
    juce::String parse (const juce::StringArray& args, RenderOptions& options, int& code)
    {
        code = exitBadArguments;
        juce::StringArray positional;
        bool hasPreset = false;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            const auto needsValue = arg == "--bundle" || arg == "--block" || arg == "--factory" || arg == "--preset" || arg == "--param" || arg == "--bits" || arg == "--listen";

            if (needsValue && i + 1 >= args.size())
                return arg + " needs a value";

            const auto value = needsValue ? args[++i] : juce::String();

            if (arg == "--bundle")
                options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            else if (arg == "--block")
            {
                options.blockSize = value.getIntValue();

                if (! value.containsOnly ("0123456789") || options.blockSize < 1 || options.blockSize > 65536)
                    return "--block must be a whole number from 1 to 65536, not " + value;
            }
            else if (arg == "--listen")
            {
                options.listenBand = value.getIntValue();

                if (! value.containsOnly ("0123456789") || options.listenBand < 1 || options.listenBand > 10)
                    return "--listen takes a band number from 1 to 10, not " + value;
            }
            else if (arg == "--bits")
            {
                options.bitsPerSample = value.getIntValue();

                if (value != "16" && value != "24" && value != "32")
                    return "--bits must be 16, 24 or 32, not " + value;
            }
            else if (arg == "--factory" || arg == "--preset")
            {
                if (hasPreset)
                    return "give at most one of --factory and --preset";

                hasPreset = true;

                if (arg == "--factory")
                {
                    auto error = options.settings.useFactoryPreset (value);
                    if (error.isNotEmpty())
                        return error;
                }
                else
                {
                    auto error = options.settings.usePresetFile (juce::File::getCurrentWorkingDirectory().getChildFile (value));
                    if (error.isNotEmpty())
                    {
                        code = exitUnreadableInput;
                        return error;
                    }
                }
            }
            else if (arg == "--param")
            {
                auto error = options.settings.addParameter (value);
                if (error.isNotEmpty())
                    return error;
            }
            else if (arg.startsWith ("--"))
                return "unknown option " + arg;
            else
                positional.add (arg);
        }

        if (positional.size() != 2)
            return "render needs an input and an output file";

        options.input = juce::File::getCurrentWorkingDirectory().getChildFile (positional[0]);
        options.output = juce::File::getCurrentWorkingDirectory().getChildFile (positional[1]);
        return {};
    }
} // namespace

int runRender (const juce::StringArray& args)
{
    RenderOptions options;
    int code = exitOk;

    if (auto error = parse (args, options, code); error.isNotEmpty())
        return fail (code, error);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    auto* outputFormat = formats.findFormatForFileExtension (options.output.getFileExtension());

    if (outputFormat == nullptr || ! outputFormat->canDoMono() || ! outputFormat->canDoStereo())
        return fail (exitBadArguments, "cannot write audio files of the type " + options.output.getFileName() + "; use .wav or .flac");

    if (! options.input.existsAsFile())
        return fail (exitUnreadableInput, "no input file at " + options.input.getFullPathName());

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (options.input));

    if (reader == nullptr)
        return fail (exitUnreadableInput, "cannot read " + options.input.getFullPathName() + " as audio (WAV, AIFF or FLAC)");

    const auto numChannels = (int) reader->numChannels;
    const auto sampleRate = reader->sampleRate;

    if (numChannels != 1 && numChannels != 2)
        return fail (exitBadArguments, "the input has " + juce::String (numChannels) + " channels; the equalizer takes mono or stereo");

    auto bits = options.bitsPerSample;
    if (bits == 0)
        bits = juce::jmin (32, outputFormat->getPossibleBitDepths().getLast());

    if (! outputFormat->getPossibleBitDepths().contains (bits))
        return fail (exitBadArguments, outputFormat->getFormatName() + " cannot store " + juce::String (bits) + "-bit samples");

    auto loaded = HostedPlugin::load (options.bundle, sampleRate, options.blockSize);

    if (! loaded)
        return fail (exitBundleNotLoaded, loaded.error);

    auto& plugin = *loaded.instance;

    if (! HostedPlugin::setChannelCount (plugin, numChannels))
        return fail (exitCheckFailed, "the plug-in refused a " + juce::String (numChannels) + "-channel layout");

    // State and parameters go in before preparing, so processing starts on them without a glide.
    if (auto error = options.settings.applyTo (plugin); error.isNotEmpty())
        return fail (exitCheckFailed, error);

    plugin.setNonRealtime (true);
    plugin.prepareToPlay (sampleRate, options.blockSize);

    // After the state, which would end it. As in the editor, the region fades in over 10 ms.
    if (options.listenBand > 0)
        if (auto error = HostedPlugin::listenToBand (plugin, options.listenBand - 1); error.isNotEmpty())
            return fail (exitBadArguments, error);

    // Written to a temporary file beside the output and moved into place only when complete.
    juce::TemporaryFile temporary (options.output);
    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (auto stream = temporary.getFile().createOutputStream())
    {
        writer.reset (outputFormat->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bits, {}, 0));

        if (writer != nullptr)
            stream.release();
    }

    if (writer == nullptr)
        return fail (exitOutputNotWritten, "cannot write " + options.output.getFullPathName());

    juce::AudioBuffer<float> buffer (numChannels, options.blockSize);
    juce::MidiBuffer midi;
    BandEnergy before (sampleRate), after (sampleRate);
    ProgressBar progress (reader->lengthInSamples, sampleRate);

    for (juce::int64 position = 0; position < reader->lengthInSamples; position += options.blockSize)
    {
        if (wasInterrupted())
        {
            progress.abandon();
            writer.reset();
            return fail (exitInterrupted, "interrupted; no output written");
        }

        const auto numSamples = (int) juce::jmin ((juce::int64) options.blockSize, reader->lengthInSamples - position);
        buffer.setSize (numChannels, numSamples, false, false, true);

        if (! reader->read (&buffer, 0, numSamples, position, true, numChannels > 1))
        {
            progress.abandon();
            writer.reset();
            return fail (exitUnreadableInput, "reading " + options.input.getFileName() + " failed");
        }

        before.push (buffer, numSamples);
        plugin.processBlock (buffer, midi);
        after.push (buffer, numSamples);

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
        {
            progress.abandon();
            writer.reset();
            return fail (exitOutputNotWritten, "writing " + options.output.getFullPathName() + " failed");
        }

        progress.update (position + numSamples);
    }

    progress.finish();
    plugin.releaseResources();

    if (! writer->flush())
        return fail (exitOutputNotWritten, "writing " + options.output.getFullPathName() + " failed");

    writer.reset();

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail (exitOutputNotWritten, "cannot move the result to " + options.output.getFullPathName());

    const auto source = options.settings.stateSource.isNotEmpty() ? options.settings.stateSource : juce::String ("the default settings");
    const auto listened = options.listenBand > 0 ? ", listening to band " + juce::String (options.listenBand) : juce::String();
    std::cout << "Rendered " << options.input.getFileName() << " -> " << options.output.getFileName()
              << " through " << loaded.description.name << " with " << source << listened
              << " (" << numChannels << " ch, " << sampleRate << " Hz, block " << options.blockSize << ")\n"
              << "Change: " << BandEnergy::describeChange (before, after) << std::endl;
    return exitOk;
}
