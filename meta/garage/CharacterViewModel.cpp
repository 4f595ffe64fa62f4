/*
 * Drives the garage's car carousel: which car is shown, what may be done with it and how its
 * ability rows read. Start copies the bag's cars into a list whose positions match the carousel
 * pages, and selectedItemIndex ties the two together; nearly all bound properties are read through
 * it. Commands merely send requests to the server, and the outcome comes back through the client's
 * reply events, whose handlers play effects, show toasts or announce properties. OnDestroy undoes
 * the subscriptions, hooks and callbacks made by Start.
 */
#include "meta/garage/CharacterViewModel.h"

#include "meta/garage/ScreenRequests.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/ChangeableValueItemModel.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/ScreenHooks.h"
#include "client/models/WatchedEntry.h"
#include "client/models/WeaponItemModel.h"
#include "core/tasks/WaitFrame.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/ScrollRect.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/AdvertisementViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/PlayerViewModel.h"
#include "meta/tutorial/ITutorialManager.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(Corvane::Zandrel::CharacterViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::CharacterViewModel;
    prop("SelectedItemIndex", &C::SelectedItemIndex, &C::SetSelectedItemIndex);
    prop("ScrollSnap", &C::ScrollSnap, &C::SetScrollSnap);
    prop("CharacterItemList", &C::CharacterItemList);
    prop("IsShowLeftSwitch", &C::IsShowLeftSwitch, &C::SetIsShowLeftSwitch);
    prop("IsShowRightSwitch", &C::IsShowRightSwitch, &C::SetIsShowRightSwitch);
    prop("ShowCarDescription", &C::ShowCarDescription, &C::SetShowCarDescription);
    prop("CharacterShowAbilityList", &C::CharacterShowAbilityList);
    prop("ShowUpgrageDamageTrigger", &C::ShowUpgrageDamageTrigger);
    prop("ShowUpgradeScoreTrigger", &C::ShowUpgradeScoreTrigger);
    prop("ShowUpgradeDefenceTrigger", &C::ShowUpgradeDefenceTrigger);
    prop("LevelUpFxTrigger", &C::LevelUpFxTrigger);
    prop("BreakFxTrigger", &C::BreakFxTrigger);
    prop("CurSelectCharacter", &C::CurSelectCharacter);
    prop("CurSelectIsOwnItem", &C::CurSelectIsOwnItem);
    // A second binding name for the ownership getter, so both names read the same value.
    prop("IsUnlock", &C::CurSelectIsOwnItem);
    prop("CurSelectCanUnlock", &C::CurSelectCanUnlock);
    prop("NeedBreakThrough", &C::NeedBreakThrough);
    prop("CurSelectIsEquip", &C::CurSelectIsEquip);
    prop("CanBreakThrough", &C::CanBreakThrough);
    prop("RoleName", &C::RoleName);
    prop("IconName", &C::IconName);
    prop("UnlockEnemyCarIcon", &C::UnlockEnemyCarIcon);
    prop("CanPayment", &C::CanPayment);
    prop("PaymentFormat", &C::PaymentFormat);
    prop("AllUnlockCarEnergy", &C::AllUnlockCarEnergy);
    prop("AllUnlockCarEnergyString", &C::AllUnlockCarEnergyString);
    prop("OpenCarDescCommand", &C::OpenCarDescCommand);
    prop("EquipCurCarCommand", &C::EquipCurCarCommand);
    prop("OpenBreakThroughCommand", &C::OpenBreakThroughCommand);
    prop("CloseBreakThroughCommand", &C::CloseBreakThroughCommand);
    prop("BreakThroughCurCarCommand", &C::BreakThroughCurCarCommand);
    prop("UpLevelCurCarCommand", &C::UpLevelCurCarCommand);
}

