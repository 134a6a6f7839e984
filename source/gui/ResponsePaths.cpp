/*
 * Computes the graph's response curves from the scene's bands. It builds the combined static
 * curve, a dynamic curve that uses each band's live gain, curves per placement when the scene asks
 * for them, and a shaded area between static and dynamic when they visibly differ.
 * ResponseCurveCache holds cos ω and cos 2ω for each pixel column at the current sample rate and
 * width. It also keeps each slot's last static and dynamic magnitudes, recomputing only when that
 * design changes. buildResponsePaths prepares the cache, multiplies the bands' magnitudes column
 * by column, then turns the products into paths.
 */
#include "ResponsePaths.h"

#include <cmath>

namespace
{
    constexpr float kCurveFloorDb = -24.0f;
    constexpr float kCurveSpanDb = 18.0f;
    // The dynamic curve and area are shown only when some column differs from the static curve by
    // more than 0.6 pixels.
    constexpr float kDynamicVisibleDistance = 0.6f;

    /** b0, b1, b2, a1, a2 divided by a0 in single precision, as the framework's filter holds them. */
    std::array<double, 5> normalise (const CoefficientArray& design) noexcept
    {
        const auto a0 = design[3];
        // With a zero a0 every coefficient becomes 0, so in evaluate the numerator is 0 and the
        // denominator is 1, giving that section a magnitude of 0 instead of a division by zero.
        const auto a0Inv = a0 != 0.0f ? 1.0f / a0 : 0.0f;
        return { (double) (design[0] * a0Inv), (double) (design[1] * a0Inv), (double) (design[2] * a0Inv),
                 (double) (design[4] * a0Inv), (double) (design[5] * a0Inv) };
    }

    float magnitudeToY (double magnitude, juce::Rectangle<float> plot) noexcept
    {
        // A magnitude of zero or less goes to the floor instead of taking the log of zero. For
        // example, 0.5 gives about -6 dB, placing y at (18 + 6) / 36, or two thirds of the way
        // down.
        const auto db = magnitude > 0.0 ? juce::jmax (kCurveFloorDb, (float) (20.0 * std::log10 (magnitude))) : kCurveFloorDb;
        const auto limited = juce::jlimit (-kCurveSpanDb, kCurveSpanDb, db);
        return plot.getY() + plot.getHeight() * (kCurveSpanDb - limited) / (2.0f * kCurveSpanDb);
    }
} // namespace

//==============================================================================
ResponseCurveCache::ResponseCurveCache()
    : columns ((size_t) (2 * kNumBandSlots)) {}

void ResponseCurveCache::prepare (double sampleRate, float plotWidth)
{
    // An unchanged rate and width keep the tables and every cached curve. Any change clears all
    // columns below, because their values belong to the old frequencies.
    if (sampleRate == preparedSampleRate && plotWidth == preparedPlotWidth)
        return;

    preparedSampleRate = sampleRate;
    preparedPlotWidth = plotWidth;

    // There is one column per whole pixel plus one, so a width of 300 gives 301 columns for x
    // offsets 0 to 300; a negative width gives none.
    const auto numColumns = plotWidth >= 0.0f ? (size_t) plotWidth + 1 : (size_t) 0;
    cosOmega.resize (numColumns);
    cos2Omega.resize (numColumns);

    // Past half the sample rate nothing is heard; the curve holds its value at Nyquist there.
    const auto nyquist = 0.5 * sampleRate;

    for (size_t k = 0; k < numColumns; ++k)
    {
        // The highest column is 20 kHz, so this clamp only acts below a 40 kHz rate. At 32 kHz,
        // for example, every column above 16 kHz evaluates at 16 kHz.
        const auto frequency = juce::jmin (columnFrequency ((int) k, plotWidth), nyquist);
        const auto omega = juce::MathConstants<double>::twoPi * frequency / sampleRate;
        cosOmega[k] = std::cos (omega);
        cos2Omega[k] = std::cos (2.0 * omega);
    }

    for (auto& column : columns)
        column.valid = false;
}

