#pragma once

#include "GraphScene.h"
#include "engine/PassSlopeDesign.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** The summed response of the active bands across the plot: the static curve, the curve with the
    Dynamic bands' live gain, and the area between them.
*/
struct ResponsePaths
{
    juce::Path staticCurve, dynamicCurve, dynamicArea;
    bool hasCurves = false;
    bool dynamicVisible = false;

    /** With any active band off Stereo, one static curve per placement in use instead of the one
        static curve: the Stereo bands alone, and for Left, Right, Mid and Side those bands with
        the Stereo ones, which act on every signal. */
    bool perPlacement = false;
    std::array<bool, kNumBandPlacements> placementInUse {};
    std::array<juce::Path, kNumBandPlacements> placementCurves;
};

/** Keeps each band's magnitude at every pixel column between paints, keyed by the band's
    coefficients, so only a band whose design moved (typically a Dynamic band's live gain) is
    evaluated again. The columns' frequencies are kept for the plot width and sample rate.
*/
class ResponseCurveCache
{
public:
    ResponseCurveCache();

    /** |H| of the design at every column, from the cached column if the coefficients are the same. */
    const std::vector<double>& magnitudes (int slot, bool dynamic, const CoefficientArray& design);

    /** The same for a band's whole cascade: the product of its sections. */
    const std::vector<double>& magnitudes (int slot, bool dynamic, const PassCascade& cascade);

    /** Makes the column frequencies fit the plot; forgets every band's column if they changed. */
    void prepare (double sampleRate, float plotWidth);

    int getNumColumns() const noexcept { return (int) cosOmega.size(); }

    /** How many band columns were evaluated since construction; lets tests see the cache work. */
    int getNumEvaluations() const noexcept { return numEvaluations; }

private:
    struct Column
    {
        bool valid = false;
        PassCascade design {};
        std::vector<double> values;
    };

    void evaluate (const PassCascade& design, std::vector<double>& destination);

    double preparedSampleRate = 0.0;
    float preparedPlotWidth = -1.0f;
    std::vector<double> cosOmega, cos2Omega;
    std::vector<Column> columns;
    int numEvaluations = 0;
};

/** The frequency drawn at column k of a plot `plotWidth` wide: 20 Hz x 1000 ^ (k / width). */
double columnFrequency (int column, float plotWidth) noexcept;

/** The curves over the plot area, one point per pixel column, with the same coefficient design as
    the audio path at the scene's sample rate.
*/
ResponsePaths buildResponsePaths (const GraphScene& scene, juce::Rectangle<float> plotArea, ResponseCurveCache& cache);
