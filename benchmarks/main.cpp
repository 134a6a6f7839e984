#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace
{
/** The console report, followed by every case as a multiple of the biquad floor of the same run. */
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

            if (run.run_type == Run::RT_Iteration || isMedian)
                perFrame[run.run_name.function_name] = run.counters.at ("per_frame").value * 1.0e9;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto floor = perFrame.find ("BiquadFloor");

        if (floor == perFrame.end())
            return;

        std::cout << "\nns per stereo frame, and as a multiple of the biquad floor:\n";

        for (const auto& [name, value] : perFrame)
            std::cout << "  " << name << ": " << value << " ns, " << value / floor->second << " x\n";
    }

private:
    std::map<std::string, double> perFrame;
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
