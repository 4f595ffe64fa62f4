/*
 * Turns the outcome of a level into bindable values for the settlement screen and runs its two
 * commands. OpenSettlementPanel sets the result, sorts the rewards into three lists, announces the
 * properties and only then pushes the screen state. The text getters store nothing: they read the
 * open run and the global level record at each call. Playing again goes through the server, with
 * GameAgain subscribing and sending, and OnStartReply closing the subscription and loading the
 * scene. That subscription doubles as the flag for a pending request.
 */
#include "level/screens/GameSettlementViewModel.h"

#include "client/models/RewardItemModel.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/screens/MenuScreenHooks.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(GameSettlementViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = GameSettlementViewModel;
    // The only property here with a setter. Its name must stay the same as the one SetLevelFail
    // passes to SetProperty, or bindings would miss the change.
    prop("LevelFail", &C::LevelFail, &C::SetLevelFail);
    prop("ScrapMetalLevelEndRewards", &C::ScrapMetalLevelEndRewards);
    prop("ValuableLevelEndRewards", &C::ValuableLevelEndRewards);
    prop("DispatchLevelEndRewards", &C::DispatchLevelEndRewards);
    prop("CurStartLevelType", &C::CurStartLevelType);
    prop("LevelString", &C::LevelString);
    prop("FinalScoreFormat", &C::FinalScoreFormat);
    prop("ScrapMetalLevelEndReward", &C::ScrapMetalLevelEndReward);
    prop("GameAgainCommand", &C::GameAgainCommand);
    prop("BackMainMenuCommand", &C::BackMainMenuCommand);
}

using namespace Corvane::Zandrel;
using Corvane::DataBinding::RelayCommand;

namespace {

// Without a global manager this gives a default record, so the callers read its fields without a
// check.
GameGlobalManager::GlobalLevelMessage LevelInfo()
{
    if (auto global = GameGlobalManager::Instance()) return global->GlobalLevelInfo();
    return {};
}

// Adds the reward to its entry of the list (same item type and id), or appends a new entry.
void AddTo(GameSettlementViewModel::List& list, const Reward& reward)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        const auto& entry = list[static_cast<size_t>(i)];
        if (entry && entry->ItemType() == reward.ItemType && entry->ItemID() == reward.ItemID) {
            // Amounts of 3 and 5 for the same item end up as one entry of 8.
            entry->SetCount(entry->Count() + reward.Amount);
            return;
        }
    }
    list.Add(std::make_shared<RewardItemModel>(reward));
}

} // namespace

GameSettlementViewModel::GameSettlementViewModel()
    : scrapMetalLevelEndRewards(std::make_shared<List>()), valuableLevelEndRewards(std::make_shared<List>()),
      dispatchLevelEndRewards(std::make_shared<List>())
{
}

// The clone gets empty lists of its own, since copying the pointers would make both components
// fill the same ones. The commands, the subscription and sourceAdded are not copied either and
// start at their defaults.
GameSettlementViewModel::GameSettlementViewModel(const GameSettlementViewModel& other)
    : Cloneable(other), scrapMetalLevelEndRewards(std::make_shared<List>()),
      valuableLevelEndRewards(std::make_shared<List>()), dispatchLevelEndRewards(std::make_shared<List>())
{
}

GameSettlementViewModel::~GameSettlementViewModel() = default;

Engine::Ref<GameSettlementViewModel> GameSettlementViewModel::Instance()
{
    return Engine::SceneInstance<GameSettlementViewModel>::Get({.name = "GameSettlementViewModel"});
}

void GameSettlementViewModel::Awake()
{
    Engine::SceneInstance<GameSettlementViewModel>::Register(this);
}

void GameSettlementViewModel::OnDisable()
{
    Engine::SceneInstance<GameSettlementViewModel>::Unregister(this);
}

