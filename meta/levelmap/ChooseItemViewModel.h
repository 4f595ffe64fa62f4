#pragma once
// The item chooser "ChooseItemMessageBox" (binding source "ChooseItemViewModel"): puts cars or
// wingmen into a few numbered slots. One entry (ChooseItemModel) per car and per wingman, built once
// when the chooser starts; the entries of the current kind are shown through the caller's filter
// and move through a small state machine:
//
//   Idle --Select--> Select --PreparePut--> PreparePut --(a slot's replace)--> Put <--> PutSelect
//   Select --CancelSelect--> Idle,  PreparePut --CancelPreparePut--> Idle,
//   Put/PutSelect --PopPut (a slot's replace)--> Idle,  PutSelect --CancelPut--> its slot's replace
//
// A command used in any other state does nothing. The chooser sends nothing itself: each put and
// each removal calls the caller's callback (slot index, entry, put) and the caller makes the request.
//
//   chooser->RefreshChooseItemsFilter(ChooItemEnum::Character, filter);
//   chooser->RefreshPutItems({0, 1}, {car0, nullptr});
//   chooser->SetCallBack(onSlot, onClose, onEnsure);   // then open "ChooseItemMessageBox"
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "databinding/BindableComponent.h"
#include "databinding/BindableObject.h"
#include "databinding/ObservableList.h"
#include "databinding/views/ICollectionView.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

ZANDREL_ENUM(ChooItemEnum, int32_t, (None, 0)(Character, 1)(Wingman, 2))
ZANDREL_ENUM(ChooseItemState, int32_t, (Idle, 0)(Select, 1)(PreparePut, 2)(Put, 3)(PutSelect, 4))

class ChooseItemViewModel;

class ChooseItemModel : public DataBinding::BindableObject, public DataBinding::ICollectionViewItem {
public:
    ZANDREL_OBJECT(ChooseItemModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using SlotCallback = std::function<void(int32_t, ChooseItemModel&)>;

    // An entry of the chooser `owner`; an entry without owner (the empty slot entry) does nothing.
    ChooseItemModel(ChooItemEnum kind, std::shared_ptr<DataBinding::BindableObject> bindObject, SlotCallback onPut,
                    SlotCallback onPopPut, Engine::Ref<ChooseItemViewModel> owner = {});

    SlotCallback OnPutEvent;
    SlotCallback OnPopPutEvent;
    ChooItemEnum ItemEnum = ChooItemEnum::None;

    int32_t Index() const override { return index; }
    void SetIndex(int32_t value) override;
    const std::shared_ptr<DataBinding::BindableObject>& BindObject() const { return bindObject; }
    void SetBindObject(std::shared_ptr<DataBinding::BindableObject> value);
    ChooseItemState CurChooseItemState() const { return curChooseItemState; }
    // A different state notifies "CurChooseItemState" and the chooser's matching properties.
    void SetCurChooseItemState(ChooseItemState value);

    Command SelectCommand, CancelSelectCommand, PreparePutCommand, CancelPreparePutCommand, PutCommand,
        PutSelectCommand, CancelPutSelectCommand, CancelPutCommand, PopPutCommand;

private:
    void Move(ChooseItemState from, ChooseItemState to);

    int32_t index = 0;
    std::shared_ptr<DataBinding::BindableObject> bindObject;
    ChooseItemState curChooseItemState = ChooseItemState::Idle;
    Engine::Ref<ChooseItemViewModel> owner;
};

class ChooseItemGridModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ChooseItemGridModel)
    using Command = std::shared_ptr<DataBinding::ICommand>;

    ChooseItemGridModel(int32_t index, Engine::Ref<ChooseItemViewModel> owner);

    int32_t Index = 0;
    const std::shared_ptr<ChooseItemModel>& CurPutItemModel() const { return curPutItemModel; }
    void SetCurPutItemModel(std::shared_ptr<ChooseItemModel> value);
    bool CurPutItemModelValid() const { return curPutItemModel != nullptr; }
    Command ClickCommand;
    // Puts the prepared entry of the current kind into this slot (taking out what it holds).
    Command ReplaceCommmand;

private:
    void Replace();
    void Click();

    std::shared_ptr<ChooseItemModel> curPutItemModel;
    Engine::Ref<ChooseItemViewModel> owner;
};

