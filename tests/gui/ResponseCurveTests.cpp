/*
 * Checks the response curves drawn over the graph against the engine's own filter design. Curves
 * builds paths once through buildResponsePaths with its own cache and extracts one point per pixel
 * column from the static and dynamic paths. Each point is compared with expectedY applied to the
 * product of the active bands' coefficient magnitudes. Other tests cover the flat empty curve,
 * clamping to the plot's edges, the threshold for showing the dynamic curve, the fallback for a
 * sample rate of zero, a band near Nyquist measured through the engine, the cache's evaluation
 * counts, a steep pass-band cascade, and the per-placement curves.
 */
#include "GraphTestSupport.h"
#include "TestUtilities.h"
#include "engine/EngineHarness.h"
#include "engine/FilterDesign.h"
#include "engine/PassSlopeDesign.h"
#include "gui/GraphDrawing.h"
#include "gui/ResponsePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace GraphTestSupport;

namespace
{
    // Keeps only the start and line-to points, which are the sampled columns; curve and close
    // elements are skipped, so the list lines up with column indices.
    std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
    {
        std::vector<juce::Point<float>> points;

        for (juce::Path::Iterator i (path); i.next();)
            if (i.elementType == juce::Path::Iterator::startNewSubPath || i.elementType == juce::Path::Iterator::lineTo)
                points.push_back ({ i.x1, i.y1 });

        return points;
    }

    /** The drawn height of a gain, as the curve's rule has it: clamped to the plot's +-18 dB. */
    float expectedY (double magnitude, juce::Rectangle<float> plot)
    {
        // For example a magnitude of 2 is about +6.02 dB, so y sits about a third of the way down
        // (11.98 / 36). A magnitude of 0 reads as -24 dB and is then clamped to -18, the plot's
        // bottom.
        const auto db = juce::jlimit (-18.0, 18.0, juce::Decibels::gainToDecibels (magnitude, -24.0));
        return plot.getY() + plot.getHeight() * (float) ((18.0 - db) / 36.0);
    }

    double curveDbAt (float y, juce::Rectangle<float> plot)
    {
        // The inverse of expectedY inside the clamp: the top edge reads +18 dB, the centre 0 dB
        // and the bottom -18 dB.
        return 18.0 - 36.0 * (y - plot.getY()) / plot.getHeight();
    }

    double productOfMagnitudes (const GraphScene& scene, double frequency, bool dynamic)
    {
        // Any rate of 1 or below is replaced by 44100 Hz, the same fallback the zero-rate test
        // below expects of the drawing code.
        const auto rate = scene.sampleRate > 1.0 ? scene.sampleRate : 44100.0;
        auto product = 1.0;

        for (const auto& band : scene.bands)
        {
            if (! band.settings.active)
                continue;

            const auto& s = band.settings;
            // The dynamic curve uses each band's gain as moved by its dynamics; the static curve
            // uses the gain in the settings.
            const auto gain = dynamic ? dynamicCurveGainDb (band) : s.gain;
            product *= makeBandCoefficients (rate, s.type, s.frequency, s.q, gain, scene.responseDesign)->getMagnitudeForFrequency (frequency, rate);
        }

        return product;
    }

    struct Curves
    {
        // The members are initialised in declaration order, so cache has to be declared before
        // paths: buildResponsePaths fills it while paths is being built. The plot is taken from
        // the same mapping the graph draws with.
        explicit Curves (const GraphScene& s)
            : scene (s), plot (GraphDrawing::mappingFor (s).getPlotArea()), paths (buildResponsePaths (s, plot, cache)), staticPoints (pointsOf (paths.staticCurve)), dynamicPoints (pointsOf (paths.dynamicCurve))
        {
        }

        GraphScene scene;
        juce::Rectangle<float> plot;
        ResponseCurveCache cache;
        ResponsePaths paths;
        std::vector<juce::Point<float>> staticPoints, dynamicPoints;
    };
} // namespace

