#pragma once
// GameDataSourceModel: the global data source of play (GlobalManager keeps it and a snapshot),
// with the modifier hooks it offers. No modifier or ability exists yet: the queries answer
// false or 0 and the writers do nothing.
#include <cstdint>
#include <memory>

#include "databinding/BindableObject.h"

namespace Corvane::Zandrel {

enum class ModifyDataType : int32_t { None = 0, PowerUp_SprintDuration = 1, PowerUp_MagnetDuration = 2 };

class GameDataSourceModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(GameDataSourceModel)

    static constexpr const char* BindName = "GameDataSourceModel";

    bool inGamePlay = false;

    GameDataSourceModel() = default;

    // A member-wise copy.
    std::shared_ptr<GameDataSourceModel> Clone() const;
    void CopyClone(GameDataSourceModel& target) const { (void)target; }
    bool TestPropobilty(ModifyDataType type) const
    {
        (void)type;
        return false;
    }
    bool CheckHasAbility(ModifyDataType type, bool decreaseNumber)
    {
        (void)type;
        (void)decreaseNumber;
        return false;
    }
    bool CheckHasAbilitySimple(ModifyDataType type, bool decreaseNumber)
    {
        (void)type;
        (void)decreaseNumber;
        return false;
    }
    float GetFloatParameter(ModifyDataType type) const
    {
        (void)type;
        return 0.0f;
    }
    void SetFloatParameter(float value, ModifyDataType type)
    {
        (void)value;
        (void)type;
    }
};

class IDataModifier {
public:
    virtual ~IDataModifier() = default;
    virtual void Modify(GameDataSourceModel& model) = 0;
};

} // namespace Corvane::Zandrel
