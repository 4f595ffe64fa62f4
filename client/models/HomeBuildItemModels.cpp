/*
 * Turns a home building's table data and its pushed state into the texts, numbers and commands
 * that the upgrade screen binds. Almost every value is computed on read: the building's kind and
 * current level select a level row, and the getters format that row, often beside the next one.
 * When the message announces a new level, the model rebuilds its list of upgrade requirements
 * first and then announces its properties, because CanUpLevel judges the list as last built.
 * Commands only send requests or call screen hooks; the level itself changes through the message.
 * The workshop model adds reward and material figures on top of the same rows.
 */
#include "client/models/HomeBuildItemModels.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/HomeMarketItemModels.h"
#include "client/models/HomeRadarStationItemModels.h"
#include "client/models/LevelItemModels.h"
#include "client/models/ScreenHooks.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/TimeSpan.h"
#include "core/util/TimeUtility.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"

// The strings here are the names under which changes are announced, for example "CanUpLevel" and
// "ShowButtons", so a rename has to be made in the notifying calls too. ShowButtons alone has a
// setter here; the other entries are read-only to a binding.
ZANDREL_REFLECT(Corvane::Zandrel::HomeBuildItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeBuildItemModel;
    prop("ItemID", &M::ItemID);
    prop("BuildType", &M::BuildType);
    prop("CurLevel", &M::CurLevel);
    prop("LevelFormat", &M::LevelFormat);
    prop("BuildIcon", &M::BuildIcon);
    prop("BuildName", &M::BuildName);
    prop("BuildLevelNameFormat", &M::BuildLevelNameFormat);
    prop("UpLevelPaymentFormat", &M::UpLevelPaymentFormat);
    prop("UpLevelPaymentIcon", &M::UpLevelPaymentIcon);
    prop("UpLevelPaymentCount", &M::UpLevelPaymentCount);
    prop("LevelUpFxTrigger", &M::LevelUpFxTrigger);
    prop("CollectFlyItem", &M::CollectFlyItem);
    prop("CollectItemFx", &M::CollectItemFx);
    prop("HeadquarterHintString", &M::HeadquarterHintString);
    prop("BaseProfitRatio", &M::BaseProfitRatio);
    prop("NextBaseProfitRatio", &M::NextBaseProfitRatio);
    prop("BaseProfitRatioString", &M::BaseProfitRatioString);
    prop("HeadquarterRewardRatioString", &M::HeadquarterRewardRatioString);
    prop("WorkshopRewardCountCurrent", &M::WorkshopRewardCountCurrent);
    prop("WorkshopRewardCountNext", &M::WorkshopRewardCountNext);
    prop("WorkshopRewardCountString", &M::WorkshopRewardCountString);
    prop("WorkshopMaterialCapacityCurrent", &M::WorkshopMaterialCapacityCurrent);
    prop("WorkshopMaterialCapacityNext", &M::WorkshopMaterialCapacityNext);
    prop("WorkshopMaterialCapacityString", &M::WorkshopMaterialCapacityString);
    prop("WorkshopMaterialCurrentCount", &M::WorkshopMaterialCurrentCount);
    prop("WorkshopMaterialCurrentString", &M::WorkshopMaterialCurrentString);
    prop("MarketRefreshOrderTimeCurrent", &M::MarketRefreshOrderTimeCurrent);
    prop("MarketRefreshOrderTimeNext", &M::MarketRefreshOrderTimeNext);
    prop("MarketRefreshOrderTimeString", &M::MarketRefreshOrderTimeString);
    prop("MarketValuableUnlockCurrent", &M::MarketValuableUnlockCurrent);
    prop("MarketValuableUnlockNext", &M::MarketValuableUnlockNext);
    prop("MarketValuableUnlockString", &M::MarketValuableUnlockString);
    prop("RadarStationDispatchTimeCurrent", &M::RadarStationDispatchTimeCurrent);
    prop("RadarStationDispatchTimeNext", &M::RadarStationDispatchTimeNext);
    prop("RadarStationDispatchTimeString", &M::RadarStationDispatchTimeString);
    prop("CanUpLevel", &M::CanUpLevel);
    prop("ShowRedPoint", &M::ShowRedPoint);
    prop("HomeBuildLevelRequireDatas", &M::HomeBuildLevelRequireDatas);
    prop("ShowButtons", &M::ShowButtons, &M::SetShowButtons);
    prop("OpenUpLevelPanelCommand", &M::OpenUpLevelPanelCommand);
    prop("CloseUpLevelPanelCommand", &M::CloseUpLevelPanelCommand);
    prop("ClickCommand", &M::ClickCommand);
    prop("UpLevelCommand", &M::UpLevelCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeBuildLevelRequireData, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeBuildLevelRequireData;
    prop("RequireString", &M::RequireString);
    prop("RequireValue", &M::RequireValue);
    prop("Satisfy", &M::Satisfy);
    prop("RequireValueString", &M::RequireValueString);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeBuildFragmentItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeBuildFragmentItemModel;
    prop("IconName", &M::IconName);
    prop("NeedCount", &M::NeedCount);
    prop("Amount", &M::Amount);
    prop("FragEnough", &M::FragEnough);
    prop("UpLevelConsumeFormat", &M::UpLevelConsumeFormat);
}
// HomeBuildItemModel is given as the base type, so just the workshop's own properties are listed.
// Several of them, such as RewardAmount and SpendMaterialCapacity, are second names for values the
// base model already computes.
ZANDREL_REFLECT(Corvane::Zandrel::HomeWorkshopItemModel, Corvane::Zandrel::HomeBuildItemModel)
{
    using M = Corvane::Zandrel::HomeWorkshopItemModel;
    prop("SpendMeterialID", &M::SpendMeterialID);
    prop("SpendMeterialCurrent", &M::SpendMeterialCurrent);
    prop("SpendMaterialCapacity", &M::SpendMaterialCapacity);
    prop("SpendMaterialCapacityNext", &M::SpendMaterialCapacityNext);
    prop("SpendMeterialMax", &M::SpendMeterialMax);
    prop("SpendMeterialProgress", &M::SpendMeterialProgress);
    prop("RewardType", &M::RewardType);
    prop("RewardID", &M::RewardID);
    prop("RewardMinute", &M::RewardMinute);
    prop("RewardIcon", &M::RewardIcon);
    prop("RewardAmount", &M::RewardAmount);
    prop("RewardAmountNext", &M::RewardAmountNext);
    prop("RewardGetString", &M::RewardGetString);
    prop("NextRewardProgress", &M::NextRewardProgress);
    prop("AccumulateRewardAmount", &M::AccumulateRewardAmount);
    prop("ClaimAccumulateRewardCommand", &M::ClaimAccumulateRewardCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeDefBuildItemModel, Corvane::Zandrel::HomeBuildItemModel) {}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;
// Passed as a format argument between the current and the next value in the upgrade texts; the
// localized template decides where it appears.
constexpr const char* Arrow = "BG_jiantou";

// An id without a text gives an empty string, so callers can format the result without testing it.
std::string LocalText(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}

std::string Key(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or("");
}

// Hours (within the day), minutes and seconds, two digits each.
std::string Clock(double seconds)
{
    // For example 5400 seconds gives "01:30:00". Whole days are not shown: 90000 seconds is one
    // day and one hour and gives "01:00:00".
    return Engine::TimeSpan::FromSeconds(seconds).ToString("hh\\:mm\\:ss");
}

// Gives null both for a null row and for a row of another building's type, so one test on the
// result covers both cases.
template <class Row> std::shared_ptr<const Row> As(const std::shared_ptr<const HomeBuildLevelData>& row)
{
    return std::dynamic_pointer_cast<const Row>(row);
}
} // namespace

// ---------------------------------------------------------------- HomeBuildLevelRequireData

HomeBuildLevelRequireData::HomeBuildLevelRequireData(HomeBuildLevelRequireType type, std::string requireString,
                                                     int32_t requireValue, HomeBuildType homeBuildType)
    : requireType(type), requireString(std::move(requireString)), needHomeBuildType(homeBuildType),
      requireValue(requireValue)
{
}

// Nothing is cached: each call compares against the player's present state, so a requirement
// object can turn satisfied without being rebuilt. What requireValue means depends on the type: a
// building level, the key of a level node, or an amount of reputation.
bool HomeBuildLevelRequireData::Satisfy() const
{
    switch (requireType) {
    case HomeBuildLevelRequireType::BuildLevel:
        return BagManager::Instance().GetHomeBuildLevel(needHomeBuildType) >= requireValue;
    case HomeBuildLevelRequireType::LevelUnlock: {
        const auto& nodes = GameStateManager::Instance().LevelNodeDic();
        const auto it = nodes.find(requireValue);
        // A node that is missing or null counts as not satisfied. Any unlock state other than Lock
        // is enough, so the level need not have been completed.
        return it != nodes.end() && it->second && it->second->UnlockState() != LevelUnlockState::Lock;
    }
    case HomeBuildLevelRequireType::reputation: return PlayerCharacter::Instance().Reputation() >= requireValue;
    }
    // Reached only by a type value outside the cases above, which then blocks the upgrade.
    return false;
}

std::string HomeBuildLevelRequireData::RequireValueString() const
{
    switch (requireType) {
    case HomeBuildLevelRequireType::LevelUnlock: {
        const auto& nodes = GameStateManager::Instance().LevelNodeDic();
        const auto it = nodes.find(requireValue);
        if (it != nodes.end() && it->second) return it->second->LevelName();
        // Without a usable node there is no name to show, so the text falls back to the bare key;
        // a requirement on node 12 reads "12".
        return std::to_string(requireValue);
    }
    case HomeBuildLevelRequireType::BuildLevel: return Engine::Format::Composite("Lv{0}", requireValue);
    case HomeBuildLevelRequireType::reputation: return std::to_string(requireValue);
    }
    return std::to_string(requireValue);
}

// ---------------------------------------------------------------- HomeBuildItemModel

HomeBuildItemModel::HomeBuildItemModel(std::shared_ptr<const HomeBuildData> data)
    : data(std::move(data)), levelUpFxTrigger(std::make_shared<DataBinding::AnimatorTrigger>()),
      collectFlyItem(std::make_shared<::BooleanEvent>()),
      collectItemFx(std::make_shared<DataBinding::AnimatorTrigger>()), requireDatas(std::make_shared<RequireList>())
{
    // The constructor's parameter has been moved from by now, so the kind is read through
    // BuildType(), which uses the member. The result is kept for the model's lifetime, since it
    // depends on the kind and not on the level.
    otherData = GameDataSet::Instance().GetHomeBuildOtherData(BuildType());
    // The requirements are rebuilt before the hooks run, so the panel opens on a list made for the
    // present level and language. The commands in this constructor that capture this hold a raw
    // pointer and must not be executed after the model is gone.
    OpenUpLevelPanelCommand = std::make_shared<RelayCommand>([this] {
        RefreshHomeBuildLevelRequireDatas();
        OnOpenUplevelPanel();
    });
    CloseUpLevelPanelCommand = std::make_shared<RelayCommand>([this] { OnCloseUplevelPanel(); });
    ClickCommand = std::make_shared<RelayCommand>([this] { SetShowButtons(!showButtons); });
    // Only asks the service for the upgrade. No level is changed here; CurLevel follows the
    // message, and the refresh happens when that message announces "Level".
    UpLevelCommand = std::make_shared<RelayCommand>(
        [this] { ClientService::Instance().ServerService().ClaimHomeBuildUpLevel(ItemID()); });
}

HomeBuildItemModel::~HomeBuildItemModel() = default;

void HomeBuildItemModel::SetMessage(std::shared_ptr<DeltaMessage> value)
{
    // A null message is ignored, so a model that already has one keeps it and cannot be reset this
    // way.
    if (!value) return;
    message.Set(std::move(value), [this](std::string_view name) { NestMessage_PropertyChanged(name); });
    // The new message may carry another level, so the list is rebuilt before everything is
    // announced; a view that reads CanUpLevel in response then gets an answer based on the right
    // row.
    RefreshHomeBuildLevelRequireDatas();
    NotifyAllPropertiesChanged();
}

void HomeBuildItemModel::NestMessage_PropertyChanged(std::string_view propertyName)
{
    // The level selects the row behind nearly all the getters, so its change is handled by
    // announcing everything. Other names are dropped here; the workshop model handles its own
    // after calling this method.
    if (propertyName != "Level") return;
    RefreshHomeBuildLevelRequireDatas();
    NotifyAllPropertiesChanged();
    // The market's order rewards are scaled by the headquarters' ratio.
    const auto headquarters = BagManager::Instance().GetHomeBuildItemModel(HomeBuildType::Headquarters);
    // Comparing ids tells whether this model is the headquarters itself. A level change of any
    // other building leaves the order and dispatch texts alone, as they do not depend on it. Both
    // the headquarters and the market may be absent, and null orders are skipped.
    if (headquarters && headquarters->ItemID() == ItemID())
        if (const auto market = std::dynamic_pointer_cast<HomeMarketItemModel>(
                BagManager::Instance().GetHomeBuildItemModel(HomeBuildType::Market)))
            for (const auto& order : *market->HomeMarketOrderItemModels())
                if (order) order->PubNotifyPropertyChanged("RewardStringFormat");
    // So are the dispatch missions' rewards.
    if (headquarters && headquarters->ItemID() == ItemID()) RefreshDispatchRewardTexts();
    // Fired last, after the new values have been announced, and only for a "Level" change;
    // SetMessage refreshes the values without playing the effect.
    levelUpFxTrigger->SetTrigger();
}

void HomeBuildItemModel::OnOpenUplevelPanel()
{
    // The building is chosen before the panel is switched on, so a panel hook that looks at the
    // choice finds this building. The kind crosses the hook as a plain integer.
    ScreenHooks::Call(&ScreenHooks::homeChooseBuild, static_cast<int32_t>(BuildType()));
    ScreenHooks::Call(&ScreenHooks::homeSwitchUpLevelPanel, true);
}

void HomeBuildItemModel::OnCloseUplevelPanel()
{
    // Closing passes None as the chosen building, which undoes the choice made on opening.
    ScreenHooks::Call(&ScreenHooks::homeChooseBuild, static_cast<int32_t>(HomeBuildType::None));
    ScreenHooks::Call(&ScreenHooks::homeSwitchUpLevelPanel, false);
}

void HomeBuildItemModel::SetShowButtons(bool value)
{
    SetProperty(showButtons, value, "ShowButtons");
}

// Lists what leaving the current level requires: a building at level 3 uses the level 3 row, the
// same row that holds the upgrade price. The list object is emptied and refilled, not replaced, so
// views bound to it keep a valid reference. Without a row the list stays empty.
void HomeBuildItemModel::RefreshHomeBuildLevelRequireDatas()
{
    requireDatas->Clear();
    if (const auto row = NestLevelData()) {
        // A need of zero or less adds no line, so the panel does not show a condition that asks
        // for nothing.
        if (row->NeedReputation > 0)
            requireDatas->Add(std::make_shared<HomeBuildLevelRequireData>(HomeBuildLevelRequireType::reputation,
                                                                          LocalText(TranslationID::GarageMenu_Score),
                                                                          row->NeedReputation, HomeBuildType::None));
        // The requirement is listed only when its key exists among the level nodes. A key with no
        // node therefore adds no line and does not block the upgrade.
        if (GameStateManager::Instance().LevelNodeDic().count(row->NeedLevelUnlock))
            requireDatas->Add(std::make_shared<HomeBuildLevelRequireData>(HomeBuildLevelRequireType::LevelUnlock,
                                                                          LocalText(TranslationID::UnlockLevelMap),
                                                                          row->NeedLevelUnlock, HomeBuildType::None));
        for (const auto& need : row->NeedHomeBuildLevelList) {
            // When the building's record is missing, the requirement is still added with an empty
            // name and the type from the level row, so the level check keeps working.
            const auto build = GameDataSet::Instance().GetHomeBuildData(need.Type);
            requireDatas->Add(std::make_shared<HomeBuildLevelRequireData>(
                HomeBuildLevelRequireType::BuildLevel, build ? Key(build->BuildName) : std::string(), need.Level,
                build ? build->BuildType : need.Type));
        }
    }
    // Both depend on the list just rebuilt, and this method also runs on its own when the panel is
    // opened, where no general announcement follows.
    NotifyPropertyChanged("CanUpLevel");
    NotifyPropertyChanged("ShowRedPoint");
}

const std::string& HomeBuildItemModel::ItemID() const
{
    // The function returns a reference, so the empty result needs storage that outlives the call;
    // a temporary string would dangle.
    static const std::string none;
    return data ? data->ItemID : none;
}

HomeBuildType HomeBuildItemModel::BuildType() const
{
    return data ? data->BuildType : HomeBuildType::None;
}

int32_t HomeBuildItemModel::CurLevel() const
{
    // The message is held as a general DeltaMessage, and the cast finds its level interface. With
    // no message yet, or one without that interface, the building counts as level 1, so the level
    // 1 row is shown.
    if (const auto* building = dynamic_cast<const IHomeBuildMessage*>(message.Get().get())) return building->Level();
    return 1;
}

std::shared_ptr<const HomeBuildLevelData> HomeBuildItemModel::NestLevelData() const
{
    // Looked up on every call, so the result always matches CurLevel. It may be null when the
    // table has no such row, and the getters that use it each supply an empty or zero value for
    // that case.
    return GameDataSet::Instance().GetHomeBuildLevelData(BuildType(), CurLevel());
}

std::shared_ptr<const HomeBuildLevelData> HomeBuildItemModel::NextNestLevelData() const
{
    // Null once the current level is the last one in the table; the callers then show the current
    // values as the next ones.
    return GameDataSet::Instance().GetHomeBuildLevelData(BuildType(), CurLevel() + 1);
}

std::string HomeBuildItemModel::LevelFormat() const
{
    return Engine::Format::Composite("Lv:{0}", CurLevel());
}

std::string HomeBuildItemModel::BuildIcon() const
{
    return data ? data->BuildIcon : std::string();
}

std::string HomeBuildItemModel::BuildName() const
{
    return data ? Key(data->BuildName) : std::string();
}

std::string HomeBuildItemModel::BuildLevelNameFormat() const
{
    return LevelFormat() + BuildName();
}

std::string HomeBuildItemModel::UpLevelPaymentFormat() const
{
    const auto row = NestLevelData();
    return row ? PlayerCharacter::ConverPaymentString(&row->UpLevelPayment, std::nullopt, 50, 1.0f) : std::string();
}

std::string HomeBuildItemModel::UpLevelPaymentIcon() const
{
    const auto row = NestLevelData();
    return row ? PlayerCharacter::ConvertCurrenyTypeToIconName(row->UpLevelPayment.Currency) : std::string();
}

int32_t HomeBuildItemModel::UpLevelPaymentCount() const
{
    const auto row = NestLevelData();
    return row ? row->UpLevelPayment.Price.ToInt32() : 0;
}

std::string HomeBuildItemModel::HeadquarterHintString() const
{
    return LocalText(TranslationID::HomeBuildUpLevel_HeadquarterHint);
}

float HomeBuildItemModel::BaseProfitRatio() const
{
    const auto row = NestLevelData();
    return row ? row->BaseProfitRatio : 0.0f;
}

float HomeBuildItemModel::NextBaseProfitRatio() const
{
    const auto next = NextNestLevelData();
    // At the last level the current ratio stands in, so the text shows the same number on both
    // sides of the arrow instead of dropping to 0.
    return next ? next->BaseProfitRatio : BaseProfitRatio();
}

std::string HomeBuildItemModel::BaseProfitRatioString() const
{
    // The argument order is a contract with the localized template: {0} is the current value, {1}
    // the arrow and {2} the next value. The other upgrade texts with an arrow pass theirs in the
    // same order.
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_BaseRewardRatio), BaseProfitRatio(),
                                     Arrow, NextBaseProfitRatio());
}