/** The curves drawn over the plot: the same design the audio path uses, one point per column. */
TEST (ResponseCurves, TheDrawnCurvesAreTheProductOfTheBandsCoefficientMagnitudes)
{
    // Collects the y of the last column for each design, so the two can be compared at 20 kHz
    // after the loop.
    std::vector<float> topColumn;

    for (auto design : { ResponseDesign::classic, ResponseDesign::analogMatched })
    {
        auto scene = makeScene();
        scene.sampleRate = 48000.0;
        scene.responseDesign = design;
        addTenBands (scene, true);
        const Curves curves (scene);

        ASSERT_TRUE (curves.paths.hasCurves);
        // One point for each column from 0 to the plot width inclusive, so both end columns are
        // sampled.
        ASSERT_EQ (curves.staticPoints.size(), (size_t) curves.plot.getWidth() + 1);
        ASSERT_EQ (curves.dynamicPoints.size(), curves.staticPoints.size());

        // Spread-out columns, including the last one, which is the plot width itself.
        for (const auto column : { 0, 97, 250, 431, 602, 777, 900, (int) curves.plot.getWidth() })
        {
            const auto frequency = columnFrequency (column, curves.plot.getWidth());
            const auto& s = curves.staticPoints[(size_t) column];
            const auto& d = curves.dynamicPoints[(size_t) column];

            // Columns are whole pixels from the plot's left edge, so column c lies at x = plot
            // left + c.
            EXPECT_FLOAT_EQ (s.x, curves.plot.getX() + (float) column);
            EXPECT_NEAR (s.y, expectedY (productOfMagnitudes (scene, frequency, false), curves.plot), 1.0e-3) << "column " << column;
            EXPECT_NEAR (d.y, expectedY (productOfMagnitudes (scene, frequency, true), curves.plot), 1.0e-3) << "column " << column;
        }

        topColumn.push_back (curves.staticPoints.back().y);
    }

    EXPECT_GT (std::abs (topColumn[0] - topColumn[1]), 0.5f) << "at 20 kHz the two designs draw apart";
}

TEST (ResponseCurves, WithNoBandTheCurveIsAFlatLineAtZeroDecibels)
{
    const Curves curves (makeScene());

    ASSERT_TRUE (curves.paths.hasCurves);
    EXPECT_FALSE (curves.paths.dynamicVisible);

    // 0 dB maps to (18 - 0) / 36 = half the plot's height, which is its centre line.
    for (const auto& point : curves.staticPoints)
        ASSERT_FLOAT_EQ (point.y, curves.plot.getCentreY());
}

TEST (ResponseCurves, CurvesAreClampedToTheEdgesOfThePlot)
{
    auto scene = makeScene();
    scene.setBand (0, makeReadout (BandType::HighPass, 400.0f, 0.0f, 0.71f));
    scene.setBand (1, makeReadout (BandType::Bell, 6000.0f, 18.0f, 0.5f));
    scene.setBand (2, makeReadout (BandType::HighShelf, 5000.0f, 18.0f, 0.7f));
    const Curves curves (scene);

    // Starting from the opposite edges means any point moves these bounds; the clamp means they
    // can reach the edges but never pass them.
    auto highest = curves.plot.getBottom(), lowest = curves.plot.getY();

    for (const auto& point : curves.staticPoints)
    {
        highest = juce::jmin (highest, point.y);
        lowest = juce::jmax (lowest, point.y);
    }

    EXPECT_FLOAT_EQ (highest, curves.plot.getY()) << "+36 dB of boost runs along the top edge";
    EXPECT_FLOAT_EQ (lowest, curves.plot.getBottom()) << "the high-pass's deep cut runs along the bottom edge";
    // The first column is 20 Hz, far below the 400 Hz high-pass, so it is pinned to the floor.
    EXPECT_FLOAT_EQ (curves.staticPoints.front().y, curves.plot.getBottom());
}

TEST (ResponseCurves, TheDynamicCurveAndAreaShowOnlyWhileADynamicBandHasMoved)
{
    const struct
    {
        BandMode mode;
        float offset;
        bool visible;
    } cases[] = {
        { BandMode::Dynamic, 0.0f, false },
        { BandMode::Dynamic, 0.03f, false }, // 0.4 px of difference, under the 0.6 px that shows
        { BandMode::Dynamic, -4.0f, true },
        { BandMode::Static, -4.0f, false }, // a Static band's offset plays no part
    };

    for (const auto& c : cases)
    {
        auto scene = makeScene();
        scene.setBand (0, makeReadout (BandType::Bell, 1000.0f, 3.0f, 1.0f, c.mode, c.offset));
        const Curves curves (scene);

        EXPECT_EQ (curves.paths.dynamicVisible, c.visible) << "offset " << c.offset;
        EXPECT_EQ (curves.paths.dynamicArea.isEmpty(), ! c.visible) << "offset " << c.offset;
    }
}