namespace Corvane::Zandrel {

namespace {
using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::RelayCommand;

constexpr const char* GarageState = "GarageMessageBox";
constexpr const char* BreakThroughBox = "BreakThroughMessageBox";

using ScreenRequests::OfferCurrency;
using ScreenRequests::Toast;

// A currency shortfall: its toast, then the add-currency offer (diamonds for diamonds, else gold).
void ShowShortfall(InventoryResult result)
{
    const bool diamond = result == InventoryResult::NotEnoughDiamond;
    Toast(diamond                                         ? TranslationID::Store_NotEnoughDiamond
          : result == InventoryResult::NotEnoughGold ? TranslationID::Store_NotEnoughGold
                                                          : TranslationID::Store_NotEnoughCurrency);
    OfferCurrency(diamond);
}

// Null while the client has no server service. Callers have to check it; the commands then do
// nothing.
IServerService* Server()
{
    auto& client = ClientService::Instance();
    return client.HasServerService() ? &client.ServerService() : nullptr;
}

Engine::Routine WaitThenSnap(Engine::Ref<CharacterViewModel> owner, int32_t index)
{
    // The view model or its carousel may be gone after the wait, so both are checked once it is
    // over.
    co_yield std::make_shared<WaitFrame>(5);
    if (!owner || !owner->ScrollSnap()) co_return;
    // A hidden carousel cannot glide: it shows the page at once (and selects its car).
    auto& snap = *owner->ScrollSnap();
    if (snap.gameObject().activeInHierarchy()) snap.GoToScreen(index);
    else snap.SnapToScreen(index);
}

Engine::Routine WaitFrames(int32_t frames)
{
    co_yield std::make_shared<WaitFrame>(frames);
}

Engine::Routine WaitSeconds(float seconds)
{
    co_yield Engine::WaitForSeconds(seconds);
}
} // namespace

// Rows 0 to 2 hold the present values and rows 3 to 5 the target values. This table and
// BaseValueKeys are read with the same index, so a change to the order of one must be made in the
// other.
const std::array<std::string, CharacterViewModel::AbilityRowCount> CharacterViewModel::AbilityKeys = {
    "Show_Score", "Show_Damage", "Show_Defense", "Show_Score_Target", "Show_Damage_Target", "Show_Defense_Target"};
// The base keys repeat so that a present row and its target row share one baseline: row 4 pairs
// "Show_Damage_Target" with "Show_Damage_BaseValue".
const std::array<std::string, CharacterViewModel::AbilityRowCount> CharacterViewModel::BaseValueKeys = {
    "Show_Score_BaseValue", "Show_Damage_BaseValue", "Show_Defense_BaseValue",
    "Show_Score_BaseValue", "Show_Damage_BaseValue", "Show_Defense_BaseValue"};

// Lists and triggers exist from construction on, so a binding that reads them before Start does
// not meet null.
CharacterViewModel::CharacterViewModel()
    : characterItemList(std::make_shared<List<CharacterItemModel>>()),
      abilityRows(std::make_shared<List<ChangeableValueItemModel>>()),
      damageTrigger(std::make_shared<AnimatorTrigger>()), scoreTrigger(std::make_shared<AnimatorTrigger>()),
      defenceTrigger(std::make_shared<AnimatorTrigger>()), levelUpFxTrigger(std::make_shared<AnimatorTrigger>()),
      breakFxTrigger(std::make_shared<AnimatorTrigger>())
{
}

// Of this class's own fields just the carousel reference is taken over. The copy gets fresh lists
// and triggers, because a shared trigger would fire the animations of both; commands, models and
// subscriptions are left for its own Start to build.
CharacterViewModel::CharacterViewModel(const CharacterViewModel& other)
    : Cloneable(other), scrollSnap(other.scrollSnap), characterItemList(std::make_shared<List<CharacterItemModel>>()),
      abilityRows(std::make_shared<List<ChangeableValueItemModel>>()),
      damageTrigger(std::make_shared<AnimatorTrigger>()), scoreTrigger(std::make_shared<AnimatorTrigger>()),
      defenceTrigger(std::make_shared<AnimatorTrigger>()), levelUpFxTrigger(std::make_shared<AnimatorTrigger>()),
      breakFxTrigger(std::make_shared<AnimatorTrigger>())
{
}

CharacterViewModel::~CharacterViewModel() = default;

Engine::Ref<CharacterViewModel> CharacterViewModel::Instance()
{
    return Engine::SceneInstance<CharacterViewModel>::Get();
}

// The order matters: the car list comes before the ability models that are built from it, and the
// scene is wired last.
void CharacterViewModel::Start()
{
    BuildCommands();
    abilityModels.clear();
    characterItemList = std::make_shared<List<CharacterItemModel>>();
    auto& bag = BagManager::Instance();
    int32_t position = 0;
    for (const auto& car : bag.CharacterItemList()) {
        if (!car) continue;
        // Counts the cars kept, not the bag's entries, so it equals the position in
        // characterItemList. A bag of car, null, car gives the indices 0 and 1.
        const int32_t index = position++;
        // The car owns this command, so a strong pointer in it would form a cycle and keep the car
        // alive for good.
        std::weak_ptr<CharacterItemModel> weak = car;
        car->SetSelectCommand(std::make_shared<RelayCommand>([this, weak, index] {
            const auto model = weak.lock();
            // A car that is already chosen is left alone, so a carousel page coming to rest on it
            // again does not repeat the notifications.
            if (!model || model->Choose()) return;
            ChooseShowCharacter(index);
        }));
        characterItemList->Add(car);
    }
    const auto current = bag.CurrentCharacterItem();
    const auto& list = *characterItemList;
    const auto at = std::find(list.begin(), list.end(), current);
    // A current car that is not in the list gives -1, which means no selection. The ability models
    // do not exist yet, so this choice fills no rows; entering the garage does that later.
    ChooseShowCharacter(at == list.end() ? -1 : static_cast<int32_t>(at - list.begin()));

    BuildAbilityModels();
    for (const auto& [id, weapon] : bag.WeaponItemDic()) {
        if (!weapon || !weapon->NestWeaponItemMsg()) continue;
        auto watch = std::make_unique<WatchedEntry<WeaponItem>>();
        // The id is copied into the callback, and changes of other properties than the level are
        // ignored.
        watch->Set(weapon->NestWeaponItemMsg(), [this, weaponID = id](std::string_view name) {
            if (name == "Level") OnWeaponLevel(weaponID);
        });
        weaponWatches.push_back(std::move(watch));
    }
    abilityRows = std::make_shared<List<ChangeableValueItemModel>>();
    // UpdateShowAbilityValue changes these rows in place and does nothing with fewer than
    // AbilityRowCount of them.
    for (int32_t i = 0; i < AbilityRowCount; ++i) abilityRows->Add(std::make_shared<ChangeableValueItemModel>());
    NotifyPropertyChanged("CharacterShowAbilityList");

    BindUtility::AddSource(*this, BindName);
    // Remembered so that OnDestroy removes the source just when Start has added it.
    sourceAdded = true;
    auto& client = ClientService::Instance();
    // The subscriptions last until their handles are reset in OnDestroy; the handlers use this
    // object, so they must not outlive it.
    buyReply = client.ReplyBuyItemEvent.Subscribe(
        [this](InventoryResult r, ItemType t, const std::string& id) { OnBuyReply(r, t, id); });
    selectedReply = client.ReplySelectedItemEvent.Subscribe(
        [this](SelectionResult r, ItemType t, const std::string& id) { OnSelectedReply(r, t, id); });
    upgradeReply = client.ReplyUpgradeItemLevelEvent.Subscribe(
        [this](InventoryResult r, ItemType t, const std::string& id) { OnUpgradeReply(r, t, id); });
    breakReply = client.ReplyBreakThroughCharacterCarEvent.Subscribe(
        [this](InventoryResult r, const std::string& id) { OnBreakThroughReply(r, id); });
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
    // Comes last because the garage handlers and the carousel callback registered here use the
    // list, models and rows built above.
    WireScene();
}

void CharacterViewModel::Update()
{
    NamePages();
}

// Gives each carousel page the id of the car at the same index. It runs every frame because the
// pages may appear or change in number after Start.
void CharacterViewModel::NamePages()
{
    if (!scrollSnap || !characterItemList) return;
    const auto scroll = scrollSnap->gameObject().GetComponent<Engine::ScrollRect>();
    if (!scroll || !scroll->content) return;
    auto& pages = *scroll->content;
    const int32_t count = pages.childCount();
    // Work is done on a change of the page count alone; a page replaced by another at an equal
    // count keeps its own name.
    if (count == namedPages) return;
    namedPages = count;
    // Bounded by both counts, so surplus pages keep their names and surplus cars are ignored.
    for (int32_t i = 0; i < count && i < characterItemList->Count(); ++i)
        if (const auto& car = (*characterItemList)[static_cast<size_t>(i)])
            pages.GetChild(i).gameObject().SetName(car->ItemID());
}

void CharacterViewModel::OnDestroy()
{
    UnwireScene();
    // The models and the weapon watches call back into this object, so their links are cut before
    // it goes away.
    for (auto& [id, model] : abilityModels) model->ClearWeaponModel();
    weaponWatches.clear();
    buyReply.Reset();
    selectedReply.Reset();
    upgradeReply.Reset();
    breakReply.Reset();
    languageChanged.Reset();
    snapEnd.Reset();
    // A component destroyed before its Start ran has added no source and must not remove one.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void CharacterViewModel::WireScene()
{
    // The car models announce "CanBreakThrough" here when a car's level or break-through changes.
    ScreenHooks hooks = ScreenHooks::Installed() ? *ScreenHooks::Installed() : ScreenHooks();
    Engine::Ref<CharacterViewModel> self(this);
    // The installed hook set is copied and just this one callback replaced, so hooks set by other
    // screens survive. The callback checks its reference, as the set can outlive this component.
    hooks.carCanBreakThroughChanged = [self] {
        if (self) self->PubNotifyPropertyChanged("CanBreakThrough");
    };
    ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    if (auto screens = ScreenManagerEx::Instance()) {
        screens->RegisterStateEvent(GarageState, ScreenManagerEx::Action(this, &CharacterViewModel::OnEnterGarageMenu),
                                    ScreenManagerEx::Action(this, &CharacterViewModel::OnExitGarageMenu));
        // Stays false without a screen manager, so UnwireScene does not unregister what was never
        // registered.
        stateWired = true;
    }
    // Passing the field its own value looks idle but subscribes to the carousel the field already
    // holds. As nothing changed, no property notification goes out.
    SetScrollSnap(scrollSnap);
}

// Clears the one callback in a copy of the installed set and leaves the other hooks in place.
void CharacterViewModel::UnwireScene()
{
    if (const auto* installed = ScreenHooks::Installed(); installed && installed->carCanBreakThroughChanged) {
        ScreenHooks hooks = *installed;
        hooks.carCanBreakThroughChanged = nullptr;
        ScreenHooks::Install(std::make_shared<ScreenHooks>(std::move(hooks)));
    }
    if (stateWired)
        if (auto screens = ScreenManagerEx::Instance())
            screens->UnregisterStateEvent(GarageState,
                                          ScreenManagerEx::Action(this, &CharacterViewModel::OnEnterGarageMenu),
                                          ScreenManagerEx::Action(this, &CharacterViewModel::OnExitGarageMenu));
    stateWired = false;
}

// The server commands look up the selected id when they are executed, not when they are built, so
// they act on the car shown at that moment. An empty id, meaning no selection, sends nothing.
void CharacterViewModel::BuildCommands()
{
    openCarDescCommand = std::make_shared<RelayCommand>([this] { SetShowCarDescription(!showCarDescription); });
    equipCurCarCommand = std::make_shared<RelayCommand>([this] {
        const auto id = SelectedID();
        if (auto* server = Server(); server && !id.empty()) server->SelectedItem(ItemType::Character, id);
    });
    upLevelCurCarCommand = std::make_shared<RelayCommand>([this] {
        const auto id = SelectedID();
        if (auto* server = Server(); server && !id.empty()) server->UpgradeItemLevel(ItemType::Character, id);
    });
    breakThroughCurCarCommand = std::make_shared<RelayCommand>([this] {
        const auto id = SelectedID();
        if (auto* server = Server(); server && !id.empty()) server->BreakThroughCharacterCar(id);
    });
    openBreakThroughCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Open(BreakThroughBox, ScreenPanelsContainer::DummyMsgBoxArgs());
    });
    closeBreakThroughCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Close(BreakThroughBox, true);
    });
}

