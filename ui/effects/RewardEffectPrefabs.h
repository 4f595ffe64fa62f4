#pragma once
// RewardEffectPrefabs: the resource paths of the reward effects, prefab files under
// content/Resources:
//   FlyItemPath        a flying reward icon (an image with a UIFlyItem; the binder sets the icon);
//   ExplosionPath      the arrival explosion (a one-shot particle effect that recycles itself
//                      after a second of real time);
// and the sprite atlas of the reward icons (gold, diamond, energy, reputation, ticket, fragment,
// gift) that the icons and the rolling streams show.
#include <string>

class RewardEffectPrefabs {
public:
    static constexpr const char* FlyItemPath = "UI/Effects/FlyItem";
    static constexpr const char* ExplosionPath = "UI/Effects/FlyItemExplosion";
    static constexpr const char* IconAtlasPath = "UI/RewardIcons";
};