TEST (ResponseCurves, ASampleRateOfZeroIsDrawnAsAt44100Hertz)
{
    auto scene = makeScene();
    scene.setBand (0, makeReadout (BandType::HighShelf, 15000.0f, 9.0f, 0.7f));
    scene.setBand (1, makeReadout (BandType::Notch, 12000.0f, 0.0f, 2.0f));

    scene.sampleRate = 44100.0;
    const Curves reference (scene);

    // 0, 1 and a negative rate all fall to the 44100 Hz fallback, so their points must equal the
    // reference exactly.
    for (const auto rate : { 0.0, 1.0, -48000.0 })
    {
        scene.sampleRate = rate;
        const Curves curves (scene);
        EXPECT_EQ (curves.staticPoints, reference.staticPoints) << "rate " << rate;
    }
}

TEST (ResponseCurves, ABandNearNyquistAt32KilohertzIsDrawnAsTheEngineProcessesIt)
{
    // 18 kHz is above half of 32 kHz: the engine designs the band at 0.49 x 32 kHz instead.
    constexpr double rate = 32000.0;
    const auto band = makeReadout (BandType::Bell, 18000.0f, 12.0f, 2.0f);

    auto scene = makeScene();
    scene.sampleRate = rate;
    scene.setBand (0, band);
    const Curves curves (scene);

    // The engine moves the 18 kHz design frequency below the 16 kHz Nyquist limit.
    ASSERT_LT (sanitiseDesignFrequency (rate, 18000.0f), 16000.0f);

    for (const auto& point : curves.staticPoints)
        ASSERT_TRUE (std::isfinite (point.y));

    EngineHarness harness (rate);
    harness.useBands ({ band.settings });

    for (const auto column : { 700, 930, 975 })
    {
        const auto frequency = columnFrequency (column, curves.plot.getWidth());
        // Only columns below Nyquist can be measured with a sine through the engine.
        ASSERT_LT (frequency, 0.5 * rate);

        const auto input = TestUtilities::makeSine (2, 16000, rate, frequency, 0.1f);
        const auto output = harness.processed (input);
        // The heard gain in dB is the difference between the output and input levels over the same
        // stretch of samples.
        const auto heard = TestUtilities::rmsDb (output, 0, 8000) - TestUtilities::rmsDb (input, 0, 8000);
        const auto drawn = curveDbAt (curves.staticPoints[(size_t) column].y, curves.plot);

        EXPECT_NEAR (drawn, heard, 0.1) << "column " << column << " at " << frequency << " Hz";
    }

    // Beyond Nyquist nothing is heard; the curve holds the value it has there.
    const auto last = curves.staticPoints.back().y;
    // Columns span 20 Hz to 20 kHz on a log scale of three decades, so 16 kHz lies at log(800) /
    // log(1000), about 0.968 of the width; ceil gives the first column at or past it.
    const auto nyquistColumn = (size_t) std::ceil (curves.plot.getWidth() * std::log (0.5 * rate / 20.0) / std::log (1000.0));
    EXPECT_FLOAT_EQ (curves.staticPoints[nyquistColumn].y, last);
}

TEST (ResponseCurves, TheCacheEvaluatesOnlyTheBandThatMovedAndDrawsWhatAFreshOneDraws)
{
    auto scene = makeScene();
    scene.sampleRate = 48000.0;
    addTenBands (scene, true);
    const auto plot = GraphDrawing::mappingFor (scene).getPlotArea();

    ResponseCurveCache cache;
    buildResponsePaths (scene, plot, cache);
    const auto afterFirst = cache.getNumEvaluations();
    // With ten active bands the first build evaluates every band's static column and the dynamic
    // columns of the four dynamic bands.
    EXPECT_EQ (afterFirst, 10 + 4) << "ten static columns and four dynamic ones";

    buildResponsePaths (scene, plot, cache);
    EXPECT_EQ (cache.getNumEvaluations(), afterFirst) << "nothing moved";

    // Only band 2's dynamic gain changes, so only its dynamic column is evaluated again.
    scene.bands[2].dynamicGainDb = -1.5f;
    const auto moved = buildResponsePaths (scene, plot, cache);
    EXPECT_EQ (cache.getNumEvaluations(), afterFirst + 1) << "only band 2's dynamic column";

    scene.bands[4].settings.frequency = 1100.0f;
    const auto edited = buildResponsePaths (scene, plot, cache);
    EXPECT_EQ (cache.getNumEvaluations(), afterFirst + 2) << "only band 4's column (a notch has one)";

    // A new cache built from the same edited scene must draw identical points, so reusing columns
    // changes nothing visible.
    ResponseCurveCache fresh;
    const auto reference = buildResponsePaths (scene, plot, fresh);
    EXPECT_EQ (pointsOf (edited.staticCurve), pointsOf (reference.staticCurve));
    EXPECT_EQ (pointsOf (edited.dynamicCurve), pointsOf (reference.dynamicCurve));

    // The coefficients depend on the rate, so all 10 static and 4 dynamic columns are evaluated
    // again.
    scene.sampleRate = 44100.0;
    buildResponsePaths (scene, plot, cache);
    EXPECT_EQ (cache.getNumEvaluations(), afterFirst + 2 + 14) << "a new sample rate redraws every band";
    juce::ignoreUnused (moved);
}

