/*
 * Each view model here keeps what its box shows as bindable properties and opens or closes the box
 * itself by name through MessageBoxManager, so the views only read properties and run commands. An
 * opening call writes the texts, icons and entries first and asks for the box afterwards; the
 * caller's functions are kept in members until a command runs them. Start registers the object as
 * a binding source and OnDestroy takes it back. Without a MessageBoxManager the properties are
 * still filled, but no box opens. The exit view model has no properties and passes the back key
 * and the platform provider's answers along.
 */
#include "meta/menu/MenuBoxes.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/models/AdvertisementItemModel.h"
#include "client/models/RewardItemModel.h"
#include "databinding/BindUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/tutorial/ITutorialManager.h"
#include "platform/provider/ServiceProviderManager.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"

#include <cmath>
#include <limits>

// The strings are the names the views bind to, so each must stay spelled as in the SetProperty or
// NotifyPropertyChanged call that announces it. NoActionValid and YesActionValid have no setter;
// OpenPanel announces them by hand.
ZANDREL_REFLECT(Corvane::Zandrel::EnsureViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::EnsureViewModel;
    setting("convertUseWorkshopReward", &C::convertUseWorkshopReward);
    prop("CurButtonType", &C::CurButtonType, &C::SetCurButtonType);
    prop("MessageText", &C::MessageText, &C::SetMessageText);
    prop("RewardItemModels", &C::RewardItemModels, &C::SetRewardItemModels);
    prop("NoActionValid", &C::NoActionValid);
    prop("YesActionValid", &C::YesActionValid);
    prop("NoCommand", &C::NoCommand);
    prop("YesCommand", &C::YesCommand);
    prop("CloseCommand", &C::CloseCommand);
}

ZANDREL_REFLECT(Corvane::Zandrel::UnlockItemViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::UnlockItemViewModel;
    prop("ItemCollectStatus", &C::ItemCollectStatus, &C::SetItemCollectStatus);
    prop("ItemName", &C::ItemName, &C::SetItemName);
    prop("ItemIcon", &C::ItemIcon, &C::SetItemIcon);
    prop("ItemDesc", &C::ItemDesc, &C::SetItemDesc);
    prop("UnlockEnemyCarIcon", &C::UnlockEnemyCarIcon, &C::SetUnlockEnemyCarIcon);
    prop("CloseCommand", &C::CloseCommand);
}

ZANDREL_REFLECT(Corvane::Zandrel::UnlockSimpleItemViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::UnlockSimpleItemViewModel;
    prop("TitleName", &C::TitleName, &C::SetTitleName);
    prop("ItemName", &C::ItemName, &C::SetItemName);
    prop("ItemIcon", &C::ItemIcon, &C::SetItemIcon);
    prop("ItemDesc", &C::ItemDesc, &C::SetItemDesc);
    prop("CloseCommand", &C::CloseCommand);
}

// The table is empty because this class offers the views no values or commands; it works through
// the key and the provider's events.
ZANDREL_REFLECT(Corvane::Zandrel::ExitGameViewModel, Corvane::DataBinding::BindableComponent) {}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;

// An id without a translation gives an empty text, not an error.
std::string Text(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}

// Unlike Text, this falls back to the key itself, so a caller may also pass a finished text that
// is no key.
std::string TextOfKey(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(key);
}

void OpenBox(const char* name)
{
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(name, std::make_shared<MessageBoxManager::MessageBoxArgs>());
}

