/*
 * Keeps the list of paint colours that fit the car selected in CharacterViewModel, and turns taps
 * on them into select, equip and buy actions. Start subscribes to car changes and to the server's
 * selection replies; a car change runs LoadColorData, which refills the list and puts fresh
 * commands on the shared BagManager models. Equip and buy only send requests, and the outcome
 * comes back through ClientService events. OnDestroy takes the select and buy commands off the
 * listed models and drops the subscriptions, since both call back into this object.
 */
#include "meta/garage/DecorateViewModel.h"

#include "client/mirrors/BagManager.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "databinding/views/ICollectionView.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "meta/garage/CharacterViewModel.h"
#include "meta/garage/ScreenRequests.h"
#include "meta/shop/EntryNames.h"
#include "server/clientservice/ClientService.h"

ZANDREL_REFLECT(Corvane::Zandrel::DecorateViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::DecorateViewModel;
    prop("SelectedColorItem", &C::SelectedColorItem, &C::SetSelectedColorItem);
    prop("ColorItemList", &C::ColorItemList);
    prop("ColorItemCollectionView", &C::NoView, &C::SetColorItemCollectionView);
    setting("colorPanel", &C::colorPanel);
}

namespace Corvane::Zandrel {

namespace {
using Corvane::DataBinding::RelayCommand;
} // namespace

DecorateViewModel::DecorateViewModel() : colorItemList(std::make_shared<List>()) {}

// The copy shares the panel setting but starts with its own empty list, so filling one object's
// list leaves the other's alone. Selection, view and subscriptions are not carried over.
DecorateViewModel::DecorateViewModel(const DecorateViewModel& other)
    : Cloneable(other), colorPanel(other.colorPanel), colorItemList(std::make_shared<List>())
{
}

DecorateViewModel::~DecorateViewModel() = default;

Engine::Ref<DecorateViewModel> DecorateViewModel::Instance()
{
    return Engine::SceneInstance<DecorateViewModel>::Get();
}

void DecorateViewModel::LateUpdate()
{
    NameEntriesByItem(colorPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        const auto entry = std::dynamic_pointer_cast<DecorateItemModel>(source.AsObject());
        if (!entry) return std::nullopt;
        return entry->ItemID();
    });
}