const std::vector<double>& ResponseCurveCache::magnitudes (int slot, bool dynamic, const CoefficientArray& design)
{
    PassCascade single;
    // The single biquad becomes the first section of a cascade, so both overloads share the same
    // cache columns.
    single.sections[0] = design;
    return magnitudes (slot, dynamic, single);
}

const std::vector<double>& ResponseCurveCache::magnitudes (int slot, bool dynamic, const PassCascade& design)
{
    // Each slot owns two columns: the even index for its static design and the odd one for its
    // dynamic design.
    auto& column = columns[(size_t) (2 * slot + (dynamic ? 1 : 0))];

    // The cached values are recomputed only when the section count or coefficients differ from the
    // design stored with them.
    if (! column.valid || column.design.numSections != design.numSections || column.design.sections != design.sections)
    {
        evaluate (design, column.values);
        column.design = design;
        column.valid = true;
    }

    return column.values;
}

void ResponseCurveCache::evaluate (const PassCascade& design, std::vector<double>& destination)
{
    ++numEvaluations;
    destination.assign (cosOmega.size(), 1.0);

    for (int section = 0; section < design.numSections; ++section)
    {
        // |H|^2 of a biquad on the unit circle needs only cos w and cos 2w of each column.
        const auto [b0, b1, b2, a1, a2] = normalise (design.sections[(size_t) section]);
        // Expanding |b0 + b1 e^-jω + b2 e^-2jω|² gives n0 + n1 cos ω + n2 cos 2ω; the denominator
        // is the same expansion with a0 = 1.
        const auto n0 = b0 * b0 + b1 * b1 + b2 * b2, n1 = 2.0 * (b0 * b1 + b1 * b2), n2 = 2.0 * b0 * b2;
        const auto d0 = 1.0 + a1 * a1 + a2 * a2, d1 = 2.0 * (a1 + a1 * a2), d2 = 2.0 * a2;

        for (size_t k = 0; k < cosOmega.size(); ++k)
        {
            const auto numerator = n0 + n1 * cosOmega[k] + n2 * cos2Omega[k];
            const auto denominator = d0 + d1 * cosOmega[k] + d2 * cos2Omega[k];
            // Section magnitudes multiply. Rounding that pushes the numerator below zero is
            // clipped before the square root, and a non-positive denominator gives 0.
            destination[k] *= denominator > 0.0 ? std::sqrt (juce::jmax (0.0, numerator) / denominator) : 0.0;
        }
    }
}

double columnFrequency (int column, float plotWidth) noexcept
{
    // Column frequency is 20·1000^t with t = column / width. For example, width 400 and column 200
    // give t = 0.5 and about 632 Hz, matching PlotMapping's 20 Hz to 20 kHz log scale.
    const auto t = plotWidth > 0.0f ? juce::jlimit (0.0, 1.0, (double) column / (double) plotWidth) : 0.0;
    return 20.0 * std::pow (1000.0, t);
}