TEST (ResponseCurves, ASteepPassBandIsDrawnAsItsWholeCascade)
{
    auto scene = makeScene();
    scene.sampleRate = 48000.0;
    auto band = makeActiveBand (BandType::HighPass, 400.0f, 0.0f, 0.7071f);
    band.slope = PassSlope::db48;
    scene.setBand (0, { band });
    const Curves curves (scene);

    // The corner, two octaves into the pass band, and one octave below the corner (about -24 dB,
    // which a single section would put at -12 dB, inside the plot).
    const auto columnAt = [&] (double frequency) { return (size_t) std::lround (curves.plot.getWidth() * std::log (frequency / 20.0) / std::log (1000.0)); };
    // The cascade the engine builds for a 48 dB/oct high-pass, at 0 dB gain, whose magnitudes are
    // compared with the drawn curve.
    const auto cascade = makePassCascade (48000.0, band.type, band.frequency, band.q, 0.0f, band.slope);

    for (double frequency : { 200.0, 400.0, 1600.0 })
    {
        const auto column = columnAt (frequency);
        const auto drawnAt = columnFrequency ((int) column, curves.plot.getWidth());
        EXPECT_NEAR (curves.staticPoints[column].y, expectedY (getCascadeMagnitude (cascade, drawnAt, 48000.0), curves.plot), 1.0e-3) << frequency << " Hz";
    }

    // The one-octave point is clamped to -18 dB, the plot's floor, although the cascade is about
    // 24 dB down there.
    EXPECT_NEAR (curveDbAt (curves.staticPoints[columnAt (200.0)].y, curves.plot), -18.0, 1.0e-3) << "24 dB down at one octave is past the plot's floor";
}

TEST (ResponseCurves, BandsOnSeveralPlacementsGetOneCurveEachWithTheStereoBandsInEvery)
{
    const auto placed = [] (float frequency, float gain, BandPlacement placement) {
        auto band = makeActiveBand (BandType::Bell, frequency, gain, 1.0f);
        band.placement = placement;
        return BandReadout { band };
    };

    auto scene = makeScene();
    scene.sampleRate = 48000.0;
    scene.setBand (0, placed (1000.0f, 6.0f, BandPlacement::Stereo));
    const Curves stereoOnly (scene);
    EXPECT_FALSE (stereoOnly.paths.perPlacement) << "Stereo bands alone draw the one curve they always did";

    scene.setBand (1, placed (1000.0f, 6.0f, BandPlacement::Mid));
    scene.setBand (2, placed (1000.0f, -6.0f, BandPlacement::Left));
    const Curves mixed (scene);
    ASSERT_TRUE (mixed.paths.perPlacement);

    const struct
    {
        BandPlacement placement;
        bool inUse;
        double dbAt1k;
    } cases[] = {
        { BandPlacement::Stereo, true, 6.0 },
        { BandPlacement::Left, true, 0.0 },
        { BandPlacement::Right, false, 0.0 },
        { BandPlacement::Mid, true, 12.0 },
        { BandPlacement::Side, false, 0.0 },
    };

    // 1 kHz is 50 times 20 Hz, so on the three-decade log axis it sits at log(50) / log(1000) of
    // the width.
    const auto column = (int) std::lround (mixed.plot.getWidth() * std::log (50.0) / std::log (1000.0)); // 1 kHz
    const auto frequency = columnFrequency (column, mixed.plot.getWidth());

    // The Stereo band is counted in every placement's curve. Mid reads 6 + 6 = 12 dB, Left reads 6
    // - 6 = 0 dB, and Right and Side, which have no bands of their own, draw nothing.
    for (const auto& c : cases)
    {
        const auto name = kBandPlacementNames[(size_t) c.placement];
        EXPECT_EQ (mixed.paths.placementInUse[(size_t) c.placement], c.inUse) << name;
        EXPECT_EQ (mixed.paths.placementCurves[(size_t) c.placement].isEmpty(), ! c.inUse) << name;

        if (c.inUse)
        {
            const auto points = pointsOf (mixed.paths.placementCurves[(size_t) c.placement]);
            EXPECT_NEAR (curveDbAt (points[(size_t) column].y, mixed.plot), c.dbAt1k, 0.05) << name << " at " << frequency << " Hz";
        }
    }
}
