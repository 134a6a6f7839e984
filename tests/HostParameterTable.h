#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The host parameters as released (fixtures/host-parameters.tsv), in the order a host lists
    them: the ID a project stores, the VST3 parameter ID the framework derives from it, and the
    name. A host finds automation and saved values by these IDs, so none may ever change; a new
    parameter is a new line. Lines whose ID is "-" are the framework's own parameters.
*/
namespace HostParameterTable
{
    struct Row
    {
        juce::String id;
        juce::int64 vst3Id = -1;
        juce::String name;
    };

    inline juce::File file() { return juce::File (TALEQ_FIXTURES_DIR).getChildFile ("host-parameters.tsv"); }

    inline std::vector<Row> read()
    {
        juce::StringArray lines;
        lines.addLines (file().loadFileAsString());
        std::vector<Row> rows;

        for (const auto& line : lines)
        {
            if (line.isEmpty() || line.startsWith ("#"))
                continue;

            const auto cells = juce::StringArray::fromTokens (line, "\t", "");
            rows.push_back ({ cells[0], cells[1].getLargeIntValue(), cells[2] });
        }

        return rows;
    }

    /** Rows in the file's form, to show what a build offers next to what was released. */
    inline juce::String format (const std::vector<Row>& rows)
    {
        juce::String text;

        for (const auto& row : rows)
            text << row.id << "\t" << juce::String (row.vst3Id) << "\t" << row.name << "\n";

        return text;
    }
} // namespace HostParameterTable