// Whole minutes of the workshop's output at its level as gold, in single precision, truncated;
// 0 (with a warning) without the workshop's rows or with a period that is not positive.
int32_t WorkshopGold(int32_t minutes)
{
    const GameDataSet& data = GameDataSet::Instance();
    const int32_t level = BagManager::Instance().GetHomeBuildLevel(HomeBuildType::Workshop);
    const auto levelData = data.GetHomeWorkshopLevelData(level);
    const auto& workshop = data.homeWorkshopData;
    // The period is checked here because it is the divisor below.
    if (!levelData || !workshop || workshop->RewardMinute <= 0) {
        Engine::Debug::LogWarning("Confirmation box: no workshop output at level " + std::to_string(level));
        return 0;
    }
    // Both operands are cast before dividing; whole-number division would turn the 12.5 of 100 / 8
    // into 12.
    const float perMinute =
        static_cast<float>(levelData->RewardAmount.ToInt32()) / static_cast<float>(workshop->RewardMinute);
    const float gold = perMinute * static_cast<float>(minutes);
    // Converting NaN or an out-of-range float to int32_t is undefined in C++, so these three tests
    // must stay ahead of the final cast.
    if (std::isnan(gold)) return 0;
    // As a float, 2147483647 rounds up to 2147483648, so >= is needed to catch that value too. The
    // next lower float, 2147483520, still fits.
    if (gold >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (gold <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(gold);
}

} // namespace

// ---- EnsureViewModel ----

EnsureViewModel::EnsureViewModel() : rewardItemModels(std::make_shared<RewardList>()) {}

// A clone takes over only the scene setting and gets a list of its own; with a shared list,
// OpenPanel on one box would clear the other's rewards. Actions, text and commands start empty,
// and sourceAdded starts false because the clone is not registered yet.
EnsureViewModel::EnsureViewModel(const EnsureViewModel& other)
    : Cloneable(other), convertUseWorkshopReward(other.convertUseWorkshopReward),
      rewardItemModels(std::make_shared<RewardList>())
{
}

EnsureViewModel::~EnsureViewModel() = default;

Engine::Ref<EnsureViewModel> EnsureViewModel::Instance()
{
    return Engine::SceneInstance<EnsureViewModel>::Get();
}

// The commands are built here and not in Start, so that they exist before the object is registered
// as a binding source.
void EnsureViewModel::Awake()
{
    BuildCommands();
}

void EnsureViewModel::Start()
{
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void EnsureViewModel::OnDestroy()
{
    // An object destroyed before its Start was never registered, so the flag keeps it from
    // removing a source it did not add.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

// The Yes and No commands look up the stored action when they run, not when they are built. One
// pair of commands therefore serves every opening, and a missing action makes the command do
// nothing.
void EnsureViewModel::BuildCommands()
{
    noCommand = std::make_shared<RelayCommand>([this] {
        if (noAction) noAction();
    });
    yesCommand = std::make_shared<RelayCommand>([this] {
        if (yesAction) yesAction();
    });
    // Closes by name and runs neither the Yes nor the No action.
    closeCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Close(ScreenPanelsContainer::EnsureMessageBox, true);
    });
}

// Returns the same entry unless it is a currency whose table row sets UseWorkshopReward; then a
// new gold entry stands in for display and the caller's entry stays untouched. The row's Amount is
// the number of minutes: at 12.5 gold per minute, an Amount of 5 shows as 62 gold.
std::shared_ptr<RewardItemModel> EnsureViewModel::Shown(const std::shared_ptr<RewardItemModel>& entry) const
{
    if (!convertUseWorkshopReward || !entry || entry->ItemType() != ItemType::Currency) return entry;
    const auto record = GameDataSet::Instance().GetCurrencyItemData(entry->ItemID());
    if (!record || !record->UseWorkshopReward) return entry;
    return std::make_shared<RewardItemModel>(Reward(ItemType::Currency, "Gold_One", WorkshopGold(record->Amount)));
}

void EnsureViewModel::OpenPanel(Action yes, Action no, const std::optional<std::string>& text,
                                EnsureButtonType buttonType,
                                const std::vector<std::shared_ptr<RewardItemModel>>& rewards)
{
    SetMessageText(text ? *text : Text(TranslationID::Dialogue_PowerUpShop03));
    SetCurButtonType(buttonType);
    // The actions must be in place before the two notifications below, since NoActionValid and
    // YesActionValid are worked out from them when a view reads them.
    noAction = std::move(no);
    yesAction = std::move(yes);
    // The list is emptied and refilled instead of replaced, so views bound to it keep the same
    // object. Null entries pass through Shown and stay in the list as null.
    rewardItemModels->Clear();
    for (const auto& entry : rewards) rewardItemModels->Add(Shown(entry));
    NotifyPropertyChanged("NoActionValid");
    NotifyPropertyChanged("YesActionValid");
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(ScreenPanelsContainer::EnsureMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
}

void EnsureViewModel::OpenPanel(Action yes, Action no, const std::optional<std::string>& text,
                                EnsureButtonType buttonType, const std::vector<Reward>& rewards)
{
    std::vector<std::shared_ptr<RewardItemModel>> entries;
    entries.reserve(rewards.size());
    for (const Reward& reward : rewards) entries.push_back(std::make_shared<RewardItemModel>(reward));
    OpenPanel(std::move(yes), std::move(no), text, buttonType, entries);
}

void EnsureViewModel::OpenGrantedRewards(const std::vector<Reward>& rewards)
{
    // The Yes action holds a Ref and tests it before use, because it may run long after this call
    // returns. The null No action leaves NoActionValid false.
    Engine::Ref<EnsureViewModel> box(this);
    OpenPanel(
        [box] {
            if (box) box->ClosePanel(true);
        },
        nullptr, std::string(), EnsureButtonType::CancelAndEnsure, rewards);
}

void EnsureViewModel::OpenViewAdPanel(AdCategory adCategory)
{
    // The first match in the dictionary's iteration order wins, and the return after it keeps
    // later slots of the same category from opening the box again.
    for (const auto& [id, model] : GameStateManager::Instance().AdItemModelDic()) {
        if (!model || model->Category() != adCategory) continue;
        std::vector<std::shared_ptr<RewardItemModel>> rewards;
        // An offer without a reward entry still opens the box, with an empty list.
        if (model->GetRewardItemModel()) rewards.push_back(model->GetRewardItemModel());
        // The stored action must not keep the ad model alive, so it holds a weak pointer. If the
        // model is gone when Yes is pressed, nothing is claimed.
        std::weak_ptr<AdvertisementItemModel> offer = model;
        OpenPanel(
            [offer] {
                const auto held = offer.lock();
                if (held && held->ClaimCommand()) held->ClaimCommand()->Execute();
            },
            [this] { ClosePanel(false); }, Text(TranslationID::InGame_SettlementAd), EnsureButtonType::ViewAd, rewards);
        return;
    }
}

// The fly events are raised while the box is still open; null entries and entries without an event
// are skipped. Closing goes through closeCommand, so this may be called only after Awake has built
// it.
void EnsureViewModel::ClosePanel(bool fly)
{
    if (fly)
        for (int32_t i = 0; i < rewardItemModels->Count(); ++i) {
            const auto& entry = (*rewardItemModels)[i];
            if (entry && entry->FlyEvent()) entry->FlyEvent()->Raise(true);
        }
    closeCommand->Execute();
}

void EnsureViewModel::SetCurButtonType(EnsureButtonType value)
{
    SetProperty(curButtonType, value, "CurButtonType");
}

void EnsureViewModel::SetMessageText(const std::string& value)
{
    SetProperty(messageText, value, "MessageText");
}

void EnsureViewModel::SetRewardItemModels(std::shared_ptr<RewardList> value)
{
    // OpenPanel and ClosePanel use the list without a null check, so a null value is turned into
    // an empty list here.
    if (!value) value = std::make_shared<RewardList>();
    SetProperty(rewardItemModels, std::move(value), "RewardItemModels");
}

// ---- UnlockItemViewModel ----

UnlockItemViewModel::UnlockItemViewModel() = default;
// The clone starts blank: no announced entry, no callback, no command until its own Start.
UnlockItemViewModel::UnlockItemViewModel(const UnlockItemViewModel& other) : Cloneable(other) {}
UnlockItemViewModel::~UnlockItemViewModel() = default;

Engine::Ref<UnlockItemViewModel> UnlockItemViewModel::Instance()
{
    return Engine::SceneInstance<UnlockItemViewModel>::Get();
}

void UnlockItemViewModel::Start()
{
    closeCommand = std::make_shared<RelayCommand>([this] { OnClose(); });
    BindUtility::AddSource(*this, BindingName);
    sourceAdded = true;
}

void UnlockItemViewModel::OnDestroy()
{
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

// The entry's type picks the status that the view shows. A car also swaps the icon set just before
// for its table row's CarImageName and adds the enemy car icon; without a row it keeps the entry's
// own icon.
void UnlockItemViewModel::OpenRewardItemModel(std::shared_ptr<RewardItemModel> itemModel,
                                              std::function<void()> callBack)
{
    if (!itemModel) return;
    rewardModel = std::move(itemModel);
    SetItemName(rewardModel->Name());
    SetItemIcon(rewardModel->IconName());
    switch (rewardModel->ItemType()) {
    case ItemType::PowerupItem:
        SetItemCollectStatus(UnlockItemStatus::UnlockPowerStatus);
        break;
    case ItemType::SpecialItem:
        SetItemCollectStatus(UnlockItemStatus::UnlockSystemStatus);
        break;
    case ItemType::Character:
        SetItemCollectStatus(UnlockItemStatus::UnlockCharacterStatus);
        if (const auto car = GameDataSet::Instance().GetCharacterItemData(rewardModel->ItemID())) {
            SetItemIcon(car->CarImageName);
            SetUnlockEnemyCarIcon(car->UnlockEnemyCarIcon);
        }
        break;
    default:
        break;
    }
    OpenBox(ScreenPanelsContainer::UnlockMessageBox);
    closePanelCallBack = std::move(callBack);
}

// Closes whichever box is current, not one by name. The entry stays in rewardModel afterwards,
// which is how the car test below can still read it.
void UnlockItemViewModel::OnClose()
{
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    // A car opens the garage first: the push closes every box, so an announcement the callback
    // opens next must come after it to show.
    if (rewardModel && rewardModel->ItemType() == ItemType::Character)
        if (auto screens = ScreenManagerEx::Instance()) screens->PushState(ScreenPanelsContainer::GarageMessageBox);
    // The callback may open the next announcement, which stores its own callback.
    auto callBack = std::move(closePanelCallBack);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly. This has to
    // happen before the call: if the callback opens a second announcement, clearing afterwards
    // would erase the callback that one has just stored.
    closePanelCallBack = nullptr;
    if (callBack) callBack();
}

void UnlockItemViewModel::SetItemCollectStatus(UnlockItemStatus value)
{
    SetProperty(itemCollectStatus, value, "ItemCollectStatus");
}
void UnlockItemViewModel::SetItemName(const std::string& value)
{
    SetProperty(itemName, value, "ItemName");
}
void UnlockItemViewModel::SetItemIcon(const std::string& value)
{
    SetProperty(itemIcon, value, "ItemIcon");
}
void UnlockItemViewModel::SetItemDesc(const std::string& value)
{
    SetProperty(itemDesc, value, "ItemDesc");
}
void UnlockItemViewModel::SetUnlockEnemyCarIcon(const std::string& value)
{
    SetProperty(unlockEnemyCarIcon, value, "UnlockEnemyCarIcon");
}

// ---- UnlockSimpleItemViewModel ----

UnlockSimpleItemViewModel::UnlockSimpleItemViewModel() = default;
UnlockSimpleItemViewModel::UnlockSimpleItemViewModel(const UnlockSimpleItemViewModel& other) : Cloneable(other) {}
UnlockSimpleItemViewModel::~UnlockSimpleItemViewModel() = default;

void UnlockSimpleItemViewModel::Start()
{
    // Follows the same order as UnlockItemViewModel::OnClose, without the garage step: close the
    // box, take the callback out of the member, then run it, so that it can open another box of
    // this kind.
    closeCommand = std::make_shared<RelayCommand>([this] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        auto callBack = std::move(closePanelCallBack);
        closePanelCallBack = nullptr;
        if (callBack) callBack();
    });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void UnlockSimpleItemViewModel::OnDestroy()
{
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

// Only the name and the description are looked up as keys; the title is shown exactly as passed,
// so the caller translates it first.
void UnlockSimpleItemViewModel::OpenSimpleItemModel(const std::string& title, const std::string& itemNameKey,
                                                    const std::string& iconName, const std::string& itemDescKey,
                                                    std::function<void()> callBack)
{
    SetTitleName(title);
    SetItemName(TextOfKey(itemNameKey));
    SetItemIcon(iconName);
    SetItemDesc(TextOfKey(itemDescKey));
    OpenBox(ScreenPanelsContainer::UnlockSimpleItemMessageBox);
    closePanelCallBack = std::move(callBack);
}

void UnlockSimpleItemViewModel::SetTitleName(const std::string& value)
{
    SetProperty(titleName, value, "TitleName");
}
void UnlockSimpleItemViewModel::SetItemName(const std::string& value)
{
    SetProperty(itemName, value, "ItemName");
}
void UnlockSimpleItemViewModel::SetItemIcon(const std::string& value)
{
    SetProperty(itemIcon, value, "ItemIcon");
}
void UnlockSimpleItemViewModel::SetItemDesc(const std::string& value)
{
    SetProperty(itemDesc, value, "ItemDesc");
}

// ---- ExitGameViewModel ----

ExitGameViewModel::~ExitGameViewModel() = default;

// The provider's two events are the replies to the ExitGame request made in Update. Without a
// provider nothing is subscribed, and the back key does nothing either.
void ExitGameViewModel::Start()
{
    if (auto provider = Corvane::Platform::ServiceProviderManager::Instance()) {
        gameExit = provider->OnGameExitComplete.Subscribe([this](bool isExit) { OnGameExit(isExit); });
        showGameExit = provider->OnShowGameExitComplete.Subscribe([this] { OnShowGameExit(); });
    }
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void ExitGameViewModel::OnDestroy()
{
    // The handlers capture this, so the subscriptions are dropped before the object goes away; a
    // late answer from the provider would otherwise call into a destroyed object.
    gameExit.Reset();
    showGameExit.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

// Acts on the frame the key is released, so holding it down sends one request. With no tutorial
// manager installed, the key counts as outside a tutorial step. Nothing quits here; the provider's
// answer decides.
void ExitGameViewModel::Update()
{
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) return;
    if (const auto* tutorial = ITutorialManager::Current(); tutorial && tutorial->InTutorialStep()) return;
    if (auto provider = Corvane::Platform::ServiceProviderManager::Instance()) provider->ExitGame();
}

// An answer of false leaves the game running as it was.
void ExitGameViewModel::OnGameExit(bool isExit)
{
    if (isExit) Engine::Application::Quit();
}

void ExitGameViewModel::OnShowGameExit()
{
    auto boxes = MessageBoxManager::Instance();
    if (!boxes) return;
    auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
    // The callback captures nothing and looks the manager up again when the player answers, so it
    // does not depend on this object still existing. Results other than Yes and No are ignored.
    args->resultCallback = [](MessageBoxResult result) {
        if (result == MessageBoxResult::Yes) {
            Engine::Application::Quit();
        } else if (result == MessageBoxResult::No) {
            if (auto open = MessageBoxManager::Instance()) open->CloseCurrentMessagebox(true);
        }
    };
    boxes->Open(ScreenPanelsContainer::ExitGameMessageBox, args);
}

} // namespace Corvane::Zandrel