std::string HomeBuildItemModel::HeadquarterRewardRatioString() const
{
    // The text applies to one kind of building; the others give an empty string. The kind-specific
    // texts below follow the same pattern.
    if (BuildType() != HomeBuildType::Headquarters) return {};
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_HeadquarterRewardRatio),
                                     BaseProfitRatio());
}

namespace {
// A statistic of a building kind's level row: the value at the current row and at the next one (the
// current one at the last level); 0 for other kinds or a missing row.
template <class Row, class Get>
int64_t Stat(const HomeBuildItemModel& model, HomeBuildType kind, bool next, Get get)
{
    if (model.BuildType() != kind) return 0;
    auto row = As<Row>(next ? model.NextNestLevelData() : nullptr);
    // Serves two cases: next is false, or next is true and no higher row exists. If level 10 is
    // the last, the lookup for level 11 gives null and the level 10 row is read for both figures.
    if (!row) row = As<Row>(model.NestLevelData());
    return row ? get(*row) : 0;
}
int64_t WorkshopReward(const HomeBuildItemModel& m, bool next)
{
    return Stat<HomeWorkshopLevelData>(m, HomeBuildType::Workshop, next,
                                       [](const HomeWorkshopLevelData& r) { return r.RewardAmount.ToInt32(); });
}
int64_t WorkshopCapacity(const HomeBuildItemModel& m, bool next)
{
    return Stat<HomeWorkshopLevelData>(m, HomeBuildType::Workshop, next, [](const HomeWorkshopLevelData& r) {
        return r.SpendMaterialCapacity.ToInt32();
    });
}
int64_t MarketRefresh(const HomeBuildItemModel& m, bool next)
{
    return Stat<HomeMarketLevelData>(m, HomeBuildType::Market, next,
                                     [](const HomeMarketLevelData& r) { return r.RefreshSecond; });
}
// Counts the entries in this one row and does not add those of lower levels, so the figure is a
// total only as far as the row itself lists everything unlocked.
int64_t MarketUnlock(const HomeBuildItemModel& m, bool next)
{
    return Stat<HomeMarketLevelData>(m, HomeBuildType::Market, next, [](const HomeMarketLevelData& r) {
        return static_cast<int64_t>(r.UnlockValuableItems.size());
    });
}
// This figure is in minutes, unlike the market's refresh time, which is in seconds.
int64_t RadarTime(const HomeBuildItemModel& m, bool next)
{
    return Stat<HomeRadarStationLevelData>(m, HomeBuildType::RadarStation, next,
                                           [](const HomeRadarStationLevelData& r) { return r.OverriteMissionTime; });
}
} // namespace

