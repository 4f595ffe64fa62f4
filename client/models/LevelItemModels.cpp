/*
 * Turns the table rows of levels and sub-levels, together with their pushed state messages, into
 * the named properties, lists and commands that views bind to. The row and its reward models are
 * fixed at construction, while the state arrives later through SetLevelStateMsg or SetMessage and
 * can be replaced. Most getters work their value out on each read from row, state and the player,
 * bag and game-state singletons, so a view sees a change only after a notification carrying the
 * property's name. A level holds its sub-levels in the order AddSubLevel receives them, and
 * several results depend on that order. A sub-level refers back to its level weakly, so its
 * getters have a fallback for when the level is gone.
 */
#include "client/models/LevelItemModels.h"

#include <cmath>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/LevelOffLineItemModels.h"
#include "client/models/RewardItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/ITutorialDirector.h"

// The strings are the names that SetProperty and NotifyPropertyChanged pass in the code below, so
// a renamed entry needs the same change there, odd spellings included. Entries with a second
// accessor can also be written through the binding; the others are read-only.
ZANDREL_REFLECT(Corvane::Zandrel::LevelItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::LevelItemModel;
    prop("LevelID", &M::LevelID);
    prop("LevelName", &M::LevelName);
    prop("LevelNameFormat", &M::LevelNameFormat);
    prop("LevelForamtName", &M::LevelForamtName);
    prop("LevelIconName", &M::LevelIconName);
    prop("LevelMapIconName", &M::LevelMapIconName);
    prop("WheelIcon", &M::WheelIcon);
    prop("UnlockDesc", &M::UnlockDesc);
    prop("BadgeIconName", &M::BadgeIconName);
    prop("UnlockState", &M::UnlockState);
    prop("IsFinish", &M::IsFinish);
    prop("IsLock", &M::IsLock);
    prop("AutoHideDialogue", &M::AutoHideDialogue);
    prop("MasterLevelID", &M::MasterLevelID);
    prop("BestScoreFormat", &M::BestScoreFormat);
    prop("PlayerBestScore", &M::PlayerBestScore);
    prop("RequireSocre", &M::RequireSocre);
    prop("BestScoreRotio", &M::BestScoreRotio);
    prop("AchiveChallengeScore", &M::AchiveChallengeScore);
    prop("CurScoreOfLevelFormat", &M::CurScoreOfLevelFormat);
    prop("ControlProgress", &M::ControlProgress);
    prop("ControlProgressPercentFormat", &M::ControlProgressPercentFormat);
    prop("BestSubOfflineRewardModel", &M::BestSubOfflineRewardModel);
    prop("BestSubOfflineRewardIcon", &M::BestSubOfflineRewardIcon);
    prop("BestSubOfflineRewardGet", &M::BestSubOfflineRewardGet);
    prop("OfflineRewardRatio", &M::OfflineRewardRatio);
    prop("OfflineRewardRatioPercentFormat", &M::OfflineRewardRatioPercentFormat);
    prop("OffLineCarsPlay", &M::OffLineCarsPlay);
    prop("BossTextureName", &M::BossTextureName);
    prop("BossName", &M::BossName);
    prop("BossShortName", &M::BossShortName);
    prop("BossSlogan", &M::BossSlogan);
    prop("BossDesc", &M::BossDesc);
    prop("BossIcon", &M::BossIcon);
    // A second name for the BossIcon getter, so both names give the same icon. A notification for
    // one name does not mention the other.
    prop("BossHeadIconName", &M::BossIcon);
    prop("BossBgName", &M::BossBgName);
    prop("BossBadge", &M::BossBadge);
    prop("BossSplash", &M::BossSplash);
    prop("BossFigureName", &M::BossFigureName);
    prop("BossScore", &M::BossScore);
    prop("MasterIsSelf", &M::MasterIsSelf);
    prop("RobbedCount", &M::RobbedCount);
    prop("ProtectCount", &M::ProtectCount);
    prop("ClaimState", &M::ClaimState);
    prop("MasterIcon", &M::MasterIcon);
    prop("MasterName", &M::MasterName);
    prop("MasterLevel", &M::MasterLevel);
    prop("MasterElapse", &M::MasterElapse);
    prop("MasterDuration", &M::MasterDuration);
    prop("CurLevelPlayerRank", &M::CurLevelPlayerRank, &M::SetCurLevelPlayerRank);
    prop("IsRankUp", &M::IsRankUp, &M::SetIsRankUp);
    prop("RemainLevelToBoss", &M::RemainLevelToBoss, &M::SetRemainLevelToBoss);
    prop("IsLastLevel", &M::IsLastLevel, &M::SetIsLastLevel);
    prop("IsCurLevel", &M::IsCurLevel, &M::SetIsCurLevel);
    prop("ShowRemainLevelDesc", &M::ShowRemainLevelDesc, &M::SetShowRemainLevelDesc);
    prop("IsSelectedOnMap", &M::IsSelectedOnMap, &M::SetIsSelectedOnMap);
    prop("UnlockStateOnShow", &M::UnlockStateOnShow, &M::SetUnlockStateOnShow);
    prop("IsPlayUnlock", &M::IsPlayUnlock);
    prop("IsPlayUnlockFx", &M::IsPlayUnlockFx);
    prop("LevelOffLineGrids", &M::LevelOffLineGridsList);
    prop("SubLevelModelList", &M::SubLevels);
    prop("BossRewardItems", &M::BossRewardList);
    prop("MasterRewardItems", &M::MasterRewardList);
    prop("OwnMasterRewardItems", &M::OwnMasterRewardList);
    prop("MasterSubLevelModel", &M::MasterSubLevelModel, &M::SetMasterSubLevelModel);
    prop("RobRewardIconName", &M::RobRewardIconName);
    prop("RobRewardCountRangeDesc", &M::RobRewardCountRangeDesc);
    prop("TemplyProtectCount", &M::TemplyProtectCount);
    prop("TemplyIsMasterSelf", &M::TemplyIsMasterSelf);
    prop("MasterMapCommand", &M::MasterMapCommand);
    prop("SelectCommand", &M::SelectCommand);
    prop("BackConmand", &M::BackConmand);
    prop("OpenChooseOffLineCarCommand", &M::OpenChooseOffLineCarCommand);
}
// Registers the sub-level's names under the same rule. Only IndexOfList, UnlockStateOnShow,
// IsCurLevel and IsSelected have setters; the rest follow from the row, the state message or the
// owning level.
ZANDREL_REFLECT(Corvane::Zandrel::SubLevelItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::SubLevelItemModel;
    prop("LevelID", &M::LevelID);
    prop("SubLevelID", &M::SubLevelID);
    prop("LevelRewardModel", &M::LevelRewardModel);
    prop("OfflineRewardModel", &M::OfflineRewardModel);
    prop("UnlockState", &M::UnlockState);
    prop("CurLevelUnlockState", &M::CurLevelUnlockState);
    prop("LevelRewardState", &M::LevelRewardState);
    prop("ComplateStage", &M::ComplateStage);
    prop("UnlockedStage", &M::UnlockedStage);
    prop("IndexOfList", &M::IndexOfList, &M::SetIndexOfList);
    prop("SubLevelOrder", &M::SubLevelOrder);
    prop("HeartCost", &M::HeartCost);
    prop("HasMaster", &M::HasMaster);
    prop("ChallengeScore", &M::ChallengeScore);
    prop("BadgeIconName", &M::BadgeIconName);
    prop("BestScore", &M::BestScore);
    prop("BestScoreString", &M::BestScoreString);
    prop("GreenBestScoreString", &M::GreenBestScoreString);
    prop("ChallengeScoreFormat", &M::ChallengeScoreFormat);
    prop("MapNodeTitle", &M::MapNodeTitle);
    prop("LevelFormat", &M::LevelFormat);
    prop("UnlockStateOnShow", &M::UnlockStateOnShow, &M::SetUnlockStateOnShow);
    prop("IsCurLevel", &M::IsCurLevel, &M::SetIsCurLevel);
    prop("IsSelected", &M::IsSelected, &M::SetIsSelected);
    prop("SelectCommand", &M::SelectCommand);
    prop("ClaimLevelRewardCommand", &M::ClaimLevelRewardCommand);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::AnimatorTrigger;
using DataBinding::RelayCommand;

// A missing translation gives an empty string, so callers can put the result straight into a text.
std::string LocalText(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}

// Looks a text up by the string key stored in a table row, where LocalText takes a numeric id. An
// unknown key gives an empty string, not the key itself.
std::string Key(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or("");
}

// The tutorial bits after which story levels cost their hearts.
constexpr uint32_t FirstGamesDone = static_cast<uint32_t>(TutorialStorageFlag::FirstGame) |
                                    static_cast<uint32_t>(TutorialStorageFlag::HomeCarAnimAndSecondGame) |
                                    static_cast<uint32_t>(TutorialStorageFlag::ThirdGame);

// The percent format scales by 100 and keeps no decimals, so 0.5 reads "50%".
std::string Percent(float ratio)
{
    return Engine::Format::Composite("{0:0%}", ratio);
}
} // namespace

