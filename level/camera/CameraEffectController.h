#pragma once
// CameraEffectController: the level scene's registry of named camera effects. Each object of
// `effectContainer` carries one ICameraEffect and is registered under its object name. Gameplay
// starts an effect by name; the effect's type bits and priority decide whether it may start and
// which running effects it displaces (AddCameraEffect). A scene singleton: registered when
// created, cleared when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/camera/ICameraEffect.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
}

// The names under which code starts or releases effects; the scene registers effects under them.
class CodeCalledCameraEffect {
public:
    static constexpr const char* SlopeSpeedUpEffect = "SlopeSpeedUpEffect_Code";
    static constexpr const char* SprintSpeedUpEffect = "SprintSpeedUpEffect_Code";
    static constexpr const char* ResetSprintSpeedUpEffect = "SprintSpeedUpEffect_Reset_Code";
    static constexpr const char* ChooseChallengeKingEffect = "ChooseChallengeKingEffect_Code";
    static constexpr const char* ResetChallengeKingEffect = "ResetChallengeKingEffect_Code";
    static constexpr const char* ShowBossDeadEffect = "ShowBossDeadEffect_Code";
    static constexpr const char* KingBattleCameraMoveEffect = "KingBattleCameraMoveEffect";
    static constexpr const char* KingBattleCameraMoveEffect_Reset_Code = "KingBattleCameraMoveEffect_Reset_Code";
    static constexpr const char* ResetCameraPositionEffect_Code = "ResetCameraPositionEffect_Code";
    static constexpr const char* TutorialChunckEndEffect_Code = "TutorialChunckEndEffect_Code";
    static constexpr const char* VariantEffect_Code = "VariantEffect_Code";
    static constexpr const char* VariantEffect_Reset_Code = "VariantEffect_Reset_Code";
    static constexpr const char* BossBattleCameraAnimEffect = "BossBattleCameraAnimEffect";
};

class CameraEffectController : public Engine::Cloneable<CameraEffectController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CameraEffectController)

    using EffectEntries = std::vector<std::pair<std::string, Engine::Ref<ICameraEffect>>>;

    CameraEffectController() = default;
    // A copy takes the scene settings only; its dictionaries are built when it is created.
    CameraEffectController(const CameraEffectController& other)
        : Cloneable(other), targetCamera(other.targetCamera), effectContainer(other.effectContainer)
    {
    }

    // Scene settings: the game camera every effect starts on, and the effect objects (inactive
    // when the scene loads, names unique).
    Engine::Ref<Engine::Camera> targetCamera;
    std::vector<Engine::Ref<Engine::GameObject>> effectContainer;
    CodeCalledCameraEffect codeCalledEffect;

    // The registered controller, else the first one found in the loaded scenes (then registered);
    // logs "Can not find CameraEffectController instance" and is empty when there is none.
    static Engine::Ref<CameraEffectController> Instance();

    // Starts the named effect (`target` is handed to the effect) unless a running effect of higher
    // priority and an overlapping type refuses it; first removes every running effect of lower or
    // equal priority, then every running effect whose type overlaps. A running effect is left as
    // it is. Null, empty and unregistered names are ignored.
    void AddCameraEffect(const std::string& name, const Engine::Ref<Engine::GameObject>& target);
    // Removes the named effect, whether it runs or not (so its follow-up starts either way).
    void ReleaseEffectOfName(const std::string& name);
    // Removes every running effect of lower or equal priority, whatever its type.
    void ReleaseLessPriorityEffect(CameraEffectPriority priority);
    // Removes every running effect whose type overlaps `effectType`.
    void ReleaseEffectOfType(CameraEffectType effectType);
    // Removes every running effect.
    void ReleaseAllEffect();
    void SetProjection(bool orthographic);

    // Every registered effect under its object name, in container order.
    const EffectEntries& EffectNameDictionary() const { return effectNameDictionary; }
    // Every effect started at least once, in the order of first start; entries stay.
    const EffectEntries& ActiveEffectDictionary() const { return activeEffectDictionary; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static Engine::Ref<ICameraEffect> Lookup(const EffectEntries& entries, const std::string& name);

    EffectEntries effectNameDictionary;
    EffectEntries activeEffectDictionary;
};