// Stat returns 64 bits so that it can serve every statistic. The narrowing loses nothing here,
// because the amount was already read through ToInt32.
int32_t HomeBuildItemModel::WorkshopRewardCountCurrent() const { return static_cast<int32_t>(WorkshopReward(*this, false)); }
int32_t HomeBuildItemModel::WorkshopRewardCountNext() const { return static_cast<int32_t>(WorkshopReward(*this, true)); }
std::string HomeBuildItemModel::WorkshopRewardCountString() const
{
    if (BuildType() != HomeBuildType::Workshop) return {};
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_WorkshopRewardCount),
                                     WorkshopRewardCountCurrent(), Arrow, WorkshopRewardCountNext());
}

int32_t HomeBuildItemModel::WorkshopMaterialCapacityCurrent() const
{
    return static_cast<int32_t>(WorkshopCapacity(*this, false));
}
int32_t HomeBuildItemModel::WorkshopMaterialCapacityNext() const
{
    return static_cast<int32_t>(WorkshopCapacity(*this, true));
}
std::string HomeBuildItemModel::WorkshopMaterialCapacityString() const
{
    if (BuildType() != HomeBuildType::Workshop) return {};
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_WorkshopMCapacity),
                                     WorkshopMaterialCapacityCurrent(), Arrow, WorkshopMaterialCapacityNext());
}