// ---------------------------------------------------------------- LevelItemModel

LevelItemModel::LevelItemModel()
    : isPlayUnlock(std::make_shared<AnimatorTrigger>()), isPlayUnlockFx(std::make_shared<AnimatorTrigger>()),
      levelOffLineGrids(std::make_shared<List<LevelOffLineGridItemModel>>()),
      subLevels(std::make_shared<List<SubLevelItemModel>>()),
      bossRewardItems(std::make_shared<List<RewardItemModel>>()),
      masterRewardItems(std::make_shared<List<RewardItemModel>>()),
      ownMasterRewardItems(std::make_shared<List<RewardItemModel>>())
{
    // An empty message stands in until the first push, so the getters can dereference
    // LevelStateMsg() without a null test. SetLevelStateMsg refuses null to keep that rule. The
    // placeholder needs no change handler.
    state.Set(std::make_shared<LevelState>(), nullptr);
    // Names and descriptions are translated on each read, so a language switch only has to make
    // the views read everything again.
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

// Delegates first so that the lists and the placeholder state exist before they are filled. The
// status pass comes last because it writes its text on the entries the two steps before it create.
LevelItemModel::LevelItemModel(std::shared_ptr<const LevelData> row) : LevelItemModel()
{
    data = std::move(row);
    // Without a row the model stays usable: the getters that read the row fall back to 0 or an
    // empty string, and the reward lists stay empty.
    if (!data) return;
    const auto& table = GameDataSet::Instance();
    bossData = table.GetLevelBossData(data->LevelBossID);
    masterData = table.GetLevelMasterData(data->LevelMasterID);
    // A missing boss or master row is only logged. The getters test bossData and masterData
    // themselves, so the rest of the level still works.
    if (!bossData || !masterData)
        Engine::Debug::LogWarning(Engine::Format::Composite(
            "Level {0} has no {1} row; its boss and master rewards stay empty", data->LevelID,
            !bossData && !masterData ? "boss or master" : (!bossData ? "boss" : "master")));
    BuildRewards();
    RefreshOwnMasterRewards();
    RefreshMasterRewardStatus();
}

LevelItemModel::~LevelItemModel() = default;

// Fills the boss and master lists from the tables. It appends without clearing, so it must run
// once per model, as the constructor does. The boss rewards are added before the master row is
// tested, so a level without a master still shows them.
void LevelItemModel::BuildRewards()
{
    if (bossData)
        for (const auto& reward : bossData->RewardItems) bossRewardItems->Add(std::make_shared<RewardItemModel>(reward));
    if (!masterData) return;
    for (const auto& reward : masterData->RewardItems) masterRewardItems->Add(std::make_shared<RewardItemModel>(reward));
    if (masterData->RobRewardItems.empty()) return;
    const Reward& rob = masterData->RobRewardItems.front();
    // Only the first rob reward is described. When it is not a currency, or its currency row is
    // missing, the icon name is not set but the range text below is still built.
    if (rob.ItemType == ItemType::Currency)
        if (const auto currency = GameDataSet::Instance().GetCurrencyItemData(rob.ItemID))
            robRewardIconName = currency->IconName;
    // 32-bit products, as the server computes the robbed amount.
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(rob.Amount) *
                                          static_cast<uint32_t>(masterData->RobbedRewardFactor.MinValue));
    const auto high = static_cast<int32_t>(static_cast<uint32_t>(rob.Amount) *
                                           static_cast<uint32_t>(masterData->RobbedRewardFactor.MaxValue));
    // With an amount of 100 and a factor range of 2 to 5, this reads "200-500".
    robRewardCountRangeDesc = Engine::Format::Composite("{0}-{1}", low, high);
}