void DecorateViewModel::Start()
{
    // Without a car page there is no event to follow, but the load below still runs and lists just
    // the colours tied to no car.
    if (auto cars = CharacterViewModel::Instance())
        carChanged = cars->OnChangeSelectCharacterAction.Subscribe([this] { LoadColorData(); });
    LoadColorData();
    selectedReply = ClientService::Instance().ReplySelectedItemEvent.Subscribe(
        [this](SelectionResult result, ItemType type, const std::string&) {
            if (result != SelectionResult::Success || type != ItemType::Decorate) return;
            // The reply's item ID is ignored: equipping one colour also takes another off, so each
            // row is told to read its state again.
            for (const auto& model : *colorItemList) model->PubNotifyPropertyChanged("IsEquiped");
        });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void DecorateViewModel::OnDestroy()
{
    // Select and buy commands capture this object, while the models belong to a shared list and
    // can outlive it. The equip command holds just a weak model pointer, so it may stay.
    for (const auto& model : *colorItemList) {
        model->SetSelectCommand(nullptr);
        model->SetBuyCommand(nullptr);
    }
    carChanged.Reset();
    selectedReply.Reset();
    buyReply.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void DecorateViewModel::LoadColorData()
{
    colorItemList->Clear();
    const auto cars = CharacterViewModel::Instance();
    const auto car = cars ? cars->CurSelectCharacter() : nullptr;
    const std::string carID = car ? car->ItemID() : std::string();
    const auto& carMessage = car ? car->NestCharacterItemMsg() : nullptr;
    const std::optional<std::string> worn = carMessage ? carMessage->Color() : std::nullopt;
    for (const auto& model : BagManager::Instance().DecorateItemList()) {
        if (!model) continue;
        // An empty SpecialCharacter fits every car. With car "A" selected, a colour for "A" or for
        // no car passes, and one for "B" is skipped.
        if (!model->SpecialCharacter().empty() && model->SpecialCharacter() != carID) continue;
        if (model->Category() != DecorateCategory::Color) continue;
        const bool wearing = worn && *worn == model->ItemID();
        model->SetIsSelect(wearing);
        if (wearing) SetSelectedColorItem(model);
        // The commands are stored in the model itself, so a shared pointer captured here would
        // form a cycle and keep the model alive.
        std::weak_ptr<DecorateItemModel> weak = model;
        model->SetSelectCommand(std::make_shared<RelayCommand>([this, weak] { SelectColor(weak.lock()); }));
        model->SetEquipCommand(std::make_shared<RelayCommand>(
            [weak] {
                const auto m = weak.lock();
                if (!m || m->LockState() == ItemLockStatus::Lock) return;
                if (auto* server = ScreenRequests::Server()) server->SelectedItem(ItemType::Decorate, m->ItemID());
            },
            // A colour for every car names no car to put it on.
            [weak] {
                const auto m = weak.lock();
                return m && (m->Category() != DecorateCategory::Color || m->RequireCharacterModel());
            }));
        model->SetBuyCommand(std::make_shared<RelayCommand>([this, weak] { BuyColor(weak.lock()); }));
        colorItemList->Add(model);
    }
    if (collectionView) collectionView->Refresh();
}

void DecorateViewModel::SelectColor(const std::shared_ptr<DecorateItemModel>& model)
{
    if (!model) return;
    // Clearing the old flag first matters when the same colour is tapped again: it goes false,
    // then true, and ends selected.
    if (selectedColorItem) selectedColorItem->SetIsSelect(false);
    SetSelectedColorItem(model);
    model->SetIsSelect(true);
}

void DecorateViewModel::EquipColor(const std::shared_ptr<DecorateItemModel>& model)
{
    if (model && model->EquipCommand()) model->EquipCommand()->Execute();
}

void DecorateViewModel::BuyColor(const std::shared_ptr<DecorateItemModel>& model)
{
    if (!model || model->LockState() != ItemLockStatus::Lock || model->UnlockType() != UnlockType::Currency) return;
    auto* server = ScreenRequests::Server();
    if (!server) return;
    // Subscribing before sending means that even a reply raised during BuyItem is heard.
    buyReply = ClientService::Instance().ReplyBuyItemEvent.Subscribe(
        [this](InventoryResult r, ItemType t, const std::string& id) { OnBuyReply(r, t, id); });
    server->BuyItem(ItemType::Decorate, model->ItemID());
}

void DecorateViewModel::OnBuyReply(InventoryResult result, ItemType type, const std::string&)
{
    // Replies for other item types return before the reset, so the subscription keeps waiting for
    // the colour's own reply.
    if (type != ItemType::Decorate) return;
    buyReply.Reset();
    ScreenRequests::ShowShortfall(result);
}

void DecorateViewModel::SetSelectedColorItem(std::shared_ptr<DecorateItemModel> value)
{
    SetProperty(selectedColorItem, std::move(value), "SelectedColorItem");
}

const std::shared_ptr<Corvane::DataBinding::ICollectionView>& DecorateViewModel::NoView() const
{
    static const std::shared_ptr<Corvane::DataBinding::ICollectionView> none;
    return none;
}

void DecorateViewModel::SetColorItemCollectionView(std::shared_ptr<Corvane::DataBinding::ICollectionView> view)
{
    // The outgoing view loses its sort and filter before it is replaced; passing null just
    // detaches it.
    if (collectionView) {
        collectionView->SetSort(nullptr);
        collectionView->SetFilter(nullptr);
    }
    collectionView = std::move(view);
    if (!collectionView) return;
    collectionView->SetFilter([](const Engine::Value&) { return true; });
    // Every pair compares alike: the view's stable sort keeps the table order.
    collectionView->SetSort([](const Engine::Value&, const Engine::Value&) { return 1; });
    collectionView->Refresh();
}

} // namespace Corvane::Zandrel
