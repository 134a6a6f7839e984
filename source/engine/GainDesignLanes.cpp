/*
 * Designs the normalised biquad coefficients of queued bands in batches. `add` sends
 * analog-matched bells to the `MatchedBellLanes` queue and stores every other band's terms in one
 * lane of the per-field arrays, with a pointer to where its result goes. `run` designs and writes
 * out the matched bells first, then fills out the classic lanes to a multiple of four and designs
 * them a group at a time in `runGroup`. It then empties both queues, so every destination must
 * stay valid from `add` until `run`.
 */
#include "GainDesignLanes.h"

#include "FilterDesign.h"

using lanes::Float4;

void GainDesignLanes::add (const BandDesignCache::GainTerms& terms, float gainDb, BiquadLanes::Coefficients& destination) noexcept
{
    // Matched bells return here, so `count` counts only classic bands and they never take a
    // classic lane.
    if (terms.design == ResponseDesign::analogMatched)
        return addMatchedBell (terms.matchedBell, gainDb, destination);

    jassert (count < kCapacity);
    const auto lane = (size_t) count++;

    // The power stays the maths library's own: the lanes hold no approximation of it.
    gainFactor[lane] = dbToGain (gainDb);
    sinOmega[lane] = terms.sinOmega;
    cosOmega[lane] = terms.cosOmega;
    peakAlpha[lane] = terms.peakAlpha;
    peakC2[lane] = terms.peakC2;
    designQ[lane] = terms.designQ;
    // Each flag is all ones or all zeros so that `runGroup` can load it directly as a lane mask.
    isBell[lane] = terms.type == BandType::Bell ? 0xffffffffu : 0u;
    isLowShelf[lane] = terms.type == BandType::LowShelf ? 0xffffffffu : 0u;
    destinations[lane] = &destination;
}

void GainDesignLanes::addMatchedBell (const MatchedBellTerms& terms, float gainDb, BiquadLanes::Coefficients& destination) noexcept
{
    jassert (matchedCount < kCapacity);
    matchedBells.set (matchedCount, terms, gainDb);
    matchedDestinations[(size_t) matchedCount++] = &destination;
}

void GainDesignLanes::run() noexcept
{
    // Matched bells are finished and copied out before the classic groups; their queue has its own
    // count and destinations.
    matchedBells.design (matchedCount);

    for (int index = 0; index < matchedCount; ++index)
        *matchedDestinations[(size_t) index] = matchedBells.get (index);

    matchedCount = 0;

    // Only the last group can be partial: for every earlier one `first + 4 <= count` and the
    // padding loop does nothing. With six bands, lanes 6 and 7 are padded before the second group.
    for (int first = 0; first < count; first += 4)
    {
        // Unused lanes of the last group get a harmless flat bell.
        for (auto lane = (size_t) count; lane < (size_t) first + 4; ++lane)
        {
            // With a gain factor of 1 and an alpha of 0, A is 1 and the padding lane works out to
            // b = a = (1, 0, 1). Its values stay finite and are never copied out.
            gainFactor[lane] = 1.0f;
            peakAlpha[lane] = sinOmega[lane] = cosOmega[lane] = peakC2[lane] = 0.0f;
            designQ[lane] = 1.0f;
            isBell[lane] = 0xffffffffu;
            isLowShelf[lane] = 0u;
        }

        runGroup (first);
    }

    count = 0;
}

/*  The plain form is BandDesignCache::makeFromGainTerms followed by normaliseCoefficients. */
void GainDesignLanes::runGroup (int first) noexcept
{
    const auto load = [first] (const auto& values) { return Float4::fromRawArray (values.data() + first); };
    const auto one = Float4::expand (1.0f);
    const auto zero = Float4::expand (0.0f);

    const auto A = Float4::max (lanes::squareRoot (load (gainFactor)), zero);
    const auto bell = lanes::Mask4::fromRawArray (isBell.data() + first);
    const auto peakC2s = load (peakC2);

    const auto alphaTimesA = load (peakAlpha) * A;
    const auto alphaOverA = lanes::divide (load (peakAlpha), A);
    // Every lane gets the bell's values first; they stand unchanged when the whole group is bells.
    Float4 b0 = one + alphaTimesA, b1 = peakC2s, b2 = one - alphaTimesA;
    Float4 a0 = one + alphaOverA, a1 = peakC2s, a2 = one - alphaOverA;

    const auto* bellFlags = isBell.data() + first;

    // Padding lanes are flagged as bells, so a short group of bells also skips the shelf formulas.
    if ((bellFlags[0] & bellFlags[1] & bellFlags[2] & bellFlags[3]) == 0)
    {
        const auto lowShelf = lanes::Mask4::fromRawArray (isLowShelf.data() + first);
        const auto coso = load (cosOmega);
        const auto aminus1 = A - 1.0f;
        const auto aplus1 = A + 1.0f;
        const auto beta = lanes::divide (load (sinOmega) * lanes::squareRoot (A), load (designQ));
        const auto aminus1TimesCoso = aminus1 * coso;

        const auto lowB0 = A * (aplus1 - aminus1TimesCoso + beta);
        const auto lowB1 = A * 2.0f * (aminus1 - aplus1 * coso);
        const auto lowB2 = A * (aplus1 - aminus1TimesCoso - beta);
        const auto lowA0 = aplus1 + aminus1TimesCoso + beta;
        const auto lowA1 = Float4::expand (-2.0f) * (aminus1 + aplus1 * coso);
        const auto lowA2 = aplus1 + aminus1TimesCoso - beta;

        const auto highB0 = A * (aplus1 + aminus1TimesCoso + beta);
        const auto highB1 = A * -2.0f * (aminus1 + aplus1 * coso);
        const auto highB2 = A * (aplus1 + aminus1TimesCoso - beta);
        const auto highA0 = aplus1 - aminus1TimesCoso + beta;
        const auto highA1 = Float4::expand (2.0f) * (aminus1 - aplus1 * coso);
        const auto highA2 = aplus1 - aminus1TimesCoso - beta;

        // Bell lanes keep the bell values. Any other lane takes the low-shelf values where its
        // low-shelf flag is set, and the high-shelf values otherwise.
        const auto pick = [&] (Float4 bellValue, Float4 lowValue, Float4 highValue) { return lanes::select (bell, bellValue, lanes::select (lowShelf, lowValue, highValue)); };

        b0 = pick (b0, lowB0, highB0);
        b1 = pick (b1, lowB1, highB1);
        b2 = pick (b2, lowB2, highB2);
        a0 = pick (a0, lowA0, highA0);
        a1 = pick (a1, lowA1, highA1);
        a2 = pick (a2, lowA2, highA2);
    }

    // Where a0 is zero the reciprocal is set to 0, so that lane's coefficients come out as zeros
    // instead of infinities.
    const auto a0Inv = lanes::select (Float4::notEqual (a0, zero), lanes::divide (one, a0), zero);

    alignas (16) float normalised[5][4];
    (b0 * a0Inv).copyToRawArray (normalised[0]);
    (b1 * a0Inv).copyToRawArray (normalised[1]);
    (b2 * a0Inv).copyToRawArray (normalised[2]);
    (a1 * a0Inv).copyToRawArray (normalised[3]);
    (a2 * a0Inv).copyToRawArray (normalised[4]);

    // Only queued lanes are copied out; results for padding lanes are dropped.
    for (int lane = 0; lane < 4 && first + lane < count; ++lane)
    {
        auto& destination = *destinations[(size_t) (first + lane)];

        for (size_t index = 0; index < destination.size(); ++index)
            destination[index] = normalised[index][lane];
    }
}
