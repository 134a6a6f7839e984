/*
 * Starts the command-line host. It prepares Xlib and JUCE's GUI support, installs a SIGINT
 * handler, turns the arguments after the program name into a JUCE string array, and passes
 * everything after the first argument to the function that the first argument names in the command
 * table. The handler only raises a shared flag; commands read it through wasInterrupted and stop
 * on their own, as render does before each block. The help words print the usage text to standard
 * output and return the success code. A missing or unknown command prints an error and the usage
 * to standard error and returns the bad-arguments code.
 */
#include "Commands.h"
#include "ExitCodes.h"
#include "XlibSession.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <csignal>
#include <iostream>

namespace
{
    // Shared between the signal handler, which only sets it, and wasInterrupted, which any thread
    // may poll. It is never cleared, so once SIGINT arrives every later poll in the process
    // reports true.
    std::atomic<bool> interrupted { false };

    // C linkage so it can be passed to std::signal. It does nothing but set the flag, leaving each
    // command to notice it and unwind with its own message and exit code.
    extern "C" void onInterrupt (int)
    {
        interrupted.store (true);
    }

    // Printed whole for the help words and after every unknown or missing command. The exit codes
    // it lists are the values the command functions return; render, for one, writes into a
    // temporary file and moves it into place only when the whole output is written.
    const char* const usage = R"(Runs the Tal Equalizer VST3 bundle the way a DAW does.

Usage:
  taleq-host render INPUT OUTPUT [options]
      Processes a mono or stereo WAV, AIFF or FLAC file through the plug-in and writes OUTPUT
      (.wav or .flac) at the input's sample rate and channel count.
        --factory NAME       start from a factory preset, e.g. "Weight + Air"
        --preset FILE        start from a user preset file (.xml)
        --param ID=VALUE     set a host parameter after the preset: power=on|off,
                             defaultMode=static|dynamic, mix=0..100, output=-18..18 (dB),
                             band1Active=on ... band10Bypass=off (see the README); repeatable
        --automate ID:TIME:VALUE,TIME:VALUE,...
                             automate a host parameter as a DAW's lane does: its value (as for
                             --param, in numbers) at each time in seconds, straight lines between,
                             sent at the start of every block, e.g. band1Gain:0:0,2:-12; repeatable
        --listen BAND        hear only the region of band BAND (1 to 10, as the editor numbers
                             them), as the editor's headphones button plays it
        --sidechain FILE     a mono or stereo file at the input's rate in the side-chain input
                             (switched on for it), which bands with bandNDetectorSource=sidechain hear
        --block N            block size, 1 to 65536 (default 512)
        --bits 16|24|32      output sample format (default: 32-bit float WAV, 24-bit FLAC)
        --bundle PATH        the .vst3 bundle (default: ~/.vst3/Tal Equalizer.vst3)

  taleq-host check [--bundle PATH]
      Loads the bundle, prints what a host sees and verifies it: factory classes, identity,
      parameters, layouts, latency and tail, finite output at several rates and block sizes,
      state saved and restored into a second instance, damaged state blocks.

  taleq-host snapshot OUTPUT.png [options]
      Opens the plug-in's editor in a window, as a DAW does, and saves what it shows as a PNG
      (needs an X display; use xvfb-run on a machine without one).
        --size 50|75|100|125|150   resize the editor, as a host does, to the size of that
                             display size on the main screen (default: the size it opens at)
        --listen BAND        show band BAND (1 to 10) heard alone: the band selected, its
                             listen button lit, its region lit in the graph
        --spectrum off|output|both   what the analyser shows (default: the user's setting, as
                             the editor's settings menu keeps it); both adds the input's
        --factory NAME, --preset FILE, --param ID=VALUE, --bundle PATH   as for render

  taleq-host save-preset NAME [--factory NAME | --preset FILE] [--param ID=VALUE ...]
      Saves a user preset (the default settings, or a factory preset's or a preset file's, then
      the given parameters, as for render) into this user's preset folder, as the editor's Save
      does, and prints the file's path.

  taleq-host stress [--seconds N] [--no-editor] [--bundle PATH]
      Processes noise on an audio thread for N seconds (default 10) while the message thread
      automates the parameters, hands factory presets and saved projects back as state, listens
      to bands and opens and closes the editor (needs an X display; --no-editor leaves it
      shut). Fails if any output sample is not finite.

  taleq-host instances [--count N] [--seconds N] [--dynamic] [--editors N] [--bundle PATH]
      Loads N instances (default 64) in this process, each with a factory preset in turn
      (--dynamic: each with ten moving dynamic bands), plays N seconds (default 10) of audio
      through all of them at 48 kHz in blocks of 512, paced as a sound card would, while the
      editors of some open and close (--editors N at once, default 8; --no-editor for none).
      Reports the memory of an instance and of an open editor, the time to create an instance
      and to open its editor, and the audio's share of one processor core. Fails if any output
      sample is not finite or an editor does not open.

  taleq-host editor-cost [--seconds N] [--sizes 50,100,150] [--pictures DIR] [--dynamic]
                         [--spectrum off|output|both] [--bundle PATH]
      Opens the plug-in's editor in a window at each display size (default 50, 100 and 150) and
      lets it run for N seconds (default 10) without audio, then N seconds while noise plays
      through the plug-in at 48 kHz in blocks of 512 on an audio thread paced as a sound card
      would. Prints the processor time of the audio thread and of everything else, as a share of
      one core. --pictures DIR saves what the editor shows with the audio playing, one PNG per
      size; --dynamic gives the plug-in ten moving dynamic bands instead of its default band;
      --spectrum sets what the analyser shows once each editor is open (as for snapshot).
      Needs an X display. Fails if any output sample is not finite or an editor does not open.

Exit codes: 0 success; 1 a check failed or processing failed; 2 bad arguments, unknown preset or
parameter, a band that cannot be listened to; 3 input or preset file missing or unreadable; 4 the
bundle is missing or does not load; 5 the output could not be written; 130 interrupted. No
partial output file is ever left.
)";

    // Maps each command word to its run function. main compares the first argument against the
    // names in table order and stops at the first match, so the names must be distinct, and a help
    // word added here would be taken before the help branch below.
    const struct
    {
        const char* name;
        // Receives the arguments after the command word and returns the process's exit code.
        int (*run) (const juce::StringArray&);
    } commands[] = {
        { "render", runRender },
        { "check", runCheck },
        { "snapshot", runSnapshot },
        { "save-preset", runSavePreset },
        { "stress", runStress },
        { "instances", runInstances },
        { "editor-cost", runEditorCost },
    };
} // namespace