// Builds one ability model per car and links to it the weapons that require that car.
void CharacterViewModel::BuildAbilityModels()
{
    const auto& weapons = BagManager::Instance().WeaponItemDic();
    for (const auto& car : *characterItemList) {
        auto model = std::make_shared<CharacterShowAbilityItemModel>(car);
        for (const auto& [id, weapon] : weapons)
            if (weapon && weapon->RequireCharacterModel() == car)
                model->SetWeaponModel(weapon, [this](CharacterShowAbilityItemModel* m) { OnAbilityChanged(m); });
        model->LoadAbilityData();
        // Keyed by car id, which is how UpdateShowAbilityValue finds the model again.
        abilityModels[car->ItemID()] = std::move(model);
    }
}

// Null for any index outside the list, including -1 for no selection. The getters below turn that
// into false or an empty string.
std::shared_ptr<CharacterItemModel> CharacterViewModel::CurSelectCharacter() const
{
    if (!characterItemList || selectedItemIndex < 0 || selectedItemIndex >= characterItemList->Count()) return nullptr;
    return (*characterItemList)[static_cast<size_t>(selectedItemIndex)];
}

std::string CharacterViewModel::SelectedID() const
{
    const auto car = CurSelectCharacter();
    return car ? car->ItemID() : std::string();
}

