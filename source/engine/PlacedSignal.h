#pragma once

#include "FloatLanes.h"
#include "StereoPlacement.h"

/** A band's placement on one frame { left, right, left, right }: the signal the band works on, in
    every lane, and the frame put back together from that signal once the band has changed it.

    Mid and Side are (L + R) / 2 and (L - R) / 2; the frame comes back as L = M + S, R = M - S. A
    Left or Right band hands the other channel back as it came, to the bit.
*/
namespace PlacedSignal
{
    using Float4 = lanes::Float4;

    /** { m, m, m, m } and { s, -s, s, -s } of a frame. */
    inline Float4 midOf (Float4 frame) noexcept { return (frame + lanes::swapNeighbours (frame)) * 0.5f; }
    inline Float4 signedSideOf (Float4 frame) noexcept { return (frame - lanes::swapNeighbours (frame)) * 0.5f; }

    /** The placement's signal in all four lanes; a Stereo frame as it is. */
    template <BandPlacement placement>
    Float4 signalOf (Float4 frame) noexcept
    {
        if constexpr (placement == BandPlacement::Left)
            return lanes::broadcastFirst (frame);
        else if constexpr (placement == BandPlacement::Right)
            return lanes::broadcastSecond (frame);
        else if constexpr (placement == BandPlacement::Mid)
            return midOf (frame);
        else if constexpr (placement == BandPlacement::Side)
            return lanes::broadcastFirst (signedSideOf (frame));
        else
            return frame;
    }

    /** The frame with its placement's signal replaced by `changed` (the changed signal in lane 0, or
        for Right in lane 1; a Stereo band's whole output). */
    template <BandPlacement placement>
    Float4 withSignal (Float4 frame, Float4 changed) noexcept
    {
        if constexpr (placement == BandPlacement::Left)
            return lanes::evenFromFirstOddFromSecond (changed, frame);
        else if constexpr (placement == BandPlacement::Right)
            return lanes::evenFromFirstOddFromSecond (frame, changed);
        else if constexpr (placement == BandPlacement::Mid)
            return lanes::broadcastFirst (changed) + signedSideOf (frame);
        else if constexpr (placement == BandPlacement::Side)
        {
            alignas (16) static constexpr float signs[4] = { 1.0f, -1.0f, 1.0f, -1.0f };
            return midOf (frame) + lanes::broadcastFirst (changed) * Float4::fromRawArray (signs);
        }
        else
            return changed;
    }

    /** `signalOf` for a placement known only at run time. */
    inline Float4 signalOf (BandPlacement placement, Float4 frame) noexcept
    {
        switch (placement)
        {
            case BandPlacement::Left:
                return signalOf<BandPlacement::Left> (frame);
            case BandPlacement::Right:
                return signalOf<BandPlacement::Right> (frame);
            case BandPlacement::Mid:
                return signalOf<BandPlacement::Mid> (frame);
            case BandPlacement::Side:
                return signalOf<BandPlacement::Side> (frame);
            case BandPlacement::Stereo:
            default:
                return frame;
        }
    }
} // namespace PlacedSignal
