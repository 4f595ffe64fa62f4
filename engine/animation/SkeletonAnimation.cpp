/*
 * Keeps a map from track number to the entry playing there, so setting a track overwrites its
 * entry and clearing erases it.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/reflection/Type.h"

namespace Engine {

void SkeletonAnimationState::SetAnimation(int32_t trackIndex, std::string animationName, bool loop)
{
    if (trackIndex < 0) return;
    tracks_[trackIndex] = SkeletonTrackEntry{std::move(animationName), loop};
}

void SkeletonAnimationState::ClearTrack(int32_t trackIndex)
{
    tracks_.erase(trackIndex);
}

void SkeletonAnimationState::ClearTracks()
{
    tracks_.clear();
}

const SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int32_t trackIndex) const
{
    auto it = tracks_.find(trackIndex);
    // The pointer leads into the map: replacing the track changes what it shows, clearing leaves
    // it dangling.
    return it == tracks_.end() ? nullptr : &it->second;
}

ZANDREL_REFLECT(SkeletonAnimation, Behaviour) {}

} // namespace Engine