void CharacterViewModel::SetSelectedItemIndex(int32_t value)
{
    // Ends the echo of a two-way binding that writes back the value it has just received.
    if (selectedItemIndex == value) return;
    selectedItemIndex = value;
    NotifyPropertyChanged("SelectedItemIndex");
    UpdateShowAbilityValue();
    // These properties have no setter of their own and change with the index, so they have to be
    // announced by hand.
    NotifyPropertyChanged("CurSelectCharacter");
    NotifyPropertyChanged("CurSelectIsOwnItem");
    NotifyPropertyChanged("CurSelectCanUnlock");
    NotifyPropertyChanged("NeedBreakThrough");
    NotifyPropertyChanged("CurSelectIsEquip");
    NotifyPropertyChanged("CanBreakThrough");
}

// Moves the choice to another car, or to none for an index outside the list, and tells the
// listeners.
void CharacterViewModel::ChooseShowCharacter(int32_t index)
{
    // The old car must be released before the index moves, because CurSelectCharacter would
    // otherwise already return the new one.
    if (auto old = CurSelectCharacter()) old->SetChoose(false);
    SetSelectedItemIndex(index);
    if (auto now = CurSelectCharacter()) now->SetChoose(true);
    // Also refreshes properties that the index setter does not announce, such as RoleName and
    // IconName.
    NotifyAllPropertiesChanged();
    OnChangeSelectCharacterAction.Raise();
}

