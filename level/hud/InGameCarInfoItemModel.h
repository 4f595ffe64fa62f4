#pragma once
// InGameCarInfoItemModel: one leaderboard rival of the HUD (its shown name and head icon, how long
// to wait before it is spawned, and its car once on the road).
#include "databinding/BindableObject.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace Corvane::DataBinding {
class AnimatorTrigger;
}
class EnemyCar;

class InGameCarInfoItemModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(InGameCarInfoItemModel)

    InGameCarInfoItemModel();
    // Stores the four values without notification.
    InGameCarInfoItemModel(bool isPlayer, std::string name, std::string headIconName, float waitValue);

    // The rival's car once spawned.
    Engine::Ref<EnemyCar> ownerCar;
    // Seconds of game time (story) or distance (endless) before the rival is spawned.
    float waitValue = 0.0f;

    const std::string& Name() const { return name; }
    void SetName(const std::string& value) { SetProperty(name, value, "Name"); }
    bool Dead() const { return dead; }
    void SetDead(bool value) { SetProperty(dead, value, "Dead"); }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& ShowMessageTrigger() const
    {
        return showMessageTrigger;
    }
    const std::string& HeadIconName() const { return headIconName; }
    void SetHeadIconName(const std::string& value) { SetProperty(headIconName, value, "HeadIconName"); }
    bool IsPlayer() const { return isPlayer; }
    void SetIsPlayer(bool value) { SetProperty(isPlayer, value, "IsPlayer"); }

private:
    std::string name;
    bool dead = false;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> showMessageTrigger;
    std::string headIconName;
    bool isPlayer = false;
};