// Rebuilds the list of what the player's claims add up to: the master rewards, each multiplied by
// the claim count. The list object itself is kept and only its entries are replaced, so a view
// bound to the list stays bound.
void LevelItemModel::RefreshOwnMasterRewards()
{
    ownMasterRewardItems->Clear();
    if (!masterData) return;
    const int32_t claims = LevelStateMsg()->ClaimCount();
    for (const auto& reward : masterData->RewardItems) {
        auto entry = std::make_shared<RewardItemModel>();
        // An amount of 50 with 3 claims gives 150; with no claims yet, the entry stays in the list
        // with 0. The product is formed unsigned because signed overflow would be undefined
        // behaviour in C++, while this wraps.
        entry->SetRewardItemInfo(reward.ItemType, reward.ItemID,
                                 static_cast<int32_t>(static_cast<uint32_t>(reward.Amount) * static_cast<uint32_t>(claims)));
        ownMasterRewardItems->Add(std::move(entry));
    }
}

// Writes the text shown on each master reward, in both lists: the translated lock text while the
// level is locked, otherwise the entry's own count. It works on existing entries, so it has to
// follow a rebuild of the own-rewards list.
void LevelItemModel::RefreshMasterRewardStatus()
{
    const bool locked = UnlockState() == LevelUnlockState::Lock;
    const std::string lockText = locked ? LocalText(TranslationID::LevelItem_Lock_Score) : std::string();
    for (const auto* list : {masterRewardItems.get(), ownMasterRewardItems.get()})
        for (const auto& entry : *list)
            entry->SetCollectCount(locked ? lockText : std::to_string(entry->Count()));
}