void CharacterViewModel::SetScrollSnap(Engine::Ref<Engine::HorizontalScrollSnap> value)
{
    // Compared before the move, which empties the argument.
    const bool changed = scrollSnap != value;
    scrollSnap = std::move(value);
    // The former carousel's subscription is dropped even when the new value is null, so an old
    // carousel can no longer select cars.
    snapEnd.Reset();
    // A page that comes to rest selects its car.
    if (scrollSnap)
        snapEnd = scrollSnap->OnSelectionChangeEndEvent.Subscribe([this](int32_t page) {
            if (!characterItemList || page < 0 || page >= characterItemList->Count()) return;
            const auto& car = (*characterItemList)[static_cast<size_t>(page)];
            // Goes through the car's own command, so a swipe and a tap take the same path and
            // share its check for a car already chosen.
            if (car && car->SelectCommand()) car->SelectCommand()->Execute();
        });
    if (changed) NotifyPropertyChanged("ScrollSnap");
}

void CharacterViewModel::SetIsShowLeftSwitch(bool value) { SetProperty(isShowLeftSwitch, value, "IsShowLeftSwitch"); }
void CharacterViewModel::SetIsShowRightSwitch(bool value)
{
    SetProperty(isShowRightSwitch, value, "IsShowRightSwitch");
}
void CharacterViewModel::SetShowCarDescription(bool value)
{
    SetProperty(showCarDescription, value, "ShowCarDescription");
}