//==============================================================================
ResponsePaths buildResponsePaths (const GraphScene& scene, juce::Rectangle<float> plotArea, ResponseCurveCache& cache)
{
    ResponsePaths result;
    // A sample rate of 1 or below falls back to 44100, so the tables are never built at a zero
    // rate.
    const auto sampleRate = scene.sampleRate > 1.0 ? scene.sampleRate : 44100.0;
    cache.prepare (sampleRate, plotArea.getWidth());

    const auto numColumns = cache.getNumColumns();

    // With no columns the default result is returned before addPolyline, which needs at least one
    // point for points.front().
    if (numColumns == 0)
        return result;

    std::vector<double> staticProduct ((size_t) numColumns, 1.0), dynamicProduct ((size_t) numColumns, 1.0);
    std::array<std::vector<double>, kNumBandPlacements> placementProducts;

    result.perPlacement = scene.drawsPlacementCurves();

    // Every active band marks its placement as in use, bypassed bands included, so a placement
    // curve is drawn even when all its bands are bypassed.
    for (int slot = 0; slot < kNumBandSlots; ++slot)
        if (scene.isActive (slot))
            result.placementInUse[(size_t) scene.bands[(size_t) slot].settings.placement] = true;

    if (result.perPlacement)
        for (auto& product : placementProducts)
            product.assign ((size_t) numColumns, 1.0);

    for (int slot = 0; slot < kNumBandSlots; ++slot)
    {
        // A bypassed band shapes nothing, as in the audio path.
        if (! scene.isActive (slot) || scene.bands[(size_t) slot].settings.bypassed)
            continue;

        const auto& band = scene.bands[(size_t) slot];
        const auto& s = band.settings;
        const auto staticDesign = makePassCascade (sampleRate, s.type, s.frequency, s.q, s.gain, s.slope, scene.responseDesign);
        const auto dynamicDesign = makePassCascade (sampleRate, s.type, s.frequency, s.q, dynamicCurveGainDb (band), s.slope, scene.responseDesign);

        const auto& staticColumn = cache.magnitudes (slot, false, staticDesign);
        // When the live gain yields the same coefficients, the static column is reused and the
        // slot's dynamic cache entry is left untouched.
        const auto& dynamicColumn = dynamicDesign.sections == staticDesign.sections ? staticColumn : cache.magnitudes (slot, true, dynamicDesign);

        for (size_t k = 0; k < (size_t) numColumns; ++k)
        {
            staticProduct[k] *= staticColumn[k];
            dynamicProduct[k] *= dynamicColumn[k];
        }

        if (result.perPlacement)
            for (auto placement : kBandPlacements)
                if (s.placement == BandPlacement::Stereo || s.placement == placement)
                    for (size_t k = 0; k < (size_t) numColumns; ++k)
                        placementProducts[(size_t) placement][k] *= staticColumn[k];
    }

    std::vector<juce::Point<float>> staticPoints ((size_t) numColumns), dynamicPoints ((size_t) numColumns);
    auto largestDifference = 0.0f;

    for (size_t k = 0; k < (size_t) numColumns; ++k)
    {
        // There is one point per pixel column, starting at the plot's left edge.
        const auto x = plotArea.getX() + (float) k;
        staticPoints[k] = { x, magnitudeToY (staticProduct[k], plotArea) };
        dynamicPoints[k] = { x, magnitudeToY (dynamicProduct[k], plotArea) };
        largestDifference = juce::jmax (largestDifference, std::abs (staticPoints[k].y - dynamicPoints[k].y));
    }

    const auto addPolyline = [] (juce::Path& path, const std::vector<juce::Point<float>>& points) {
        path.preallocateSpace (3 * (int) points.size() + 3);
        path.startNewSubPath (points.front());

        for (size_t k = 1; k < points.size(); ++k)
            path.lineTo (points[k]);
    };

    addPolyline (result.staticCurve, staticPoints);

    if (result.perPlacement)
        for (auto placement : kBandPlacements)
        {
            if (! result.placementInUse[(size_t) placement])
                continue;

            std::vector<juce::Point<float>> points ((size_t) numColumns);

            for (size_t k = 0; k < (size_t) numColumns; ++k)
                points[k] = { plotArea.getX() + (float) k, magnitudeToY (placementProducts[(size_t) placement][k], plotArea) };

            addPolyline (result.placementCurves[(size_t) placement], points);
        }

    addPolyline (result.dynamicCurve, dynamicPoints);
    result.hasCurves = true;
    result.dynamicVisible = largestDifference > kDynamicVisibleDistance;

    if (result.dynamicVisible)
    {
        // The area starts as a copy of the static curve, then runs back along the dynamic points
        // from right to left and closes, enclosing the region between the two curves.
        result.dynamicArea = result.staticCurve;
        result.dynamicArea.preallocateSpace (3 * numColumns + 3);

        for (auto k = (size_t) numColumns; k-- > 0;)
            result.dynamicArea.lineTo (dynamicPoints[k]);

        result.dynamicArea.closeSubPath();
    }

    return result;
}
