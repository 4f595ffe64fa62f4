#pragma once
// UIItemFlyManager: the counters (targets) that reward icons fly to, one configuration per kind of
// reward, and the list of the flying objects alive. A scene singleton: it stores itself when
// created and clears the stored instance when disabled.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/reflection/Enum.h"
#include "engine/render/ParticleSystem.h"

class UIItemFlyManager : public Engine::Cloneable<UIItemFlyManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIItemFlyManager)
    ZANDREL_NESTED_ENUM(TargetType, int32_t,
                        (None, 0)(Gold, 1)(Diamond, 2)(Energy, 3)(Reputation, 4)(Ticket, 5)(Fragment, 6)(Gift, 7))

    struct RewardTargetConfig {
        ZANDREL_TYPE(RewardTargetConfig)
        TargetType type = TargetType::None;
        Engine::Ref<Engine::Transform> targetTransform;
        Engine::Ref<Engine::ParticleSystem> finishFX;
        Engine::Ref<Engine::GameObject> flyItemTemplate;
        Engine::Ref<Engine::GameObject> ExplosionFxTemplate;
    };

    UIItemFlyManager() = default;
    UIItemFlyManager(const UIItemFlyManager& other);

    Engine::Ref<Engine::Transform> flyItemParent;
    std::vector<RewardTargetConfig> rewardTarget;
    float maxFlyDuration = 1.0f;
    std::vector<Engine::Ref<Engine::GameObject>> currentActiveContainer;
    std::vector<Engine::Ref<Engine::GameObject>> pendingList;
    std::map<TargetType, RewardTargetConfig> targetTransformDic;

    // The stored instance, else the first one in the scene; none logs
    // "Can not find UIItemFlyManager instance".
    static Engine::Ref<UIItemFlyManager> Instance();

    // The configuration of the type, or nullptr (the power-up name is not used).
    const RewardTargetConfig* GetTargetConfig(TargetType targetType, const std::string& powerUpItemName) const;
    // The type's counter effect; none for a type without a configuration.
    Engine::Ref<Engine::ParticleSystem> GetTargetFx(TargetType targetType, const std::string& powerUpItemName) const;
    void RegisterFlyItem(const Engine::Ref<Engine::GameObject>& instance);
    // Runs the pending completion of every live ViewFlyItem, destroys every live object, clears the list.
    void ClearFlyInstance();
    // The arrival sound (none is played).
    void PlayFlyDoneAudio(const Engine::Ref<Engine::Transform>& target) const { (void)target; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
};
