#pragma once
// The research boxes: UAVResearchItemModel is the wingman box of the wingman screen's research tab,
// CarResearchItemModel the car box of the garage's research tab. Each wraps one box configuration;
// every value is computed on read and nothing re-announces it. Unlock compares the home building
// that the box needs with the bag's building level; it is for display only: BuyCommand, which the
// owning screen sets, opens the box panel whatever it says.
#include <cstdint>
#include <memory>
#include <string>

#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct GachaboxConfig;
struct UAVGachaboxConfig;
struct CarGachaboxConfig;

class ResearchBoxItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ResearchBoxItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;

    GachaboxType BoxType() const;
    std::string BoxName() const;
    std::string BoxModel() const;
    std::string BoxIcon() const;
    int32_t NeedHomeUAVLevel() const { return needLevel; }
    bool Unlock() const;
    std::string UnlockHintString() const;
    CurrencyType PayType() const;
    int32_t PayPrice() const;
    std::string PayFormatString() const;
    const Command& BuyCommand() const { return buyCommand; }
    void SetBuyCommand(Command value) { buyCommand = std::move(value); }

protected:
    ResearchBoxItemModel(std::shared_ptr<const GachaboxConfig> config, HomeBuildType building, int32_t needLevel,
                         std::string hintKey);

private:
    std::shared_ptr<const GachaboxConfig> config;
    HomeBuildType building;
    int32_t needLevel;
    std::string hintKey;
    Command buyCommand;
};

class UAVResearchItemModel : public ResearchBoxItemModel {
public:
    ZANDREL_OBJECT(UAVResearchItemModel)
    explicit UAVResearchItemModel(std::shared_ptr<const UAVGachaboxConfig> config = nullptr);
    std::string UnlockHintFormatString() const { return UnlockHintString(); }
};

class CarResearchItemModel : public ResearchBoxItemModel {
public:
    ZANDREL_OBJECT(CarResearchItemModel)
    explicit CarResearchItemModel(std::shared_ptr<const CarGachaboxConfig> config = nullptr);
    std::string UnlockNeedHomeUAVLevelString() const { return UnlockHintString(); }
};

} // namespace Corvane::Zandrel
