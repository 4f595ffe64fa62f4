/*
 * Backs the garage screen with bindable state: one open tab out of three, the research box, and
 * the car that the box rewards. Start builds the commands, registers the binding source and
 * subscribes to car selection; OnDestroy takes the subscriptions and the source down again. A box
 * opening runs from OpenCarBoxPanel, which checks the price and pushes the box screen, through
 * openBoxCommand, which sends the request, to OnBoxReply, which finds the car and starts the timed
 * reveal. That reveal is a coroutine driving this object through its public setters.
 */
#include "meta/garage/GarageViewModel.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/ResearchItemModels.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/GuideStepConfig.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "meta/garage/CharacterViewModel.h"
#include "meta/garage/ScreenRequests.h"
#include "meta/home/HomeViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/tutorial/ITutorialManager.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"

// The strings are the binding keys and must equal the names given to SetProperty and
// NotifyPropertyChanged below; a rename has to be made in both places.
ZANDREL_REFLECT(Corvane::Zandrel::GarageViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::GarageViewModel;
    prop("EnableCarTab", &C::EnableCarTab);
    prop("EnableCarResearchTab", &C::EnableCarResearchTab);
    prop("EnableColorTab", &C::EnableColorTab);
    prop("CarResearchItemModel", &C::ResearchItemModel);
    prop("OpenGachaboxType", &C::OpenGachaboxType, &C::SetOpenGachaboxType);
    prop("OnOpeningBoxAnim", &C::OnOpeningBoxAnim, &C::SetOnOpeningBoxAnim);
    prop("ShowBoxReward", &C::ShowBoxReward, &C::SetShowBoxReward);
    prop("ShowBoxModel", &C::ShowBoxModel, &C::SetShowBoxModel);
    prop("BoxState", &C::BoxState, &C::SetBoxState);
    prop("OpenBoxTrigger", &C::OpenBoxTrigger);
    prop("PreOpenTrigger", &C::PreOpenTrigger);
    prop("BoxRewardModel", &C::BoxRewardModel);
    prop("CurSelectCharacter", &C::CurSelectCharacter);
    prop("CarCommand", &C::CarCommand);
    prop("CarResearchCommand", &C::CarResearchCommand);
    prop("ColorCommand", &C::ColorCommand);
    prop("OpenBoxCommand", &C::OpenBoxCommand);
    prop("ExitBoxRewardDetailCommand", &C::ExitBoxRewardDetailCommand);
    prop("OpenHomeGarageUpLevelCommand", &C::OpenHomeGarageUpLevelCommand);
    prop("CloseCommand", &C::CloseCommand);
}

