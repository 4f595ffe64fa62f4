/*
 * Backs the player's part of the main menu: name, avatar, hearts, endless allowance and level
 * track. Start builds the commands and the avatar list, registers the binding source, then
 * subscribes to server replies and watches the player mirror. Heart and endless values are read
 * straight from PlayerCharacter, so the watches only announce changes. A new name or avatar goes
 * from a command through a check to ServerService and comes back with the mirror. OnDestroy drops
 * the subscriptions and watches.
 */
#include "meta/menu/PlayerViewModel.h"

#include <cstdio>

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/PlayerItemModels.h"
#include "client/models/RewardItemModel.h"
#include "client/models/WatchedEntry.h"
#include "core/util/Utf8Text.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/motion/Tween.h"
#include "engine/reflection/Type.h"
#include "engine/ui/InputField.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MenuBoxes.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(Corvane::Zandrel::PlayerViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::PlayerViewModel;
    // The quoted names are the binding keys, and the setters and watches announce changes under
    // the same strings, so a rename must touch both places, odd spellings included.
    setting("NameFieldComponent", &C::NameFieldComponent);
    prop("PrePlayerLevel", &C::PrePlayerLevel, &C::SetPrePlayerLevel);
    prop("PlayerInfoMenu", &C::PlayerInfoMenu, &C::SetPlayerInfoMenu);
    prop("InLevelUpMenu", &C::InLevelUpMenu, &C::SetInLevelUpMenu);
    prop("LevelUpTrigger", &C::LevelUpTrigger, &C::SetLevelUpTrigger);
    prop("IsCountDown", &C::IsCountDown);
    prop("HeartCountdownForamt", &C::HeartCountdownForamt, &C::SetHeartCountdownForamt);
    prop("HeartCountForamt", &C::HeartCountForamt);
    prop("IsNewNameValid", &C::IsNewNameValid, &C::SetIsNewNameValid);
    prop("NewName", &C::NewName, &C::SetNewName);
    prop("PlayerLevelItemList", &C::PlayerLevelItemList, &C::SetPlayerLevelItemList);
    prop("HeadIconItems", &C::HeadIconItems, &C::SetHeadIconItems);
    prop("EndlessRemainTime", &C::EndlessRemainTime);
    prop("EndlessRemainTimeFormat", &C::EndlessRemainTimeFormat);
    prop("EndlessMaxScore", &C::EndlessMaxScore);
    prop("OpenInfoCommand", &C::OpenInfoCommand);
    prop("CloseCommand", &C::CloseCommand);
    prop("ChangeNameCommand", &C::ChangeNameCommand);
    prop("LevelUpCommand", &C::LevelUpCommand);
    prop("CloseLevelUpCommand", &C::CloseLevelUpCommand);
    prop("AddGoldCommand", &C::AddGoldCommand);
    prop("AddDiamondCommand", &C::AddDiamondCommand);
    prop("AddHeartCommand", &C::AddHeartCommand);
}

ZANDREL_REFLECT(Corvane::Zandrel::HeadController, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::HeadController;
    setting("headTable", &C::headTable);
    setting("headNameList", &C::headNameList);
}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;

void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

void OpenBox(const char* name)
{
    if (auto boxes = MessageBoxManager::Instance()) boxes->Open(name, std::make_shared<MessageBoxManager::MessageBoxArgs>());
}

void OfferVideo(AdCategory category)
{
    if (auto registry = InstanceManager::Instance(); registry && registry->ensureViewModel)
        registry->ensureViewModel->OpenViewAdPanel(category);
}

// The characters of a name as the rule counts them; a text that is not UTF-8 counts its bytes.
size_t Characters(const std::string& text)
{
    return Utf8Text::CodePoints(text).value_or(text.size());
}

std::string Cut(const std::string& text)
{
    return std::string(Utf8Text::Prefix(text, PlayerViewModel::MaxNameCharacters));
}

PlayerMessage* Message()
{
    return PlayerCharacter::Instance().PlayerMsg().get();
}

} // namespace

// ---- PlayerViewModel ----

PlayerViewModel::PlayerViewModel() : levelUpTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>()) {}

