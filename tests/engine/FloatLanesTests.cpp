#include "engine/FloatLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
    /** Distance in units in the last place between a float and the exact value (a double). */
    double ulpsFrom (float value, double exact)
    {
        const auto rounded = (float) exact;
        const auto ulp = (double) std::nextafter (std::abs (rounded), std::numeric_limits<float>::infinity()) - (double) std::abs (rounded);
        return std::abs ((double) value - exact) / ulp;
    }

    float floatAfter (float x, int steps)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        bits = x >= 0.0f ? bits + (uint32_t) steps : bits - (uint32_t) steps;
        std::memcpy (&x, &bits, sizeof (bits));
        return x;
    }

    /** The largest error of a lane function over every few hundredth float between two bounds. */
    double largestUlpError (float from, float to, std::function<lanes::Float4 (lanes::Float4)> laneFunction, std::function<double (double)> exact)
    {
        double largest = 0.0;
        alignas (16) float inputs[4], outputs[4];
        int filled = 0;

        const auto check = [&] {
            laneFunction (lanes::Float4::fromRawArray (inputs)).copyToRawArray (outputs);

            for (int lane = 0; lane < filled; ++lane)
                largest = std::max (largest, ulpsFrom (outputs[lane], exact ((double) inputs[lane])));

            filled = 0;
        };

        for (auto x = from; x < to; x = floatAfter (x, 257))
        {
            inputs[filled++] = x;

            if (filled == 4)
                check();
        }

        if (filled > 0)
        {
            for (auto lane = filled; lane < 4; ++lane)
                inputs[lane] = inputs[0];

            check();
        }

        return largest;
    }
} // namespace

TEST (FloatLanes, TheLogarithmIsWithinOneUnitInTheLastPlace)
{
    // Envelopes from far below the detector floor to well above full scale.
    const auto error = largestUlpError (1.0e-6f, 1.0e3f, lanes::naturalLog, [] (double x) { return std::log (x); });
    EXPECT_LE (error, 1.0);
    std::cout << "  largest error of the lanes' logarithm: " << error << " units in the last place\n";
}

TEST (FloatLanes, TheExponentialMinusOneIsWithinTwoUnitsInTheLastPlace)
{
    // Small arguments matter most (the decay of a pole a few hertz above DC): they must keep
    // their relative precision, which e^x computed first and 1 taken away would lose.
    const auto exact = [] (double x) { return std::expm1 (x); };
    const auto below = largestUlpError (-87.0f, -1.0e-7f, lanes::exponentMinusOne, exact);
    const auto above = largestUlpError (1.0e-7f, 88.0f, lanes::exponentMinusOne, exact);
    EXPECT_LE (below, 2.0);
    EXPECT_LE (above, 2.0);
    std::cout << "  largest error of the lanes' e^x - 1: " << std::max (below, above) << " units in the last place\n";
}

TEST (FloatLanes, PairShufflesPutEachLaneWhereTheirNamesSay)
{
    alignas (16) const float a[4] = { 1.0f, 2.0f, 3.0f, 4.0f };
    alignas (16) const float b[4] = { 5.0f, 6.0f, 7.0f, 8.0f };
    const auto first = lanes::Float4::fromRawArray (a);
    const auto second = lanes::Float4::fromRawArray (b);

    const struct
    {
        const char* name;
        lanes::Float4 result;
        float expected[4];
    } cases[] = {
        { "lowerPairs", lanes::lowerPairs (first, second), { 1.0f, 2.0f, 5.0f, 6.0f } },
        { "swapPairs", lanes::swapPairs (first), { 3.0f, 4.0f, 1.0f, 2.0f } },
        { "duplicateFirstPair", lanes::duplicateFirstPair (first), { 1.0f, 2.0f, 1.0f, 2.0f } },
        { "broadcastFirst", lanes::broadcastFirst (first), { 1.0f, 1.0f, 1.0f, 1.0f } },
    };

    for (const auto& c : cases)
        for (size_t lane = 0; lane < 4; ++lane)
            EXPECT_EQ (c.result.get (lane), c.expected[lane]) << c.name << ", lane " << lane;
}
