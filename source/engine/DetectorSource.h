#pragma once

#include <array>

/** What a band's detector listens to: the band's own track (the signal reaching the band, as
    always) or the side-chain input, another track the host routes in. Only a dynamic band moves
    by what its detector hears; the choice is kept for a static band all the same.
*/
enum class DetectorSource : int
{
    thisTrack = 0,
    sidechain = 1
};

constexpr int kNumDetectorSources = 2;

/** The editor's and the host's texts, indexed by DetectorSource. */
inline constexpr std::array<const char*, kNumDetectorSources> kDetectorSourceNames { "This track", "Sidechain" };

/** Any number but 1 reads as This track. */
constexpr DetectorSource detectorSourceFromInt (int source) noexcept
{
    return source == 1 ? DetectorSource::sidechain : DetectorSource::thisTrack;
}