int64_t HomeBuildItemModel::WorkshopMaterialCurrentCount() const
{
    if (BuildType() != HomeBuildType::Workshop) return 0;
    // The material comes from the kind's own data, not from the level row, so it stays the same
    // across levels; if that data is of another type the count is 0.
    const auto workshop = std::dynamic_pointer_cast<const HomeWorkshopData>(otherData);
    return workshop ? BagManager::Instance().GetFragmentItemModelAmount(workshop->SpendMaterial) : 0;
}
std::string HomeBuildItemModel::WorkshopMaterialCurrentString() const
{
    if (BuildType() != HomeBuildType::Workshop) return {};
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_WorkshopMCurrent),
                                     WorkshopMaterialCurrentCount());
}

int32_t HomeBuildItemModel::MarketRefreshOrderTimeCurrent() const { return static_cast<int32_t>(MarketRefresh(*this, false)); }
int32_t HomeBuildItemModel::MarketRefreshOrderTimeNext() const { return static_cast<int32_t>(MarketRefresh(*this, true)); }
std::string HomeBuildItemModel::MarketRefreshOrderTimeString() const
{
    if (BuildType() != HomeBuildType::Market) return {};
    // The refresh time is already in seconds and goes to Clock unchanged: 3600 becomes "01:00:00".
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_RefreshOrderTime),
                                     Clock(MarketRefreshOrderTimeCurrent()), Arrow,
                                     Clock(MarketRefreshOrderTimeNext()));
}

