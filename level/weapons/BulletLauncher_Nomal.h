#pragma once
// The plain and volley guns.
//   BulletLauncher_Nomal       one bullet from every valid pivot (double damage switches pivots).
//   BulletLauncher_NomalGroup  after the shot, releases each group of pivots once its generateTime
//                              (seconds of available time since the shot) has come; groups are
//                              sorted by time when the component is created. No double damage.
#include <deque>
#include <vector>

#include "level/weapons/BulletLauncher.h"

class BulletLauncher_Nomal : public Engine::Cloneable<BulletLauncher_Nomal, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_Nomal)
    void Fire() override;
};

class BulletLauncher_NomalGroup : public Engine::Cloneable<BulletLauncher_NomalGroup, BulletLauncher> {
public:
    ZANDREL_OBJECT(BulletLauncher_NomalGroup)

    struct GenerateGroupConfig {
        ZANDREL_TYPE(GenerateGroupConfig)
        float generateTime = 0.0f;
        std::vector<BulletShootPivotConfig> pivotGroup;
    };

    std::vector<GenerateGroupConfig> groupConfig;
    float groupGenerateTimer = 0.0f;
    bool startGenerate = false;
    std::deque<const GenerateGroupConfig*> pendingGroup;

    BulletLauncher_NomalGroup() = default;
    BulletLauncher_NomalGroup(const BulletLauncher_NomalGroup& other);

    void Fire() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void UpdateLauncher() override;
};
