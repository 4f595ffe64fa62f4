/*
 * Turns a gacha box configuration, the level of one home building and the localised texts into the
 * values a research tab shows. The base class does all the computing; the two derived classes
 * choose the building, the required level and the hint key, and pass them to its constructor.
 * Those choices stay fixed for the model's life, while the building level and the texts are looked
 * up on each read. A null configuration is valid and gives empty texts, a price of 0 and a
 * required level of 0.
 */
#include "client/models/ResearchItemModels.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/Payment.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/WingmanContainer.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::Zandrel::ResearchBoxItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ResearchBoxItemModel;
    prop("BoxType", &M::BoxType);
    prop("BoxName", &M::BoxName);
    prop("BoxModel", &M::BoxModel);
    prop("BoxIcon", &M::BoxIcon);
    // Holds the required level of whichever building the box depends on; for the car box that is
    // the garage.
    prop("NeedHomeUAVLevel", &M::NeedHomeUAVLevel);
    prop("Unlock", &M::Unlock);
    prop("PayType", &M::PayType);
    prop("PayPrice", &M::PayPrice);
    prop("PayFormatString", &M::PayFormatString);
    // Registered without a setter, so bindings can read the command but the owner sets it in code.
    prop("BuyCommand", &M::BuyCommand);
}

ZANDREL_REFLECT(Corvane::Zandrel::UAVResearchItemModel, Corvane::Zandrel::ResearchBoxItemModel)
{
    using M = Corvane::Zandrel::UAVResearchItemModel;
    prop("UnlockHintFormatString", &M::UnlockHintFormatString);
}

ZANDREL_REFLECT(Corvane::Zandrel::CarResearchItemModel, Corvane::Zandrel::ResearchBoxItemModel)
{
    using M = Corvane::Zandrel::CarResearchItemModel;
    prop("UnlockNeedHomeUAVLevelString", &M::UnlockNeedHomeUAVLevelString);
}

namespace Corvane::Zandrel {

ResearchBoxItemModel::ResearchBoxItemModel(std::shared_ptr<const GachaboxConfig> config, HomeBuildType building,
                                           int32_t needLevel, std::string hintKey)
    : config(std::move(config)), building(building), needLevel(needLevel), hintKey(std::move(hintKey))
{
}

GachaboxType ResearchBoxItemModel::BoxType() const { return config ? config->Type : GachaboxType::None; }

std::string ResearchBoxItemModel::BoxName() const
{
    return config ? Localization::Instance().Get(std::string_view(config->Name)).value_or("") : std::string();
}

std::string ResearchBoxItemModel::BoxModel() const { return config ? config->Model : std::string(); }
std::string ResearchBoxItemModel::BoxIcon() const { return config ? config->Icon : std::string(); }

// Reaching the level exactly is enough: with 3 required, 2 gives false and 3 gives true. Without a
// configuration the requirement is 0.
bool ResearchBoxItemModel::Unlock() const { return BagManager::Instance().GetHomeBuildLevel(building) >= needLevel; }

// The text found under the hint key is a pattern whose {0} receives the required level. A missing
// text gives an empty hint.
std::string ResearchBoxItemModel::UnlockHintString() const
{
    const auto format = Localization::Instance().Get(std::string_view(hintKey)).value_or("");
    return Engine::Format::Composite(format, needLevel);
}

CurrencyType ResearchBoxItemModel::PayType() const
{
    return config ? config->Payment.Currency : CurrencyType::Diamond;
}

int32_t ResearchBoxItemModel::PayPrice() const { return config ? config->Payment.Price : 0; }

// Builds a temporary payment from the getters instead of passing the configuration's own, so a
// null configuration takes the same path, as 0 diamonds.
std::string ResearchBoxItemModel::PayFormatString() const
{
    Payment payment;
    payment.Currency = PayType();
    payment.Price = PayPrice();
    return PlayerCharacter::ConverPaymentString(&payment, std::nullopt, 40, 1.0f);
}

// The configuration is passed on as a copy and must not be moved: the other arguments read it too,
// and their order of evaluation is not fixed.
UAVResearchItemModel::UAVResearchItemModel(std::shared_ptr<const UAVGachaboxConfig> config)
    : ResearchBoxItemModel(config, HomeBuildType::UAVResearch, config ? config->NeedHomeUAVLevel : 0,
                           config ? config->UnlockHintFormat : std::string())
{
}

CarResearchItemModel::CarResearchItemModel(std::shared_ptr<const CarGachaboxConfig> config)
    : ResearchBoxItemModel(config, HomeBuildType::Garage, config ? config->NeedHomeGarageLevel : 0,
                           config ? config->UnlockHintFormat : std::string())
{
}

} // namespace Corvane::Zandrel