int32_t HomeBuildItemModel::MarketValuableUnlockCurrent() const { return static_cast<int32_t>(MarketUnlock(*this, false)); }
int32_t HomeBuildItemModel::MarketValuableUnlockNext() const { return static_cast<int32_t>(MarketUnlock(*this, true)); }
std::string HomeBuildItemModel::MarketValuableUnlockString() const
{
    if (BuildType() != HomeBuildType::Market) return {};
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_ValuableUnlock),
                                     MarketValuableUnlockCurrent(), Arrow, MarketValuableUnlockNext());
}

int32_t HomeBuildItemModel::RadarStationDispatchTimeCurrent() const { return static_cast<int32_t>(RadarTime(*this, false)); }
int32_t HomeBuildItemModel::RadarStationDispatchTimeNext() const { return static_cast<int32_t>(RadarTime(*this, true)); }
std::string HomeBuildItemModel::RadarStationDispatchTimeString() const
{
    if (BuildType() != HomeBuildType::RadarStation) return {};
    // Clock expects seconds, so the minutes are multiplied by 60: a 90 minute dispatch becomes
    // 5400 seconds and reads "01:30:00".
    return Engine::Format::Composite(LocalText(TranslationID::HomeBuildUpLevel_DispatchTime),
                                     Clock(RadarStationDispatchTimeCurrent() * 60.0), Arrow,
                                     Clock(RadarStationDispatchTimeNext() * 60.0));
}