// Swaps in a new state message; null is ignored and the previous message stays. The swap comes
// first because every refresh below reads through LevelStateMsg(). The own rewards are rebuilt
// before the status pass so that the new entries also get their lock or count text.
void LevelItemModel::SetLevelStateMsg(std::shared_ptr<LevelState> message)
{
    if (!message) return;
    state.Set(std::move(message), [this](std::string_view name) { OnStateChanged(name); });
    RefreshOwnMasterRewards();
    RefreshMasterRewardStatus();
    SetUnlockStateOnShow(LevelStateMsg()->UnlockState());
    // These two are copies taken at the moment of the swap. A later ProtectCount or AttackByPlayer
    // change inside the same message does not reach them, whereas ProtectCount() and
    // MasterIsSelf() read the live value.
    TemplyProtectCount = LevelStateMsg()->ProtectCount();
    TemplyIsMasterSelf = LevelStateMsg()->AttackByPlayer();
    // Needed even though SetUnlockStateOnShow can notify everything, because that happens only
    // when the unlock state differs from the one held.
    NotifyAllPropertiesChanged();
}

// Handles single-field changes within the current message. The claim count changes the multiplied
// amounts, so the list is rebuilt; claim state and protect count are read directly by their
// getters and need only a notification.
void LevelItemModel::OnStateChanged(std::string_view name)
{
    if (name == "ClaimCount") RefreshOwnMasterRewards();
    else if (name == "AttackByPlayer") RefreshMasterRewardStatus();
    else if (name == "ClaimState") NotifyPropertyChanged("ClaimState");
    else if (name == "ProtectCount") NotifyPropertyChanged("ProtectCount");
}

// The position in the list becomes the sub-level's index and its number in the map title, so the
// calls must come in play order. RequireSocre and BestSubOfflineRewardModel rely on that order
// too. If several sub-levels have a master, the last one added is kept.
void LevelItemModel::AddSubLevel(const std::shared_ptr<SubLevelItemModel>& sub)
{
    if (!sub) return;
    subLevels->Add(sub);
    sub->SetIndexOfList(subLevels->Count() - 1);
    if (sub->HasMaster()) SetMasterSubLevelModel(sub);
}

// A null name stands for all properties.
void LevelItemModel::RefreshPropertyChanged(const char* propertyName)
{
    if (!propertyName) NotifyAllPropertiesChanged();
    else NotifyPropertyChanged(propertyName);
}

// Detaches the sub-levels from whoever set their SelectCommand and clears the selection. The claim
// command is left alone because each sub-level creates that one itself.
void LevelItemModel::ClearCallBack()
{
    for (const auto& sub : *subLevels) {
        sub->SelectCommand = nullptr;
        sub->SetIsSelected(false);
    }
}

int32_t LevelItemModel::LevelID() const
{
    return data ? data->LevelID : 0;
}

std::string LevelItemModel::LevelName() const
{
    return data ? Key(data->LevelName) : std::string();
}

std::string LevelItemModel::LevelNameFormat() const
{
    return Engine::Format::Composite("{0}.{1}", LevelID(), LevelName());
}

// Hides the name of a locked level: level 3 reads "3. ? ? ? ? ?" until it is unlocked, then "3. "
// followed by the translated name.
std::string LevelItemModel::LevelForamtName() const
{
    if (UnlockState() == LevelUnlockState::Lock) return Engine::Format::Composite("{0}. ? ? ? ? ?", LevelID());
    return Engine::Format::Composite("{0}. {1}", LevelID(), LevelName());
}

// This getter and the four after it return the table value as it stands. Unlike LevelName, they do
// no translation lookup.
std::string LevelItemModel::LevelIconName() const { return data ? data->LevelIconName : std::string(); }
std::string LevelItemModel::LevelMapIconName() const { return data ? data->LevelMapIconName : std::string(); }
std::string LevelItemModel::WheelIcon() const { return data ? data->WheelIcon : std::string(); }
std::string LevelItemModel::UnlockDesc() const { return data ? data->UnlockDesc : std::string(); }
std::string LevelItemModel::BadgeIconName() const { return data ? data->MapBadgeIconName : std::string(); }