bool CharacterViewModel::CurSelectIsOwnItem() const
{
    const auto car = CurSelectCharacter();
    return car && car->IsOwnItem();
}
bool CharacterViewModel::CurSelectCanUnlock() const
{
    const auto car = CurSelectCharacter();
    return car && car->CanUnlock();
}
bool CharacterViewModel::NeedBreakThrough() const
{
    const auto car = CurSelectCharacter();
    // True from the break-through limit upwards: at limit 20, level 19 gives false and level 20
    // gives true.
    return car && car->CurLevel() >= car->BreakMaxLevel();
}
bool CharacterViewModel::CurSelectIsEquip() const
{
    const auto car = CurSelectCharacter();
    // Select() marks the equipped car, whereas Choose() marks the one shown in the carousel; the
    // two often differ while browsing.
    return car && car->Select();
}
bool CharacterViewModel::CanBreakThrough() const
{
    const auto car = CurSelectCharacter();
    return car && car->CanBreakThrough();
}
std::string CharacterViewModel::RoleName() const
{
    const auto car = CurSelectCharacter();
    return car ? car->Name() : std::string();
}
std::string CharacterViewModel::IconName() const
{
    const auto car = CurSelectCharacter();
    return car ? car->IconName() : std::string();
}
std::string CharacterViewModel::UnlockEnemyCarIcon() const
{
    const auto car = CurSelectCharacter();
    return car ? car->UnlockEnemyCarIcon() : std::string();
}
float CharacterViewModel::AllUnlockCarEnergy() const { return BagManager::Instance().GetAllUnlockCarEnergy(); }
std::string CharacterViewModel::AllUnlockCarEnergyString() const
{
    const auto format =
        Localization::Instance().Get(static_cast<int32_t>(TranslationID::GarageCarAttributes_AllCarEnergy));
    // Without a translation the format is empty, and so is the text.
    return Engine::Format::Composite(format.value_or(""), CharacterItemModel::Percent(AllUnlockCarEnergy()));
}

void CharacterViewModel::DelaySnapTo(int32_t index)
{
    StartCoroutine(WaitThenSnap(Engine::Ref<CharacterViewModel>(this), index));
}

// Brings the carousel back to the car the player's record names as selected. It does nothing when
// that car is already shown or not in the list.
void CharacterViewModel::SnapToSelectCharacter()
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    const auto selected = player && player->SelectedCharacter() ? *player->SelectedCharacter() : std::string();
    const auto& list = *characterItemList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->ItemID() == selected) {
            if (static_cast<int32_t>(i) != selectedItemIndex) DelaySnapTo(static_cast<int32_t>(i));
            return;
        }
}

