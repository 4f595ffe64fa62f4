#pragma once
// Avoid items: every object that computer-driven cars steer around implements INavAIAvoidItem and
// is listed, while it is on the road, by the scene's FodderSpawnerManager (in registration order,
// each once). Items register through FodderSpawnerUtility, which does nothing without a manager.
// Ramp markers (FodderRampItem) name the kind of ramp a car's front wheel has hit.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}

ZANDREL_FLAGS_ENUM(AvoidItemType, int32_t, (Block, 2)(Enemy, 4)(Player, 8)(Bullet, 16)(Missile, 32))

// With useZOffset the item blocks one grid row for every offset from minValue to maxValue
// (inclusive) from its own row; otherwise only its own row.
struct AvoidZRange {
    bool useZOffset = false;
    int32_t minValue = 0;
    int32_t maxValue = 0;
};

class INavAIAvoidItem {
public:
    virtual ~INavAIAvoidItem() = default;
    virtual AvoidItemType AvoidObjType() const = 0;
    virtual Engine::Ref<Engine::GameObject> AvoidObject() const = 0;
    virtual AvoidZRange AvoidZOffsetRange() const = 0;
};

// Listed while enabled.
class NavAIAvoidItem : public Engine::Cloneable<NavAIAvoidItem, Engine::MonoBehaviour>, public INavAIAvoidItem {
public:
    ZANDREL_OBJECT(NavAIAvoidItem)
    AvoidItemType avoidObjType = AvoidItemType::Block;

    AvoidItemType AvoidObjType() const override { return avoidObjType; }
    Engine::Ref<Engine::GameObject> AvoidObject() const override;
    AvoidZRange AvoidZOffsetRange() const override { return {}; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class FodderSpawnerManager : public Engine::Cloneable<FodderSpawnerManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(FodderSpawnerManager)
    // The registered manager, else the scene's one (registered); none logs
    // "Can not find FodderSpawnerManager instance".
    static Engine::Ref<FodderSpawnerManager> Instance();
    // The same without the log line when there is none.
    static Engine::Ref<FodderSpawnerManager> Find();

    // The avoid items on the road, in registration order (a destroyed item's entry reads as empty).
    std::vector<Engine::Ref<INavAIAvoidItem>> spawnObjects;

    void RegisterCreater(const Engine::Ref<INavAIAvoidItem>& item);
    void UnRegisterCreater(const Engine::Ref<INavAIAvoidItem>& item);

protected:
    void Awake() override;
    void OnDisable() override;
};

class FodderSpawnerUtility {
public:
    static void RegisterCreater(const Engine::Ref<INavAIAvoidItem>& item);
    static void UnRegisterCreater(const Engine::Ref<INavAIAvoidItem>& item);
};

ZANDREL_ENUM(FodderRampType, int32_t, (None, 0)(LeftRoll, 1)(RightRoll, 2)(Slope, 3)(TwoDesk, 4))

class IFodderRamp {
public:
    virtual ~IFodderRamp() = default;
    virtual FodderRampType RampType() const = 0;
};

class FodderRampItem : public Engine::Cloneable<FodderRampItem, Engine::MonoBehaviour>, public IFodderRamp {
public:
    ZANDREL_OBJECT(FodderRampItem)
    FodderRampType type = FodderRampType::None;
    FodderRampType RampType() const override { return type; }
};