// A copy takes only the scene setting. It gets a trigger of its own, so firing one object's
// trigger does not fire the other's; lists, commands, watches and subscriptions stay empty until
// the copy's own Start.
PlayerViewModel::PlayerViewModel(const PlayerViewModel& other)
    : Cloneable(other), NameFieldComponent(other.NameFieldComponent),
      levelUpTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

// Defined here because the header only forward declares WatchedEntry, and unique_ptr needs the
// complete type to delete it.
PlayerViewModel::~PlayerViewModel() = default;

void PlayerViewModel::Start()
{
    playerLevelItemList = std::make_shared<List<PlayerLevelItemModel>>();
    headIconItems = std::make_shared<List<HeadIconItemModel>>();
    unlockRewardQueue.clear();
    const PlayerMessage* msg = Message();
    // Must be set before LoadData, which marks the level rows against it. Without a player message
    // it is 0.
    prePlayerLevel = msg ? msg->ClaimedLevel() : 0;
    timer = Timer(1.0f, false);
    newName = PlayerCharacter::Instance().PlayerName();
    BuildCommands();
    LoadData();
    BindUtility::AddSource(*this, BindingName);
    sourceAdded = true;

    auto& client = ClientService::Instance();
    // Subscribed before the first request below, so that its reply cannot arrive unheard.
    heartReply = client.ReplyHeartRefillCountdownEvent.Subscribe(
        [this](bool counting, Engine::TimeSpan remaining) { OnHeartCountdown(counting, remaining); });
    // The new name and avatar arrive with the player push.
    iconReply = client.ReplySetUserIconEvent.Subscribe([](AccountResult) {});
    nameReply = client.ReplySetUsernameEvent.Subscribe([](AccountResult) {});
    AskHeartCountdown();

    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    if (!player) return;
    playerWatch = std::make_unique<WatchedEntry<PlayerMessage>>();
    playerWatch->Set(player, [this](std::string_view name) {
        // An empty name is handled as a change of the whole message, so it counts as a change of
        // Level as well.
        if (name.empty() || name == "Level") UpdatePlayerLevelCurrentStatus();
    });
    heartWatch = std::make_unique<WatchedEntry<PlayerHeartMessage>>();
    heartWatch->Set(player->PlayerHeart(), [this](std::string_view) { NotifyAllPropertiesChanged(); });
    endlessWatch = std::make_unique<WatchedEntry<PlayerEndlessRankingMessage>>();
    endlessWatch->Set(player->PlayerEndlessRankingState(), [this](std::string_view name) {
        if (!name.empty() && name != "RemainTime") return;
        NotifyPropertyChanged("EndlessRemainTime");
        NotifyPropertyChanged("EndlessRemainTimeFormat");
    });
}

void PlayerViewModel::BuildCommands()
{
    openInfoCommand = std::make_shared<RelayCommand>([this] {
        // Resets the edit text to the player's name, so a draft left from an earlier visit neither
        // shows nor gets sent by the close command.
        SetNewName(PlayerCharacter::Instance().PlayerName());
        OpenBox(ScreenPanelsContainer::PlayerInfoMessagebox);
    });
    closeCommand = std::make_shared<RelayCommand>([this] {
        // Closing also finishes a rename with the text in NewName. An untouched NewName matches
        // the player's name, and EndNameEdit then sends nothing.
        EndNameEdit(newName);
        if (auto boxes = MessageBoxManager::Instance()) boxes->Close(ScreenPanelsContainer::PlayerInfoMessagebox, true);
    });
    changeNameCommand = std::make_shared<RelayCommand>([this] { StartNameEdit(); });
    levelUpCommand = std::make_shared<RelayCommand>([this] {
        OpenBox(ScreenPanelsContainer::PlayerLevelUpMessageBox);
        SetPlayerInfoMenu(true);
    });
    // The second function is the condition for running the command: it refuses while
    // ShowUnClaimedRewardAnim plays, because showUpgrade stays true until the last callback of the
    // sequence.
    closeLevelUpCommand = std::make_shared<RelayCommand>(
        [this] {
            if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
            SetPlayerInfoMenu(false);
        },
        [this] { return !showUpgrade; });
    addGoldCommand = std::make_shared<RelayCommand>([] { OfferVideo(AdCategory::FreeGold); });
    addDiamondCommand = std::make_shared<RelayCommand>([] { OfferVideo(AdCategory::FreeDiamond); });
    addHeartCommand = std::make_shared<RelayCommand>([] { OfferVideo(AdCategory::FreeStamina); });
}