void CharacterViewModel::OnEnterGarageMenu()
{
    if (ITutorialManager::Current()) StartCoroutine(WaitFrames(1));
    bool snapped = false;
    // A newly unlocked car takes precedence over the equipped one, provided the game data knows
    // its id.
    if (!NewUnlockCarID.empty() && GameDataSet::Instance().GetCharacterItemData(NewUnlockCarID)) {
        const auto& list = *characterItemList;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->ItemID() == NewUnlockCarID) {
                DelaySnapTo(static_cast<int32_t>(i));
                break;
            }
        // Set even when the car is not in the list; the carousel then stays where it is.
        snapped = true;
    }
    if (!snapped) SnapToSelectCharacter();
    // The snap follows some frames later, so the rows are filled for the car selected now. When
    // the carousel comes to rest on another car, its selection fills them again.
    UpdateShowAbilityValue();
    RefreshSwitches();
}

void CharacterViewModel::OnExitGarageMenu()
{
    // Forgotten on leaving, so the next visit opens at the equipped car again.
    NewUnlockCarID.clear();
    SnapToSelectCharacter();
}

void CharacterViewModel::RefreshSwitches()
{
    const auto current = BagManager::Instance().CurrentCharacterItem();
    const auto& list = *characterItemList;
    const auto at = std::find(list.begin(), list.end(), current);
    const int32_t position = at == list.end() ? -1 : static_cast<int32_t>(at - list.begin());
    SetIsShowLeftSwitch(position < selectedItemIndex);
    // False on the last car: with five cars, index 4 is not below 4.
    SetIsShowRightSwitch(selectedItemIndex < characterItemList->Count() - 1);
}

void CharacterViewModel::PlayCharacterLevelUpFx() { StartCoroutine(WaitSeconds(0.2f)); }

void CharacterViewModel::UpdateShowAbilityValue()
{
    // Reset first, so that with no car or no model for it, OnAbilityChanged has nothing to match
    // and late changes are ignored.
    currentAbility.reset();
    const auto car = CurSelectCharacter();
    if (!car) return;
    const auto it = abilityModels.find(car->ItemID());
    if (it == abilityModels.end()) return;
    // Stored before the row check, so changes of this model are followed even if the rows are not
    // ready yet.
    currentAbility = it->second;
    if (!abilityRows || abilityRows->Count() < AbilityRowCount) return;
    for (int32_t i = 0; i < AbilityRowCount; ++i) {
        auto& row = *(*abilityRows)[static_cast<size_t>(i)];
        // The row objects stay the same and take new values, so the list itself need not be
        // announced again.
        row.ChangeTo(currentAbility->GetAbilityValue(AbilityKeys[static_cast<size_t>(i)]),
                     currentAbility->GetAbilityValue(BaseValueKeys[static_cast<size_t>(i)]));
    }
}

void CharacterViewModel::OnAbilityChanged(CharacterShowAbilityItemModel* model)
{
    // Changes to cars not shown are dropped here; their values are read when they are selected.
    if (model && model == currentAbility.get()) UpdateShowAbilityValue();
}

void CharacterViewModel::OnWeaponLevel(const std::string& weaponID)
{
    const auto& weapons = BagManager::Instance().WeaponItemDic();
    const auto it = weapons.find(weaponID);
    if (it == weapons.end() || !it->second) return;
    const auto& weapon = *it->second;
    const int32_t level = weapon.CurrentLevel();
    for (const auto& row : weapon.NestAbilityUpgradeDatas()) {
        // Compares the new level with the one below it, so just abilities this step changed play
        // their effect: 10 then 12 fires, 10 then 10 does not.
        if (!row || row->AbilityValues.GetValue(level) == row->AbilityValues.GetValue(level - 1)) continue;
        if (row->AbilityAttribute == "Show_Score") scoreTrigger->SetTrigger();
        else if (row->AbilityAttribute == "Show_Damage") damageTrigger->SetTrigger();
        else if (row->AbilityAttribute == "Show_Defense") defenceTrigger->SetTrigger();
    }
}