void GameSettlementViewModel::Start()
{
    // The second function decides whether the command can execute; GameAgain repeats the same test
    // before it sends anything.
    gameAgainCommand = std::make_shared<RelayCommand>([this] { GameAgain(); }, [this] { return !RequestPending(); });
    backMainMenuCommand = std::make_shared<RelayCommand>([] { ExitGameSceneToMainMenu(); });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void GameSettlementViewModel::OnDestroy()
{
    // The reply handler captures this component, so the subscription has to end before the
    // component is gone.
    startReply.Reset();
    // A component can be destroyed before its Start has run; the flag keeps it from removing a
    // source it never added.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

StartLevelType GameSettlementViewModel::CurStartLevelType() const
{
    return LevelInfo().curStartLevelType;
}

std::string GameSettlementViewModel::LevelString() const
{
    // An endless run has no level format.
    const auto* run = LevelContext::OpenRun();
    if (!run || CurStartLevelType() == StartLevelType::Endless) return std::string();
    return run->LevelFormat();
}

std::string GameSettlementViewModel::FinalScoreFormat() const
{
    const auto* run = LevelContext::OpenRun();
    // Fractions are cut off, not rounded: a total of 123.9 with a cap of 500 reads "123/500".
    // Without an open run the numbers are 0, and a start type other than the two below gives empty
    // text.
    const float total = run ? run->TotalScore() : 0.0f;
    switch (CurStartLevelType()) {
    case StartLevelType::Normal:
        return Engine::Format::Composite("{0}/{1}", static_cast<int32_t>(total),
                                         static_cast<int32_t>(run ? run->ScoreCap() : 0.0f));
    case StartLevelType::Endless:
        return std::to_string(static_cast<int32_t>(total));
    default:
        return {};
    }
}

std::shared_ptr<RewardItemModel> GameSettlementViewModel::ScrapMetalLevelEndReward() const
{
    // A single item for the screen: the first scrap-metal entry, or null when the list is empty.
    return scrapMetalLevelEndRewards->Count() > 0 ? (*scrapMetalLevelEndRewards)[0] : nullptr;
}

void GameSettlementViewModel::OpenSettlementPanel(int32_t battleWinType, const std::vector<Reward>& levelEndRewards)
{
    const auto* run = LevelContext::OpenRun();
    if (CurStartLevelType() == StartLevelType::Endless) {
        SetLevelFail(false);
    } else {
        const bool hasBoss = run && run->subLevel && run->subLevel->HasMaster;
        const int32_t winFlag =
            static_cast<int32_t>(hasBoss ? BattleWinType::BattleWinBoss : BattleWinType::EnoughScore);
        // battleWinType is a set of bits, so other flags may be present beside the one that
        // counts. Without an open run or a sub-level, the score flag decides.
        SetLevelFail((battleWinType & winFlag) == 0);
    }
    // The lists are reused, and AddTo sums into existing entries, so amounts from an earlier
    // settlement would be counted again if they stayed.
    scrapMetalLevelEndRewards->Clear();
    valuableLevelEndRewards->Clear();
    dispatchLevelEndRewards->Clear();
    for (const Reward& reward : levelEndRewards) {
        if (reward.Amount <= 0) continue;
        if (reward.ItemType == ItemType::Fragment) {
            // A missing record is a table fault: its lookup warns, and the reward is not shown.
            const auto fragment = GameDataSet::Instance().GetFragmentItemData(reward.ItemID);
            if (!fragment) continue;
            if (fragment->Catgory == FragmentCatgory::ScrapMetal)
                AddTo(*scrapMetalLevelEndRewards, reward);
            else if (fragment->Catgory == FragmentCatgory::DispatchToken)
                AddTo(*dispatchLevelEndRewards, reward);
        } else if (reward.ItemType == ItemType::ValuableItem) {
            AddTo(*valuableLevelEndRewards, reward);
        }
    }
    // Has to come after the lists and the fail flag are set. LevelString, FinalScoreFormat and
    // ScrapMetalLevelEndReward are computed and send no notice of their own, so bindings read them
    // again because of this call.
    NotifyAllPropertiesChanged();
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(SettlementMenu);
    // Raised even when the message box or screen manager is absent and its step was skipped.
    LevelContext::Current().events.SettlementOpened.Raise();
}

void GameSettlementViewModel::GameAgain()
{
    if (RequestPending()) return;
    const auto info = LevelInfo();
    auto& client = ClientService::Instance();
    // Subscribing comes before sending, so a reply that arrives during the call is still heard.
    // From here on RequestPending is true, and further presses do nothing.
    startReply = client.ReplyStartStoryLevelEvent.Subscribe(
        [this](LevelResult result, StartLevelType, int32_t) { OnStartReply(result); });
    client.ServerService().StartStoryLevel(info.curLevelID, info.curStartLevelType);
}

void GameSettlementViewModel::OnStartReply(LevelResult result)
{
    // Done first and for every result, so after a refusal the player can try again.
    startReply.Reset();
    if (result == LevelResult::Success) {
        const auto info = LevelInfo();
        LevelLoaderManager::LoadScene(info.sceneName.empty() ? std::string(DefaultLevelScene) : info.sceneName);
        return;
    }
    // Any other failure leaves the screen as it is, without a toast.
    if (result == LevelResult::NotEnoughHeart)
        if (auto toasts = ToastController::Instance())
            toasts->Show(Localization::Instance().Get(TranslationID::HeartResult_NotEnoughHeart).value_or(""));
}
