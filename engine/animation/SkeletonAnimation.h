#pragma once
// SkeletonAnimation: the state of a 2D skeletal figure, headless. Each numbered track either is
// empty or plays one named animation, looping or not; nothing is posed or timed.
//   auto skeleton = go->AddComponent<Engine::SkeletonAnimation>();
//   skeleton->state().ClearTrack(1);
//   skeleton->state().SetAnimation(1, "Idle", true);
//   skeleton->state().GetCurrent(1)->animationName == "Idle"
#include "engine/Component.h"

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

struct SkeletonTrackEntry {
    std::string animationName;
    bool loop = false;
};

class SkeletonAnimationState {
public:
    // Starts the animation on the track, replacing what played there. A negative track is ignored.
    void SetAnimation(int32_t trackIndex, std::string animationName, bool loop);
    void ClearTrack(int32_t trackIndex);
    void ClearTracks();
    // What the track plays, or nullptr when it is empty.
    const SkeletonTrackEntry* GetCurrent(int32_t trackIndex) const;

private:
    std::map<int32_t, SkeletonTrackEntry> tracks_;
};

class SkeletonAnimation : public Cloneable<SkeletonAnimation, Behaviour> {
public:
    ZANDREL_OBJECT(SkeletonAnimation)
    SkeletonAnimationState& state() { return state_; }
    const SkeletonAnimationState& state() const { return state_; }

private:
    SkeletonAnimationState state_;
};

} // namespace Engine