// Needs a level row, enough of the row's currency and every listed requirement met. The
// requirements come from the last rebuild while their checks are live, so the list has to be
// rebuilt whenever the level changes. An empty list passes.
bool HomeBuildItemModel::CanUpLevel() const
{
    const auto row = NestLevelData();
    if (!row) return false;
    if (!PlayerCharacter::Instance().CheckCurrencyEnough(row->UpLevelPayment.Currency,
                                                         row->UpLevelPayment.Price.ToInt32()))
        return false;
    for (const auto& require : *requireDatas)
        if (!require->Satisfy()) return false;
    return true;
}

// ---------------------------------------------------------------- HomeBuildFragmentItemModel

HomeBuildFragmentItemModel::HomeBuildFragmentItemModel()
    : enoughFormat(LocalText(TranslationID::SimpleAmount_EnoughFormat)),
      notEnoughformat(LocalText(TranslationID::SimpleAmount_NotEnoughFormat))
{
}

void HomeBuildFragmentItemModel::SetIconName(std::string value)
{
    SetProperty(iconName, std::move(value), "IconName");
}

void HomeBuildFragmentItemModel::SetNeedCount(int32_t value)
{
    // SetProperty reports whether the value changed. The consume text is derived from both counts,
    // so it is announced with either of them, and not when the same value is set again.
    if (SetProperty(needCount, value, "NeedCount")) NotifyPropertyChanged("UpLevelConsumeFormat");
}