namespace Corvane::Zandrel {

namespace {
using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::RelayCommand;
} // namespace

// The triggers exist from construction, so OnBoxReply can fire preOpenTrigger without a null
// check.
GarageViewModel::GarageViewModel()
    : openBoxTrigger(std::make_shared<AnimatorTrigger>()), preOpenTrigger(std::make_shared<AnimatorTrigger>())
{
}

// A copy makes its own triggers, so firing one screen's animation does not fire the other's. The
// remaining fields start from their defaults and are filled by the copy's own Start.
GarageViewModel::GarageViewModel(const GarageViewModel& other)
    : Cloneable(other), openBoxTrigger(std::make_shared<AnimatorTrigger>()),
      preOpenTrigger(std::make_shared<AnimatorTrigger>())
{
}

GarageViewModel::~GarageViewModel() = default;

Engine::Ref<GarageViewModel> GarageViewModel::Instance()
{
    return Engine::SceneInstance<GarageViewModel>::Get();
}

void GarageViewModel::Start()
{
    // The first entry whose config casts to CarGachaboxConfig with type CarResearchA becomes the
    // research model; null boxes and other config classes fall out at the cast. With no match,
    // research stays null.
    for (const auto& [type, box] : GameDataSet::Instance().carGacahboxDictionary) {
        const auto config = box ? std::dynamic_pointer_cast<const CarGachaboxConfig>(box->SharedConfig()) : nullptr;
        if (!config || config->Type != GachaboxType::CarResearchA) continue;
        research = std::make_shared<CarResearchItemModel>(config);
        // The type is copied out so that the command need not capture the model. The model holds
        // the command, and a shared pointer back to it would keep both alive for good.
        const GachaboxType boxType = research->BoxType();
        research->SetBuyCommand(std::make_shared<RelayCommand>([this, boxType] { OpenCarBoxPanel(boxType); }));
        break;
    }
    carCommand = std::make_shared<RelayCommand>([this] { OpenTab(GarageTab::Car); });
    carResearchCommand = std::make_shared<RelayCommand>([this] { OpenTab(GarageTab::CarResearch); });
    colorCommand = std::make_shared<RelayCommand>([this] { OpenTab(GarageTab::Color); });
    openBoxCommand = std::make_shared<RelayCommand>([this] {
        auto* server = ScreenRequests::Server();
        if (!server) return;
        // Subscribed before the request is sent, so a reply delivered during the call is still
        // heard.
        boxReply = ClientService::Instance().ReplyOpenCarBoxEvent.Subscribe(
            [this](InventoryResult r, const std::shared_ptr<RewardReplyMessage>& m) { OnBoxReply(r, m); });
        server->OpenCarBox(openGachaboxType);
        SetBoxState(OpenBoxState::Idle);
    });
    exitRewardCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
    openHomeUpLevelCommand = std::make_shared<RelayCommand>([] {
        const auto registry = InstanceManager::Instance();
        if (!registry || !registry->homeViewModel) return;
        // The building is chosen before the panel is switched on, so the panel opens with the
        // garage already current.
        registry->homeViewModel->SetCurChooseBuild(HomeBuildType::Garage);
        registry->homeViewModel->SwitchUpLevelPanel(true);
    });
    closeCommand = std::make_shared<RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
    BindUtility::AddSource(*this, BindName);
    // Lets OnDestroy remove the source only if Start really added it.
    sourceAdded = true;
    // Done here and not in OnEnterGarage, which is what lets the last tab survive a reopen.
    OpenTab(GarageTab::Car);
    if (auto screens = ScreenManagerEx::Instance())
        screens->RegisterStateEvent(GarageState, ScreenManagerEx::Action(this, &GarageViewModel::OnEnterGarage),
                                    ScreenManagerEx::Action());
    // CurSelectCharacter is computed from the other view model and has no field here, so without
    // this push bindings would not learn of a new selection.
    if (auto cars = CharacterViewModel::Instance())
        carChanged = cars->OnChangeSelectCharacterAction.Subscribe(
            [this] { NotifyPropertyChanged("CurSelectCharacter"); });
    // The commands and the research model were assigned straight to their fields without a push,
    // so everything is announced once they are all in place.
    NotifyAllPropertiesChanged();
}

void GarageViewModel::OnDestroy()
{
    // The handlers capture this, so both subscriptions have to end before the object goes away.
    boxReply.Reset();
    carChanged.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void GarageViewModel::OnEnterGarage()
{
    if (auto* tutorial = ITutorialManager::Current()) tutorial->AchiveStep(GuideStepConfig::EnterGarage);
}

// All three flags come from the same argument, so exactly one is true afterwards: Color gives
// false, false, true. The pushes go out in turn, so on the way from Color to Car both flags are on
// for a moment.
void GarageViewModel::OpenTab(GarageTab tab)
{
    SetProperty(enableCarTab, tab == GarageTab::Car, "EnableCarTab");
    SetProperty(enableCarResearchTab, tab == GarageTab::CarResearch, "EnableCarResearchTab");
    SetProperty(enableColorTab, tab == GarageTab::Color, "EnableColorTab");
}

std::shared_ptr<CharacterItemModel> GarageViewModel::CurSelectCharacter() const
{
    const auto cars = CharacterViewModel::Instance();
    return cars ? cars->CurSelectCharacter() : nullptr;
}

void GarageViewModel::OpenCarBoxPanel(GachaboxType type)
{
    // Stored first because openBoxCommand later sends this value; it stays set even when the price
    // check below refuses.
    SetOpenGachaboxType(type);
    constexpr uint32_t freeStage = static_cast<uint32_t>(TutorialStorageFlag::GarageCarGachabox);
    const auto& state = GameStateManager::Instance().StateMsg();
    // The price check is skipped while a tutorial manager and a state message exist and the
    // GarageCarGachabox bit is still clear. Once the bit is set, the masked value is no longer 0
    // and the price counts.
    const bool tutorialFree = ITutorialManager::Current() && state && (state->TriggerTutorialState() & freeStage) == 0;
    if (!tutorialFree) {
        const auto box = GameDataSet::Instance().GetCarGacahbox(type);
        // A box type without configuration has no price to check.
        if (box && box->Config() && !ScreenRequests::CheckBoxPrice(box->Config()->Payment)) return;
    }
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(CarBoxState);
    // An earlier reveal leaves the animation and reward flags true and the state at Opened, so
    // they are put back here for the next box.
    SetOnOpeningBoxAnim(false);
    SetShowBoxReward(false);
    SetShowBoxModel(true);
    SetBoxState(OpenBoxState::Idle);
}

void GarageViewModel::OnBoxReply(InventoryResult result, const std::shared_ptr<RewardReplyMessage>& reply)
{
    // One reply per request: the subscription ends whatever the result. The early returns below
    // leave the box state as it was.
    boxReply.Reset();
    if (result != InventoryResult::Success || !reply || reply->Rewards.empty()) return;
    const auto& reward = reply->Rewards.front();
    // The fragment model serves only as a check that the first reward is a known fragment; the
    // panel shows the car that uses it.
    const auto fragment = BagManager::Instance().GetFragmentItemModel(reward.ItemID);
    if (!fragment) return;
    std::shared_ptr<CharacterItemModel> car;
    for (const auto& model : BagManager::Instance().CharacterItemList())
        if (model && model->CharacterFragID() == reward.ItemID) {
            car = model;
            break;
        }
    if (!car) return;
    for (const char* name : {"FragCount", "CanUnlock", "CanUpgrade", "CanBreakThrough"}) car->PubNotifyPropertyChanged(name);
    // Assigned and pushed directly, so winning fragments for the same car twice in a row still
    // refreshes the panel.
    boxRewardModel = car;
    NotifyPropertyChanged("BoxRewardModel");
    car->SetAddFragCount(reward.Amount);
    preOpenTrigger->SetTrigger();
    SetBoxState(OpenBoxState::ScrollUAV);
    // The routine gets a Ref and not a bare pointer because it tests after each wait whether the
    // screen still exists.
    StartCoroutine(ScreenRequests::DelayShowRewardDetail(Engine::Ref<GarageViewModel>(this)));
}

void GarageViewModel::SetOpenGachaboxType(GachaboxType value) { SetProperty(openGachaboxType, value, "OpenGachaboxType"); }
void GarageViewModel::SetOnOpeningBoxAnim(bool value) { SetProperty(onOpeningBoxAnim, value, "OnOpeningBoxAnim"); }
void GarageViewModel::SetShowBoxReward(bool value) { SetProperty(showBoxReward, value, "ShowBoxReward"); }
void GarageViewModel::SetShowBoxModel(bool value) { SetProperty(showBoxModel, value, "ShowBoxModel"); }
void GarageViewModel::SetBoxState(OpenBoxState value) { SetProperty(boxState, value, "BoxState"); }

} // namespace Corvane::Zandrel
