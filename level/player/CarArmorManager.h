#pragma once
// CarArmorManager mounts the player car's default launchers on their pivots when it starts: each
// slot's default launcher of the car, made by the level controller, goes on the slot's pivot.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/carvisual/AppearanceLocation.h"

#include <string>
#include <vector>

namespace Engine {
class Transform;
}

class CarArmorManager : public Engine::Cloneable<CarArmorManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CarArmorManager)

    struct ArmorConfig {
        ZANDREL_TYPE(ArmorConfig)
        Corvane::Zandrel::AppearanceLocation position = Corvane::Zandrel::AppearanceLocation::Center;
        Engine::Ref<Engine::Transform> pivort;
        std::string defaultArmorID;
    };
    std::vector<ArmorConfig> lancherConfigs;

protected:
    void Start() override;
};