LevelUnlockState LevelItemModel::UnlockState() const
{
    return LevelStateMsg()->UnlockState();
}

// The last id in the row's sub-level list, or 0 when there is none. It comes from the row and not
// from subLevels, so it is available before any AddSubLevel call.
int32_t LevelItemModel::MasterLevelID() const
{
    return data && !data->SubLevels.empty() ? data->SubLevels.back() : 0;
}

// Shows a number only while the level is open and unfinished; a finished level shows a translated
// text instead of its score. Any other state shows the lock text.
std::string LevelItemModel::BestScoreFormat() const
{
    switch (UnlockState()) {
    case LevelUnlockState::Finish: return LocalText(TranslationID::LevelItem_FinishLevel);
    case LevelUnlockState::Unlock: return std::to_string(LevelStateMsg()->BestScore());
    default: return LocalText(TranslationID::LevelItem_Lock_Score);
    }
}

// The best score of the player as a whole, not of this level; the level's own value is in its
// state message. Reads 0 until the player message exists.
int32_t LevelItemModel::PlayerBestScore() const
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->BestScore() : 0;
}

// The challenge score of the last sub-level added, which is the target the player's best score is
// measured against. Reads 0 before sub-levels are added.
int32_t LevelItemModel::RequireSocre() const
{
    return subLevels->Count() > 0 ? (*subLevels)[subLevels->Count() - 1]->ChallengeScore() : 0;
}

// The ratio is not clamped: a best score of 300 against 400 gives 0.75, and 500 against 400 gives
// 1.25.
float LevelItemModel::BestScoreRotio() const
{
    return static_cast<float>(PlayerBestScore()) / static_cast<float>(RequireSocre());
}

std::string LevelItemModel::CurScoreOfLevelFormat() const
{
    return Engine::Format::Composite("<color=#B1E50A>{0}</color>/{1}", PlayerBestScore(), RequireSocre());
}

// The share of sub-levels that are not locked, finished ones included: 2 of 5 gives 0.4. The empty
// list is handled first to avoid dividing by zero.
float LevelItemModel::ControlProgress() const
{
    if (subLevels->Count() == 0) return 0.0f;
    int32_t open = 0;
    for (const auto& sub : *subLevels)
        if (sub->UnlockState() != LevelUnlockState::Lock) ++open;
    return static_cast<float>(open) / static_cast<float>(subLevels->Count());
}

std::string LevelItemModel::ControlProgressPercentFormat() const
{
    return Percent(ControlProgress());
}

// Picks by position, not by comparing amounts: each open sub-level replaces the one before, so the
// last open one wins. Starting from the first sub-level gives a fully locked level something to
// show. The result can still be null when the chosen sub-level has no offline reward.
std::shared_ptr<RewardItemModel> LevelItemModel::BestSubOfflineRewardModel() const
{
    if (subLevels->Count() == 0) return nullptr;
    std::shared_ptr<RewardItemModel> best = (*subLevels)[0]->OfflineRewardModel();
    for (const auto& sub : *subLevels)
        if (sub->UnlockState() != LevelUnlockState::Lock) best = sub->OfflineRewardModel();
    return best;
}

std::string LevelItemModel::BestSubOfflineRewardIcon() const
{
    const auto best = BestSubOfflineRewardModel();
    return best ? best->IconName() : std::string();
}

std::string LevelItemModel::BestSubOfflineRewardGet() const
{
    const auto best = BestSubOfflineRewardModel();
    return Engine::Format::Composite("x{0}/min", best ? best->CollectCount() : std::string());
}

// Adds the bonuses of the assigned cars to the share of grids that are filled. With 4 grids, 2 of
// them holding cars worth 0.1 and 0.2, the result is 0.3 + 0.5 = 0.8, shown as 80%.
float LevelItemModel::OfflineRewardRatio() const
{
    const auto grids = GameDataSet::Instance().GetLevelOffLineGridsData(LevelID());
    // A level without grid rows earns nothing extra (and reads 0%).
    if (grids.empty()) return 0.0f;
    const auto& stateMsg = GameStateManager::Instance().StateMsg();
    const auto& cars = BagManager::Instance().CharacterItemDic();
    float sum = 0.0f;
    int32_t filled = 0;
    for (const auto& grid : grids) {
        // Skipped grids still count in grids.size() below, so they lower the filled share. Without
        // a game state message every grid is skipped and the ratio is 0.
        if (!grid || !stateMsg) continue;
        const auto* gridState = stateMsg->LevelOffLineGridStates().Find(grid->itemID);
        if (!gridState || !*gridState) continue;
        const std::string car = (*gridState)->FillItemID().value_or("");
        if (car.empty()) continue;
        ++filled;
        // The grid was already counted as filled above, so a car that is not found in the bag adds
        // no bonus of its own but still raises the filled share.
        if (const auto it = cars.find(car); it != cars.end() && it->second)
            sum += it->second->LevelOffLine() + it->second->BreakThroughOffLine();
    }
    return sum + static_cast<float>(filled) / static_cast<float>(grids.size());
}