void HomeBuildFragmentItemModel::SetAmount(int32_t value)
{
    if (SetProperty(amount, value, "Amount")) NotifyPropertyChanged("UpLevelConsumeFormat");
}

std::string HomeBuildFragmentItemModel::UpLevelConsumeFormat() const
{
    // Having exactly the needed amount is enough: 5 of 5 uses the enough format, 4 of 5 the other.
    // Both templates receive the amount as {0} and the need as {1}.
    return Engine::Format::Composite(amount < needCount ? notEnoughformat : enoughFormat, amount, needCount);
}

std::shared_ptr<HomeWorkshopMessage> HomeWorkshopItemModel::WorkshopMessage() const
{
    // Null before a message arrives or when it is of another type; callers test for it and return
    // 0.
    return std::dynamic_pointer_cast<HomeWorkshopMessage>(NestMessage());
}

HomeWorkshopItemModel::HomeWorkshopItemModel(std::shared_ptr<const HomeBuildData> data)
    : HomeBuildItemModel(std::move(data))
{
    ClaimAccumulateRewardCommand = std::make_shared<RelayCommand>(
        [] { ClientService::Instance().ServerService().ClaimHomeBuildAccumulateReward(HomeBuildType::Workshop); });
}

namespace {
// The pointer is borrowed from the data the model holds, so it must not be kept longer than the
// model. It is null when that data is not a workshop's.
const HomeWorkshopData* WorkshopData(const HomeBuildItemModel& model)
{
    return dynamic_cast<const HomeWorkshopData*>(model.NestOtherData().get());
}
} // namespace