class ChooseItemViewModel : public Engine::Cloneable<ChooseItemViewModel, DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ChooseItemViewModel)
    static constexpr const char* BindName = "ChooseItemViewModel";
    static constexpr const char* MessageBoxName = "ChooseItemMessageBox";
    using Entry = std::shared_ptr<ChooseItemModel>;
    using EntryList = DataBinding::ObservableList<Entry>;
    using Filter = std::function<bool(const ChooseItemModel&)>;
    using ItemCallback = std::function<void(int32_t slot, ChooseItemModel& entry, bool put)>;
    using Command = std::shared_ptr<DataBinding::ICommand>;

    ChooseItemViewModel() = default;
    ChooseItemViewModel(const ChooseItemViewModel& other);
    ~ChooseItemViewModel() override;

    static Engine::Ref<ChooseItemViewModel> Instance();

    // ---- what callers use, in this order ----
    void RefreshChooseItemsFilter(ChooItemEnum kind, Filter filter);
    // One slot per element of `slots` (the values are not read); occupants[i] (null for none) is
    // placed into slot i as a put entry. Returns false, placing nothing more, when occupants is
    // shorter than slots or an occupant has no entry of the current kind (both are logged).
    bool RefreshPutItems(const std::vector<int32_t>& slots,
                         const std::vector<std::shared_ptr<DataBinding::BindableObject>>& occupants);
    void SetCallBack(ItemCallback callback, std::function<void()> onClose, std::function<void()> onEnsure);

    void PutCurSelectCarToFirstGrid();
    void PutCurSelectWingmanToFirstGrid();
    void RefreshChooseCarItemCollectionView();
    void RefreshChooseWingmanItemCollectionView();
    void OnPutCallBack(int32_t slot, ChooseItemModel& entry);
    void OnPopPutCallBack(int32_t slot, ChooseItemModel& entry);

    // ---- properties ----
    const std::shared_ptr<DataBinding::ObservableList<std::shared_ptr<ChooseItemGridModel>>>& ChooseItemGridModels() const
    {
        return chooseItemGridModels;
    }
    bool ShowChooseItemGrid() const { return chooseItemGridModels->Count() > 1; }
    const std::shared_ptr<EntryList>& ChooseCarItemModels() const { return chooseCarItemModels; }
    const std::shared_ptr<EntryList>& ChooseWingmanItemModels() const { return chooseWingmanItemModels; }
    void SetChooseCarItemCollectionView(std::shared_ptr<DataBinding::ICollectionView> view);
    void SetChooseWingmanItemCollectionView(std::shared_ptr<DataBinding::ICollectionView> view);
    std::shared_ptr<DataBinding::ICollectionView> NoView() const { return nullptr; }
    Entry CurSelectChooseCarItemModel() const { return FirstIn(*chooseCarItemModels, ChooseItemState::Select); }
    Entry CurPreparePutChooseCarItemModel() const { return FirstIn(*chooseCarItemModels, ChooseItemState::PreparePut); }
    Entry CurPutSelectChooseCarItemModel() const { return FirstIn(*chooseCarItemModels, ChooseItemState::PutSelect); }
    Entry CurSelectChooseWingmanItemModel() const { return FirstIn(*chooseWingmanItemModels, ChooseItemState::Select); }
    Entry CurPreparePutChooseWingmanItemModel() const
    {
        return FirstIn(*chooseWingmanItemModels, ChooseItemState::PreparePut);
    }
    Entry CurPutSelectChooseWingmanItemModel() const
    {
        return FirstIn(*chooseWingmanItemModels, ChooseItemState::PutSelect);
    }
    bool ShowSelectChooseItemModelInfo() const { return showSelectChooseItemModelInfo; }
    void SetShowSelectChooseItemModelInfo(bool value);
    bool ShowPutSelectChooseItemModelInfo() const { return showPutSelectChooseItemModelInfo; }
    void SetShowPutSelectChooseItemModelInfo(bool value);
    bool ShowPutInfo() const { return CurPreparePutChooseCarItemModel() != nullptr; }
    ChooItemEnum CurChooItemEnum() const { return curChooItemEnum; }
    void SetCurChooItemEnum(ChooItemEnum value);
    const Command& EnsureCommand() const { return ensureCommand; }
    const Command& CloseCommand() const { return closeCommand; }

    // The entries of a kind (None: none).
    const EntryList* EntriesOf(ChooItemEnum kind) const;
    // The prepared entry of the current kind; null for None.
    Entry PreparedOfCurrentKind() const;
    // Builds the entries now (the chooser's start does it once); later calls do nothing.
    void BuildEntries();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Entry FirstIn(const EntryList& list, ChooseItemState state);
    void Close();
    static void ApplyView(std::shared_ptr<DataBinding::ICollectionView>& stored,
                          std::shared_ptr<DataBinding::ICollectionView> next, DataBinding::ICollectionView::FilterFunction filter);

    ItemCallback curChooseItemCallBack;
    std::function<void()> onClose;
    std::function<void()> onEnsure;
    std::shared_ptr<DataBinding::ObservableList<std::shared_ptr<ChooseItemGridModel>>> chooseItemGridModels =
        std::make_shared<DataBinding::ObservableList<std::shared_ptr<ChooseItemGridModel>>>();
    Filter carFilter;
    std::shared_ptr<EntryList> chooseCarItemModels = std::make_shared<EntryList>();
    std::shared_ptr<DataBinding::ICollectionView> chooseCarItemCollectionView;
    Filter wingmanFilter;
    std::shared_ptr<EntryList> chooseWingmanItemModels = std::make_shared<EntryList>();
    std::shared_ptr<DataBinding::ICollectionView> chooseWingmanItemCollectionView;
    bool showSelectChooseItemModelInfo = false;
    bool showPutSelectChooseItemModelInfo = false;
    ChooItemEnum curChooItemEnum = ChooItemEnum::None;
    Command ensureCommand, closeCommand;
    bool built = false;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