std::string LevelItemModel::OfflineRewardRatioPercentFormat() const
{
    return Percent(OfflineRewardRatio());
}

std::string LevelItemModel::BossTextureName() const { return bossData ? bossData->BossNameWhite : std::string(); }
std::string LevelItemModel::BossName() const { return bossData ? Key(bossData->ItemName) : std::string(); }
std::string LevelItemModel::BossShortName() const { return bossData ? Key(bossData->ItemShortName) : std::string(); }
std::string LevelItemModel::BossSlogan() const { return bossData ? Key(bossData->Slogan) : std::string(); }
std::string LevelItemModel::BossDesc() const { return bossData ? Key(bossData->Description) : std::string(); }
std::string LevelItemModel::BossIcon() const { return bossData ? bossData->ItemIcon : std::string(); }
std::string LevelItemModel::BossBgName() const { return bossData ? bossData->BossBgName : std::string(); }
std::string LevelItemModel::BossBadge() const { return bossData ? bossData->BossBadge : std::string(); }
std::string LevelItemModel::BossSplash() const { return bossData ? bossData->ItemSplash : std::string(); }
std::string LevelItemModel::BossFigureName() const { return bossData ? bossData->ItemMainMenuSplash : std::string(); }
int32_t LevelItemModel::BossScore() const { return bossData ? bossData->LevelBossScore : 0; }

// Decides which side the Master getters below describe: the player when true, otherwise the AI
// opponent named in the state message.
bool LevelItemModel::MasterIsSelf() const { return LevelStateMsg()->AttackByPlayer(); }
int32_t LevelItemModel::RobbedCount() const { return LevelStateMsg()->RobbedCount(); }
int32_t LevelItemModel::ProtectCount() const { return LevelStateMsg()->ProtectCount(); }
MissionState LevelItemModel::ClaimState() const { return LevelStateMsg()->ClaimState(); }

std::string LevelItemModel::MasterIcon() const
{
    if (MasterIsSelf()) return PlayerCharacter::Instance().PlayerIcon().value_or("");
    return LevelStateMsg()->AiHeadIcon().value_or("");
}

std::string LevelItemModel::MasterName() const
{
    if (MasterIsSelf()) return PlayerCharacter::Instance().PlayerName();
    return LevelStateMsg()->AiName().value_or("");
}

// The player's own level is not given here; 0 takes its place when the player is the master.
int32_t LevelItemModel::MasterLevel() const
{
    return MasterIsSelf() ? 0 : LevelStateMsg()->AiLevel();
}

// How long the current master has held the level, counted from StartTime for the player and from
// LastAIDate for the AI. It is measured against the clock on each read, so a running display has
// to read it again.
std::string LevelItemModel::MasterElapse() const
{
    const auto& msg = *LevelStateMsg();
    const Engine::TimeSpan held = Engine::DateTime::Now() - (MasterIsSelf() ? msg.StartTime() : msg.LastAIDate());
    // Total hours, cut to a whole number, keep counting past a day: 26 hours and 5 minutes reads
    // "26:05:00", where the hours component alone would start again at 2.
    const auto hours = static_cast<int64_t>(std::trunc(held.TotalHours()));
    return Engine::Format::Composite("{0:D2}:{1:D2}:{2:D2}", hours, held.Minutes(), held.Seconds());
}

std::string LevelItemModel::MasterDuration() const
{
    // The hours keep their fraction and are placed into the translated text, which serves as the
    // format string. A level without a master row shows 0 hours.
    const double hours = masterData ? masterData->Duration.TotalHours() : 0.0;
    return Engine::Format::Composite(LocalText(TranslationID::Mastermenu_RewardTime), hours);
}