void HomeWorkshopItemModel::NestMessage_PropertyChanged(std::string_view propertyName)
{
    // The base runs first and deals with "Level"; it ignores the names handled below, so no change
    // is processed twice.
    HomeBuildItemModel::NestMessage_PropertyChanged(propertyName);
    // A new reward time plays the collect effect, whereas a new accumulated amount only refreshes
    // values.
    if (propertyName == "NextRewardTime")
        CollectItemFx()->SetTrigger();
    else if (propertyName == "AccumulateRewardAmount")
        RefreshAccumulateReward();
}

void HomeWorkshopItemModel::RefreshAccumulateReward()
{
    NotifyPropertyChanged("AccumulateRewardAmount");
    // The progress is computed from the bag's stock and not from the message, so it has to be
    // announced by name for views to read it again.
    NotifyPropertyChanged("SpendMeterialProgress");
}

std::string HomeWorkshopItemModel::SpendMeterialID() const
{
    const auto* workshop = WorkshopData(*this);
    return workshop ? workshop->SpendMaterial : std::string();
}

int64_t HomeWorkshopItemModel::SpendMeterialCurrent() const
{
    return BagManager::Instance().GetFragmentItemModelAmount(SpendMeterialID());
}

int32_t HomeWorkshopItemModel::SpendMaterialCapacity() const { return WorkshopMaterialCapacityCurrent(); }
int32_t HomeWorkshopItemModel::SpendMaterialCapacityNext() const { return WorkshopMaterialCapacityNext(); }

float HomeWorkshopItemModel::SpendMeterialProgress() const
{
    const int32_t max = SpendMeterialMax();
    // The test avoids a division by zero, and the casts keep the fraction: 30 of 120 gives 0.25.
    // The result is not capped, so a stock above the maximum gives more than 1.
    return max == 0 ? 0.0f : static_cast<float>(SpendMeterialCurrent()) / static_cast<float>(max);
}

ItemType HomeWorkshopItemModel::RewardType() const
{
    const auto* workshop = WorkshopData(*this);
    return workshop ? workshop->RewardType : ItemType::None;
}

std::string HomeWorkshopItemModel::RewardID() const
{
    const auto* workshop = WorkshopData(*this);
    return workshop ? workshop->RewardID : std::string();
}

int32_t HomeWorkshopItemModel::RewardMinute() const
{
    const auto* workshop = WorkshopData(*this);
    return workshop ? workshop->RewardMinute : 0;
}

std::string HomeWorkshopItemModel::RewardIcon() const
{
    // Only currency rewards have an icon here; RewardID is then the key of a currency record,
    // whose type selects the icon.
    if (RewardType() != ItemType::Currency) return {};
    const auto currency = GameDataSet::Instance().GetCurrencyItemData(RewardID());
    return currency ? PlayerCharacter::ConvertCurrenyTypeToIconName(currency->CurrencyType) : std::string();
}

int32_t HomeWorkshopItemModel::RewardAmount() const { return WorkshopRewardCountCurrent(); }
int32_t HomeWorkshopItemModel::RewardAmountNext() const { return WorkshopRewardCountNext(); }

std::string HomeWorkshopItemModel::RewardGetString() const
{
    return Engine::Format::Composite(LocalText(TranslationID::HomeWorkshop_RewardPerMinutes), RewardAmount(),
                                     RewardMinute());
}

double HomeWorkshopItemModel::NextRewardProgress() const
{
    const auto message = WorkshopMessage();
    // Without a message there is no target time, and a zero interval would divide by zero; both
    // read as no progress.
    if (!message || RewardMinute() == 0) return 0.0;
    const double left = (message->NextRewardTime() - TimeUtility::Now()).TotalMinutes();
    // The share of the interval already elapsed: with a 10 minute interval and 4 minutes left it
    // is 1 - 4 / 10 = 0.6. Once the reward time has passed, left is negative and the value exceeds
    // 1, so 2 minutes late gives 1.2. It depends on the clock, so two reads can differ with no
    // change in the message.
    return 1.0 - left / RewardMinute();
}

int32_t HomeWorkshopItemModel::AccumulateRewardAmount() const
{
    const auto message = WorkshopMessage();
    return message ? message->AccumulateRewardAmount() : 0;
}

} // namespace Corvane::Zandrel
