#pragma once

#include "CommandError.h"

#include <functional>
#include <map>

/** A command's options, declared once and then read from its arguments. An option declared with a
    value takes the argument after it ("--seconds needs a value" when there is none); an argument
    that is no option goes to the positional reader; anything else is an error.
*/
class CommandOptions
{
public:
    using Reader = std::function<CommandError (const juce::String& value)>;

    /** An option followed by its value, e.g. `--sizes 50,100`. */
    void value (const juce::String& name, Reader read);

    /** An option whose value is a path; a relative one starts at the working directory. */
    void file (const juce::String& name, juce::File& target);

    /** An option whose value is a whole number, checked (if at all) by `check`. */
    void number (const juce::String& name, int& target);

    /** An option that stands alone, e.g. `--dynamic`. */
    void flag (const juce::String& name, std::function<void()> set);

    /** The arguments that do not start with "--", one at a time. */
    void positional (Reader read);

    /** What is checked once every argument is read: missing arguments, numbers out of range. */
    void check (std::function<CommandError()> checkAll);

    /** Reads the arguments in order; the first error, or none. */
    CommandError read (const juce::StringArray& args) const;

    /** How an argument the command does not know is named in its error. */
    juce::String unknownText = "unknown argument ";

    /** Whether an option given without its value is reported as an unknown argument, as `check`
        and `save-preset` have always reported it, rather than as needing a value. */
    bool missingValueIsUnknown = false;

private:
    std::map<juce::String, Reader> valueOptions;
    std::map<juce::String, std::function<void()>> flags;
    Reader readPositional;
    std::function<CommandError()> checkAfterwards;
};