void LevelItemModel::SetCurLevelPlayerRank(int32_t value) { SetProperty(curLevelPlayerRank, value, "CurLevelPlayerRank"); }
void LevelItemModel::SetIsRankUp(int32_t value) { SetProperty(isRankUp, value, "IsRankUp"); }
void LevelItemModel::SetRemainLevelToBoss(int32_t value) { SetProperty(remainLevelToBoss, value, "RemainLevelToBoss"); }
void LevelItemModel::SetIsLastLevel(bool value) { SetProperty(isLastLevel, value, "IsLastLevel"); }
void LevelItemModel::SetIsCurLevel(bool value) { SetProperty(isCurLevel, value, "IsCurLevel"); }
void LevelItemModel::SetShowRemainLevelDesc(bool value)
{
    SetProperty(showRemainLevelDesc, value, "ShowRemainLevelDesc");
}
void LevelItemModel::SetIsSelectedOnMap(bool value) { SetProperty(isSelectedOnMap, value, "IsSelectedOnMap"); }

void LevelItemModel::SetUnlockStateOnShow(LevelUnlockState value)
{
    // When SetProperty reports a change, every property is announced as well, not only this one.
    // Setting the same value again does not trigger that second step.
    if (SetProperty(unlockStateOnShow, value, "UnlockStateOnShow")) NotifyAllPropertiesChanged();
}

void LevelItemModel::SetMasterSubLevelModel(std::shared_ptr<SubLevelItemModel> value)
{
    SetProperty(masterSubLevel, std::move(value), "MasterSubLevelModel");
}

// ---------------------------------------------------------------- SubLevelItemModel

SubLevelItemModel::SubLevelItemModel()
{
    languageChanged =
        Localization::Instance().LanguageChanged.Subscribe([this] { NotifyPropertyChanged("MapNodeTitle"); });
}

// The claim command is created before the row is tested, so it exists even for a model without a
// row. The level reward always comes with the row, but the offline reward is optional: it takes
// the first entry of the offline table for this sub-level's id and stays null when there is none.
SubLevelItemModel::SubLevelItemModel(std::shared_ptr<const SubLevelData> row, const std::shared_ptr<LevelItemModel>& levelModel)
    : data(std::move(row)), level(levelModel)
{
    ClaimLevelRewardCommand = std::make_shared<RelayCommand>([this] { ClaimLevelReward(); });
    if (!data) return;
    levelRewardModel = std::make_shared<RewardItemModel>(data->LevelReward);
    if (const auto offline = GameDataSet::Instance().GetPlayerOffLineLevelData(data->LevelID);
        offline && !offline->Rewards.empty())
        offlineRewardModel = std::make_shared<OffLineRewardItemModel>(offline->Rewards.front());
}

SubLevelItemModel::~SubLevelItemModel() = default;

// Unlike the level's counterpart, this accepts null, after which the getters fall back to locked,
// no reward and score 0. An empty name from the message means that everything may have changed;
// any other name is passed on as it is, so message fields and properties have to share their
// names.
void SubLevelItemModel::SetMessage(std::shared_ptr<SubLevelState> message)
{
    state.Set(std::move(message), [this](std::string_view name) {
        if (name.empty()) {
            NotifyAllPropertiesChanged();
            return;
        }
        const std::string changed(name);
        NotifyPropertyChanged(changed);
        if (name == "LevelRewardState") NotifyPropertyChanged(changed);
    });
    SetUnlockStateOnShow(state ? state->UnlockState() : LevelUnlockState::Lock);
    NotifyAllPropertiesChanged();
}

// Does nothing unless the reward is claimable and a server service is present. This method does
// not change the reward state; that value comes from the state message. A refused claim raises no
// fly event.
void SubLevelItemModel::ClaimLevelReward()
{
    if (!state || state->LevelRewardState() != RewardState::CanClaim) return;
    auto& client = ClientService::Instance();
    if (!client.HasServerService()) return;
    // The reward flies to its counter once the server has granted it.
    claimReply = client.ReplyClaimSubLevelRewardEvent.Subscribe(
        [this](ClaimRewardResult result, const std::shared_ptr<RewardReplyMessage>&) {
            claimReply.Reset();
            if (result == ClaimRewardResult::Success && levelRewardModel && levelRewardModel->FlyEvent())
                levelRewardModel->FlyEvent()->Raise(true);
        });
    // Sent after subscribing, so that a reply raised during this very call still finds its
    // handler.
    client.ServerService().ClaimSubLevelReward(LevelID());
}

void SubLevelItemModel::SetLevelRewardModel(std::shared_ptr<RewardItemModel> value)
{
    SetProperty(levelRewardModel, std::move(value), "LevelRewardModel");
}

void SubLevelItemModel::SetOfflineRewardModel(std::shared_ptr<OffLineRewardItemModel> value)
{
    SetProperty(offlineRewardModel, std::move(value), "OfflineRewardModel");
}

int32_t SubLevelItemModel::LevelID() const
{
    return data ? data->LevelID : 0;
}

