/*
 * Each declaration stores a reader in a map keyed by the exact option name, and a later
 * declaration of the same name replaces the earlier one. `read` then walks the arguments once, in
 * order, and dispatches each one. The first error stops reading, and the final `check` runs only
 * after every argument was read without one.
 */
#include "CommandOptions.h"

void CommandOptions::value (const juce::String& name, Reader read)
{
    valueOptions[name] = std::move (read);
}

void CommandOptions::file (const juce::String& name, juce::File& target)
{
    // Captures `target` by reference, so it must outlive `read`.
    value (name, [&target] (const juce::String& path) -> CommandError {
        target = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        return {};
    });
}

void CommandOptions::number (const juce::String& name, int& target)
{
    value (name, [&target] (const juce::String& text) -> CommandError {
        // Text that is not a number becomes 0 here; only `check` can refuse it.
        target = text.getIntValue();
        return {};
    });
}

void CommandOptions::flag (const juce::String& name, std::function<void()> set)
{
    flags[name] = std::move (set);
}

void CommandOptions::positional (Reader read)
{
    readPositional = std::move (read);
}

void CommandOptions::check (std::function<CommandError()> checkAll)
{
    checkAfterwards = std::move (checkAll);
}

CommandError CommandOptions::read (const juce::StringArray& args) const
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        CommandError error;

        if (auto option = valueOptions.find (arg); option != valueOptions.end())
        {
            if (i + 1 >= args.size())
                return missingValueIsUnknown ? unknownText + arg : arg + " needs a value";

            // The next argument is taken as the value even if it starts with "--", and the loop
            // skips past it.
            error = option->second (args[++i]);
        }
        else if (auto found = flags.find (arg); found != flags.end())
        {
            found->second();
        }
        else if (readPositional != nullptr && ! arg.startsWith ("--"))
        {
            error = readPositional (arg);
        }
        else
        {
            error = unknownText + arg;
        }

        if (error.isError())
            return error;
    }

    return checkAfterwards != nullptr ? checkAfterwards() : CommandError();
}
