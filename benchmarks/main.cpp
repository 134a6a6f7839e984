#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{
    /** The console report, followed by every case as a multiple of its floor in the same run: the
    engine's cases per stereo frame against the forty biquads alone, the graph's per paint
    against its backdrop.
*/
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            // With repetitions the median stands for the case, otherwise its single run.
            for (const auto& run : runs)
            {
                const auto isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";

                if (run.run_type != Run::RT_Iteration && ! isMedian)
                    continue;

                for (auto& group : groups)
                    if (const auto counter = run.counters.find (group.counter); counter != run.counters.end())
                        group.values[run.run_name.function_name] = counter->second.value * group.scale;
            }
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();

            for (const auto& group : groups)
            {
                const auto floor = group.values.find (group.floor);

                if (floor == group.values.end())
                    continue;

                std::cout << "\n"
                          << group.unit << ", and as a multiple of " << group.floor << ":\n";

                for (const auto& [name, value] : group.values)
                    std::cout << "  " << name << ": " << value << ", " << value / floor->second << " x\n";
            }
        }

    private:
        struct Group
        {
            std::string counter, floor, unit;
            double scale;
            std::map<std::string, double> values;
        };

        std::vector<Group> groups { { "per_frame", "BiquadFloor", "ns per stereo frame", 1.0e9, {} },
                                    { "per_paint", "GraphBackdrop", "ms per graph paint", 1.0e3, {} } };
    };
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