// Points into the shared row, so it is valid only as long as that row is held. Null without a row.
const Reward* SubLevelItemModel::LevelReward() const
{
    return data ? &data->LevelReward : nullptr;
}

LevelUnlockState SubLevelItemModel::UnlockState() const
{
    return state ? state->UnlockState() : LevelUnlockState::Lock;
}

RewardState SubLevelItemModel::LevelRewardState() const
{
    return state ? state->LevelRewardState() : RewardState::NonReward;
}

// A finished level makes all its sub-levels count as complete, whatever their own state says.
// Otherwise the sub-level's own state decides.
bool SubLevelItemModel::ComplateStage() const
{
    const auto owner = level.lock();
    if (!owner) return false;
    if (owner->UnlockState() == LevelUnlockState::Finish) return true;
    return state && state->UnlockState() == LevelUnlockState::Finish;
}

// True only for the exact state Unlock, so a finished sub-level reads false. If the level is
// finished while this sub-level is still at Unlock, both this and ComplateStage are true.
bool SubLevelItemModel::UnlockedStage() const
{
    const auto owner = level.lock();
    if (!owner || owner->UnlockState() == LevelUnlockState::Lock) return false;
    return state && state->UnlockState() == LevelUnlockState::Unlock;
}

// Keeps the zero-based index and the one-based number in step: index 0 is sub-level 1. It raises
// no notification, so bound views pick the values up with the next full one, such as the one in
// SetMessage.
void SubLevelItemModel::SetIndexOfList(int32_t value)
{
    indexOfList = value;
    subLevelOrder = value + 1;
}

// While a tutorial director exists, sub-levels are free until the first games are done. Without a
// director the table cost applies at once.
int32_t SubLevelItemModel::HeartCost() const
{
    if (!data) return 0;
    if (ITutorialDirector::Exists()) {
        const auto& stateMsg = GameStateManager::Instance().StateMsg();
        const uint32_t bits = stateMsg ? stateMsg->TriggerTutorialState() : 0u;
        // Compares against the whole mask, so having two of the three bits set still costs
        // nothing. A missing state message counts as no bits set and is free as well.
        if ((bits & FirstGamesDone) != FirstGamesDone) return 0;
    }
    return data->HeartCost;
}

bool SubLevelItemModel::HasMaster() const
{
    return data && data->HasMaster;
}

// Asks the game state manager for the score of this sub-level's id instead of reading a fixed
// number from the row, and does so again on each read.
int32_t SubLevelItemModel::ChallengeScore() const
{
    return data ? GameStateManager::Instance().CaculateChallengeScore(data->LevelID) : 0;
}

std::string SubLevelItemModel::BadgeIconName() const
{
    const auto owner = level.lock();
    return owner ? owner->BadgeIconName() : std::string();
}

int32_t SubLevelItemModel::BestScore() const
{
    return state ? state->BestScore() : 0;
}

std::string SubLevelItemModel::BestScoreString() const
{
    return Engine::Format::Composite("{0}/{1}", BestScore(), ChallengeScore());
}

std::string SubLevelItemModel::GreenBestScoreString() const
{
    return Engine::Format::Composite("<color=\"#28FF00\">{0}/{1}</color>", BestScore(), ChallengeScore());
}

// The quad tag places the score icon inline in the text. The number stands outside the colour tag,
// so it keeps the colour of the text element.
std::string SubLevelItemModel::ChallengeScoreFormat() const
{
    return Engine::Format::Composite("<color=\"#00000000\"><quad name={0} size=30 /></color>{1}",
                                     PlayerCharacter::ConvertMapScoreIcon(), ChallengeScore());
}

// The second sub-level of level 3 reads "3-2". The second number is set by AddSubLevel, so the
// title is right only after the sub-level has been added. Empty when the level no longer exists.
std::string SubLevelItemModel::MapNodeTitle() const
{
    const auto owner = level.lock();
    if (!owner) return {};
    return Engine::Format::Composite("{0}-{1}", owner->LevelID(), subLevelOrder);
}

// Announces only its own name, where the level's setter announces everything; SetMessage follows
// it with a full notification.
void SubLevelItemModel::SetUnlockStateOnShow(LevelUnlockState value)
{
    SetProperty(unlockStateOnShow, value, "UnlockStateOnShow");
}
void SubLevelItemModel::SetIsCurLevel(bool value) { SetProperty(isCurLevel, value, "IsCurLevel"); }
void SubLevelItemModel::SetIsSelected(bool value) { SetProperty(isSelected, value, "IsSelected"); }

} // namespace Corvane::Zandrel