void PlayerViewModel::LoadData()
{
    const auto icon = PlayerCharacter::Instance().PlayerIcon();
    for (const std::string& name : GameDataSet::Instance().headNameList) {
        auto item = std::make_shared<HeadIconItemModel>(name);
        // The item holds the command, so a strong pointer inside it would form a cycle and neither
        // would be freed. If the item is gone, lock gives null, which SelectedAvater ignores.
        std::weak_ptr<HeadIconItemModel> weak = item;
        item->SetSelectedCommand(std::make_shared<RelayCommand>([this, weak] { SelectedAvater(weak.lock()); }));
        item->SetIsSelected(icon && *icon == name);
        headIconItems->Add(item);
    }
    UpdatePlayerLevelCurrentStatus();
}

void PlayerViewModel::Update()
{
    // Full hearts stop the timer as well as the requests. Below capacity, say 3 of 5, the timer
    // runs on and each expiry sends one request.
    if (PlayerCharacter::Instance().Heart() >= PlayerCharacter::Instance().HeartCapacity()) return;
    timer.Update();
    if (!timer.IsEnd()) return;
    timer.Reset();
    AskHeartCountdown();
}

void PlayerViewModel::OnDestroy()
{
    // The field callbacks, the watches and the heart reply capture this, so they are dropped
    // before the object goes.
    ReleaseNameField();
    playerWatch.reset();
    heartWatch.reset();
    endlessWatch.reset();
    heartReply.Reset();
    iconReply.Reset();
    nameReply.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void PlayerViewModel::AskHeartCountdown()
{
    auto& client = ClientService::Instance();
    if (client.HasServerService()) client.ServerService().GetHeartRefillCountdown();
}

void PlayerViewModel::OnHeartCountdown(bool counting, Engine::TimeSpan remaining)
{
    if (!counting) return;
    char text[32];
    // Four minutes and seven seconds give "04:07". Two ints of up to 11 characters, the colon and
    // the terminator take 24 bytes, so 32 are enough.
    std::snprintf(text, sizeof text, "%02d:%02d", remaining.Minutes(), remaining.Seconds());
    SetHeartCountdownForamt(text);
}

// ---- renaming ----

bool PlayerViewModel::CheckName(const std::string& name)
{
    // Six characters pass, seven are cut. If the field hands the cut text back through
    // onValueChanged, it now has six and passes, so the correction does not repeat itself.
    if (Characters(name) <= MaxNameCharacters) return true;
    SetNewName(Cut(name));
    Toast(TranslationID::PlayerNameLimit);
    return false;
}

void PlayerViewModel::StartNameEdit()
{
    if (!NameFieldComponent) return;
    NameFieldComponent->ActivateInputField();
    fieldEnd = NameFieldComponent->onEndEdit.Subscribe([this](const std::string& text) { EndNameEdit(text); });
    fieldChanged = NameFieldComponent->onValueChanged.Subscribe([this](const std::string& text) { CheckName(text); });
    // Marks an edit as open rather than a bad name: EndNameEdit sets it back to true whatever the
    // text was.
    SetIsNewNameValid(false);
}

void PlayerViewModel::ReleaseNameField()
{
    fieldEnd.Reset();
    fieldChanged.Reset();
}

// The text is taken as a copy because the close command passes newName itself, which the
// SetNewName calls below change.
void PlayerViewModel::EndNameEdit(std::string text)
{
    // Goes first, so that the SetNewName calls below cannot come back in through the field's
    // events.
    ReleaseNameField();
    const std::string current = PlayerCharacter::Instance().PlayerName();
    if (text.empty()) {
        Toast(TranslationID::Character_ChangeNameError);
        SetNewName(current);
        text = current;
    }
    // The name sent is the one shown: cut to whole characters. A name that only differs from the
    // player's by the cut (a long guest name left as it was) is no rename.
    if (!CheckName(text)) text = newName;
    // With the current name "Guest123", leaving it untouched cuts text to "Guest1", which equals
    // Cut(current), so nothing is sent. "Anna" differs from both and is sent.
    if (text != current && text != Cut(current)) ClientService::Instance().ServerService().SetUsername(text);
    SetIsNewNameValid(true);
}

// ---- avatars ----

void PlayerViewModel::SelectedAvater(const std::shared_ptr<HeadIconItemModel>& item)
{
    if (!item || item->ItemIconName().empty() || item->IsSelected()) return;
    // Compares pointers, not names, so only the pressed entry ends up selected. The mark moves at
    // once, before the server has answered.
    for (int32_t i = 0; i < headIconItems->Count(); ++i) (*headIconItems)[i]->SetIsSelected((*headIconItems)[i] == item);
    const auto icon = PlayerCharacter::Instance().PlayerIcon();
    if (!icon || *icon != item->ItemIconName()) ClientService::Instance().ServerService().SetUserIcon(item->ItemIconName());
}

// ---- level track ----

void PlayerViewModel::UpdatePlayerLevelCurrentStatus()
{
    if (!playerLevelItemList) return;
    for (int32_t i = 0; i < playerLevelItemList->Count(); ++i) {
        auto& entry = *(*playerLevelItemList)[i];
        using Status = PlayerLevelItemModel::RewardBgStatus;
        const auto reward = entry.GetRewardItemModel();
        // The next level wins over the reward type. With prePlayerLevel 4, the row for level 5 is
        // Current even if it gives a character; other character rows are Special, and rows with
        // another reward or none are Normal.
        if (entry.TargetLevel() == prePlayerLevel + 1)
            entry.SetItemRewardBgStatus(Status::Current);
        else if (reward && reward->ItemType() == ItemType::Character)
            entry.SetItemRewardBgStatus(Status::Special);
        else
            entry.SetItemRewardBgStatus(Status::Normal);
    }
}

void PlayerViewModel::InitPlayerLevelClaimedRewardState()
{
    for (int32_t i = 0; i < playerLevelItemList->Count(); ++i) {
        auto& entry = *(*playerLevelItemList)[i];
        // Levels up to and including prePlayerLevel count as claimed: with 4, the row for level 4
        // is claimed and the one for 5 is not. The setters do not refresh this, so call it again
        // after the level or the list changes.
        entry.SetIsClaimed(prePlayerLevel >= entry.TargetLevel());
    }
}

void PlayerViewModel::ShowUnClaimedRewardAnim()
{
    startClaimLevelReward = false;
    showUpgrade = true;
    auto sequence = Engine::Sequence::Create().AppendInterval(0.5f);
    for (int32_t i = 0; i < playerLevelItemList->Count(); ++i) {
        // The callback holds the row, so it lives until its turn even if the list is replaced
        // meanwhile.
        const auto entry = (*playerLevelItemList)[i];
        if (entry->TargetLevel() <= prePlayerLevel) continue;
        sequence.AppendInterval(0.1f).AppendCallback([entry] {
            if (entry->ShowRewardTrigger()) entry->ShowRewardTrigger()->SetTrigger();
        });
    }
    sequence.AppendCallback([this] {
        startClaimLevelReward = true;
        showUpgrade = false;
    });
    sequence.SetOwner(*this);
}

// ---- unlock announcements ----

void PlayerViewModel::QueueUnlock(std::shared_ptr<RewardItemModel> reward)
{
    if (reward) unlockRewardQueue.push_back(std::move(reward));
}

void PlayerViewModel::ShowUnlockMessage()
{
    if (unlockRewardQueue.empty()) return;
    // Taken out of the queue before the panel opens, so that the close callback, which calls this
    // method again, finds the following entry. The chain ends when the queue is empty.
    auto next = std::move(unlockRewardQueue.front());
    unlockRewardQueue.pop_front();
    auto registry = InstanceManager::Instance();
    if (!registry || !registry->unlockItem) return;
    registry->unlockItem->OpenRewardItemModel(next, [this] { ShowUnlockMessage(); });
}

bool PlayerViewModel::CanOpenShopPanel() const
{
    const auto screens = ScreenManagerEx::Instance();
    const auto state = screens ? screens->CurrentState() : nullptr;
    // Answers false only in the shop state; having no screen manager or no current state counts as
    // yes.
    return !state || state->name != ScreenPanelsContainer::ShopMessageBox;
}

// ---- properties ----

void PlayerViewModel::SetPrePlayerLevel(int32_t value)
{
    // Only stores and announces the value; the row marks and claimed flags need
    // UpdatePlayerLevelCurrentStatus and InitPlayerLevelClaimedRewardState afterwards.
    SetProperty(prePlayerLevel, value, "PrePlayerLevel");
}
void PlayerViewModel::SetPlayerInfoMenu(bool value)
{
    SetProperty(playerInfoMenu, value, "PlayerInfoMenu");
}
void PlayerViewModel::SetInLevelUpMenu(bool value)
{
    SetProperty(inLevelUpMenu, value, "InLevelUpMenu");
}
void PlayerViewModel::SetLevelUpTrigger(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> value)
{
    SetProperty(levelUpTrigger, std::move(value), "LevelUpTrigger");
}
PlayerCharacter* PlayerViewModel::Player() const
{
    return &PlayerCharacter::Instance();
}
bool PlayerViewModel::IsCountDown() const
{
    return PlayerCharacter::Instance().Heart() < PlayerCharacter::Instance().HeartCapacity();
}
void PlayerViewModel::SetHeartCountdownForamt(const std::string& value)
{
    SetProperty(heartCountdownForamt, value, "HeartCountdownForamt");
}
std::string PlayerViewModel::HeartCountForamt() const
{
    // Three hearts of five read "3/5". Nothing is stored here, so heartWatch has to announce
    // changes.
    return std::to_string(PlayerCharacter::Instance().Heart()) + "/" +
           std::to_string(PlayerCharacter::Instance().HeartCapacity());
}
void PlayerViewModel::SetIsNewNameValid(bool value)
{
    SetProperty(isNewNameValid, value, "IsNewNameValid");
}
void PlayerViewModel::SetNewName(const std::string& value)
{
    SetProperty(newName, value, "NewName");
}
void PlayerViewModel::SetPlayerLevelItemList(std::shared_ptr<List<PlayerLevelItemModel>> value)
{
    SetProperty(playerLevelItemList, std::move(value), "PlayerLevelItemList");
}
void PlayerViewModel::SetHeadIconItems(std::shared_ptr<List<HeadIconItemModel>> value)
{
    SetProperty(headIconItems, std::move(value), "HeadIconItems");
}
int32_t PlayerViewModel::EndlessRemainTime() const
{
    return PlayerCharacter::Instance().EndlessRemainTime();
}
std::string PlayerViewModel::EndlessRemainTimeFormat() const
{
    return PlayerCharacter::Instance().EndlessRemainTimeFormat();
}
int32_t PlayerViewModel::EndlessMaxScore() const
{
    return PlayerCharacter::Instance().EndlessMaxScore();
}

// ---- HeadController ----

HeadController::HeadController(const HeadController& other)
    : Cloneable(other), headTable(other.headTable), headNameList(other.headNameList)
{
}

Engine::Ref<HeadController> HeadController::Find()
{
    return Engine::SceneInstance<HeadController>::Get();
}

Engine::Ref<HeadController> HeadController::Instance()
{
    return Engine::SceneInstance<HeadController>::Get({.name = "HeadController"});
}

void HeadController::Awake()
{
    // Makes this the stored controller, which Find and Instance return ahead of a search in the
    // scenes.
    Engine::SceneInstance<HeadController>::Register(this);
}

void HeadController::OnDisable()
{
    Engine::SceneInstance<HeadController>::Unregister(this);
}

} // namespace Corvane::Zandrel