// True once SIGINT has arrived. Long-running work calls this between units of work, such as render
// between blocks, since the handler itself stops nothing.
bool wasInterrupted() noexcept
{
    return interrupted.load();
}

int main (int argc, char** argv)
{
    // Before anything touches Xlib: the snapshot opens the plug-in's editor in a real window.
    initialiseXlibForHosting();

    // Hosted plug-ins expect a message manager, as they would in a DAW.
    juce::ScopedJuceInitialiser_GUI juce;
    // Installed after the JUCE initialiser, so an interrupt during setup still ends the process
    // with the default action; from here on, SIGINT only raises the flag.
    std::signal (SIGINT, onInterrupt);

    juce::StringArray args;
    // Starts at 1 to skip the program name. Each argument is read as UTF-8, so paths with
    // non-ASCII names survive.
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    // With no arguments, JUCE's StringArray returns an empty string for the out-of-range index and
    // remove ignores it, so command is empty and the error branch below reports that no command
    // was given.
    const auto command = args[0];
    args.remove (0);

    // Compares a JUCE String with a C string exactly and case-sensitively, so "Render" is an
    // unknown command.
    for (const auto& [name, run] : commands)
        if (command == name)
            return run (args);

    // Checked after the table, so these words reach here only because no command carries them.
    if (command == "--help" || command == "-h" || command == "help")
    {
        std::cout << usage;
        return exitOk;
    }

    // Empty and unknown commands get different first lines but the same usage text and exit code,
    // so a script can tell argument errors from failures of the command itself.
    std::cerr << (command.isEmpty() ? juce::String ("error: no command given") : "error: unknown command " + command) << "\n\n"
              << usage;
    return exitBadArguments;
}
