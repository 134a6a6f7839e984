#pragma once

#include <array>

/** Which signal of a stereo pair a band works on. Mid and Side are (L + R) / 2 and (L - R) / 2,
    decoded back after the band; a Left or Right band leaves the other channel as it came. With
    one input channel every band works on it, whatever its placement.
*/
enum class BandPlacement : int
{
    Stereo = 0,
    Left = 1,
    Right = 2,
    Mid = 3,
    Side = 4
};

constexpr int kNumBandPlacements = 5;

inline constexpr std::array<BandPlacement, kNumBandPlacements> kBandPlacements { BandPlacement::Stereo, BandPlacement::Left, BandPlacement::Right,
                                                                                 BandPlacement::Mid, BandPlacement::Side };

/** The editor's and the host's texts, indexed by BandPlacement. */
inline constexpr std::array<const char*, kNumBandPlacements> kBandPlacementNames { "Stereo", "Left", "Right", "Mid", "Side" };

/** The letter on a band's node: "L", "R", "M", "S"; empty for Stereo. */
inline constexpr std::array<const char*, kNumBandPlacements> kBandPlacementLetters { "", "L", "R", "M", "S" };

/** A placement needs a stereo pair in and out: with one channel either way every band works as
    Stereo, and the band keeps its placement for when the pair comes back. */
constexpr bool placementApplies (int numInputChannels, int numOutputChannels) noexcept
{
    return numInputChannels > 1 && numOutputChannels > 1;
}

/** Any number but 1 to 4 reads as Stereo. */
constexpr BandPlacement bandPlacementFromInt (int placement) noexcept
{
    return placement >= 1 && placement < kNumBandPlacements ? static_cast<BandPlacement> (placement) : BandPlacement::Stereo;
}