void CharacterViewModel::OnUpgradeReply(InventoryResult result, ItemType type, const std::string& itemID)
{
    switch (result) {
    case InventoryResult::Success:
        // The player may have moved to another car between request and reply, so the effects play
        // just if the upgraded car is still shown.
        if (type == ItemType::Character && !itemID.empty() && itemID == SelectedID()) {
            levelUpFxTrigger->SetTrigger();
            // The car model has a trigger of its own besides the screen's, and both are fired.
            if (auto car = CurSelectCharacter()) car->LevelUpFxTrigger()->SetTrigger();
            NotifyPropertyChanged("NeedBreakThrough");
        }
        break;
    case InventoryResult::NotEnoughCurrency:
    case InventoryResult::NotEnoughDiamond:
    case InventoryResult::NotEnoughGold: ShowShortfall(result); break;
    // This event also carries other item types, so the toast depends on the type, and types other
    // than these two get none.
    case InventoryResult::NotEnoughFrag:
        if (type == ItemType::Wingman) Toast(TranslationID::NotEnoughWingmanFragment);
        else if (type == ItemType::Character) Toast(TranslationID::NotEnoughCharacterFragment);
        break;
    default: break;
    }
}

void CharacterViewModel::OnBreakThroughReply(InventoryResult result, const std::string& itemID)
{
    switch (result) {
    case InventoryResult::Success:
        // As with upgrades, a reply for a car no longer shown plays no effect.
        if (!itemID.empty() && itemID == SelectedID()) {
            breakFxTrigger->SetTrigger();
            NotifyPropertyChanged("NeedBreakThrough");
        }
        break;
    case InventoryResult::NotEnoughCurrency:
    case InventoryResult::NotEnoughDiamond:
    case InventoryResult::NotEnoughGold: ShowShortfall(result); break;
    case InventoryResult::NotEnoughLevel: Toast(TranslationID::NotEnoughLevel); break;
    // No type check is needed here, since this event is about cars alone.
    case InventoryResult::NotEnoughFrag: Toast(TranslationID::NotEnoughCharacterFragment); break;
    default: break;
    }
}

void CharacterViewModel::OnBuyReply(InventoryResult result, ItemType type, const std::string&)
{
    // Purchases of other item types arrive by the same event and are not handled here.
    if (type != ItemType::Character) return;
    switch (result) {
    // Ownership feeds several bound properties at once, so all are announced.
    case InventoryResult::Success: NotifyAllPropertiesChanged(); break;
    case InventoryResult::NotEnoughCurrency:
        Toast(TranslationID::Store_NotEnoughCurrency);
        OfferCurrency(false);
        break;
    // Unlike ShowShortfall, a purchase short of diamonds or gold first requests the matching
    // advertisement offer, then shows the toast and the currency offer. A general currency
    // shortfall skips the advertisement.
    case InventoryResult::NotEnoughDiamond:
        if (auto ads = AdvertisementViewModel::Instance()) ads->PopAdShopView(AdCategory::FreeDiamond, 0);
        Toast(TranslationID::Store_NotEnoughDiamond);
        OfferCurrency(true);
        break;
    case InventoryResult::NotEnoughGold:
        if (auto ads = AdvertisementViewModel::Instance()) ads->PopAdShopView(AdCategory::FreeGold, 0);
        Toast(TranslationID::Store_NotEnoughGold);
        OfferCurrency(false);
        break;
    case InventoryResult::NotEnoughFrag: Toast(TranslationID::NotEnoughCharacterFragment); break;
    default: break;
    }
}

void CharacterViewModel::OnSelectedReply(SelectionResult result, ItemType type, const std::string&)
{
    if (result != SelectionResult::Success || type != ItemType::Character) return;
    // Equipping one car also unequips another, and the reply names just one id, so each car is
    // told to have its mark read again.
    for (const auto& car : *characterItemList)
        if (car) car->PubNotifyPropertyChanged("Select");
    NotifyPropertyChanged("CurSelectIsEquip");
}

} // namespace Corvane::Zandrel
