/*
 * Runs the item chooser, in which entries carry the state and slots move them. A slot's replace
 * takes out its occupant, asks the chooser for the prepared entry of the current kind, puts it in
 * and reports both steps through the entries' events, which the chooser forwards to the caller's
 * callback. The chooser stores no current entry: it scans its lists for a state on each read, so
 * the entries raise the chooser's notifications when they change. The kind must be set before the
 * slots are filled, and the callback after, or the initial placements are reported as puts.
 */
#include "meta/levelmap/ChooseItemViewModel.h"

#include "client/models/WingmanItemModel.h"
#include "gamedata/model/ItemMessages.h"
#include "meta/garage/WingmanViewModel.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/models/CharacterItemModel.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "ui/shell/MessageBoxManager.h"

// Bindings look properties up by these strings, and the SetProperty and notification calls below
// repeat them as literals, so a renamed property has to change in both places.
ZANDREL_REFLECT(Corvane::Zandrel::ChooseItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ChooseItemModel;
    implements<Corvane::DataBinding::ICollectionViewItem>();
    prop("ItemEnum", &M::ItemEnum);
    prop("Index", &M::Index, &M::SetIndex);
    prop("BindObject", &M::BindObject, &M::SetBindObject);
    prop("CurChooseItemState", &M::CurChooseItemState, &M::SetCurChooseItemState);
    prop("SelectCommand", &M::SelectCommand);
    prop("CancelSelectCommand", &M::CancelSelectCommand);
    prop("PreparePutCommand", &M::PreparePutCommand);
    prop("CancelPreparePutCommand", &M::CancelPreparePutCommand);
    prop("PutCommand", &M::PutCommand);
    prop("PutSelectCommand", &M::PutSelectCommand);
    prop("CancelPutSelectCommand", &M::CancelPutSelectCommand);
    prop("CancelPutCommand", &M::CancelPutCommand);
    prop("PopPutCommand", &M::PopPutCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::ChooseItemGridModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ChooseItemGridModel;
    prop("Index", &M::Index);
    prop("CurPutItemModel", &M::CurPutItemModel, &M::SetCurPutItemModel);
    prop("CurPutItemModelValid", &M::CurPutItemModelValid);
    prop("ClickCommand", &M::ClickCommand);
    prop("ReplaceCommmand", &M::ReplaceCommmand);
}
ZANDREL_REFLECT(Corvane::Zandrel::ChooseItemViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::ChooseItemViewModel;
    prop("ChooseItemGridModels", &C::ChooseItemGridModels);
    prop("ShowChooseItemGrid", &C::ShowChooseItemGrid);
    prop("ChooseCarItemModels", &C::ChooseCarItemModels);
    prop("ChooseWingmanItemModels", &C::ChooseWingmanItemModels);
    // The two view properties work in one direction: a bound view hands itself in through the
    // setter, and the getter only ever returns null.
    prop("ChooseCarItemCollectionView", &C::NoView, &C::SetChooseCarItemCollectionView);
    prop("ChooseWingmanItemCollectionView", &C::NoView, &C::SetChooseWingmanItemCollectionView);
    // These have no setter because they are computed on each read. Their change notifications come
    // from ChooseItemModel::SetCurChooseItemState.
    prop("CurSelectChooseCarItemModel", &C::CurSelectChooseCarItemModel);
    prop("CurPreparePutChooseCarItemModel", &C::CurPreparePutChooseCarItemModel);
    prop("CurPutSelectChooseCarItemModel", &C::CurPutSelectChooseCarItemModel);
    prop("CurSelectChooseWingmanItemModel", &C::CurSelectChooseWingmanItemModel);
    prop("CurPreparePutChooseWingmanItemModel", &C::CurPreparePutChooseWingmanItemModel);
    prop("CurPutSelectChooseWingmanItemModel", &C::CurPutSelectChooseWingmanItemModel);
    prop("ShowSelectChooseItemModelInfo", &C::ShowSelectChooseItemModelInfo, &C::SetShowSelectChooseItemModelInfo);
    prop("ShowPutSelectChooseItemModelInfo", &C::ShowPutSelectChooseItemModelInfo,
         &C::SetShowPutSelectChooseItemModelInfo);
    prop("ShowPutInfo", &C::ShowPutInfo);
    prop("CurChooItemEnum", &C::CurChooItemEnum, &C::SetCurChooItemEnum);
    prop("EnsureCommand", &C::EnsureCommand);
    prop("CloseCommand", &C::CloseCommand);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;

std::shared_ptr<ChooseItemModel> EmptyEntry()
{
    // Fills a slot between taking out one entry and putting in the next. It has no owner and no
    // events, so running its commands reaches nobody. It is not null, though, so
    // CurPutItemModelValid stays true while a slot holds it.
    return std::make_shared<ChooseItemModel>(ChooItemEnum::None, nullptr, nullptr, nullptr);
}

void Run(const std::shared_ptr<DataBinding::ICommand>& command)
{
    if (command) command->Execute();
}
} // namespace

// ---------------------------------------------------------------- entry

ChooseItemModel::ChooseItemModel(ChooItemEnum kind, std::shared_ptr<DataBinding::BindableObject> bound,
                                 SlotCallback onPut, SlotCallback onPopPut, Engine::Ref<ChooseItemViewModel> chooser)
    : OnPutEvent(std::move(onPut)), OnPopPutEvent(std::move(onPopPut)), ItemEnum(kind), bindObject(std::move(bound)),
      owner(chooser)
{
    // The command lambdas capture this bare because the entry owns its commands; a shared pointer
    // to the entry would form a cycle that keeps it alive for good.
    SelectCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::Idle || !owner) return;
        const auto* list = owner->EntriesOf(ItemEnum);
        if (!list) return;
        // Leaves at most one selected entry per kind. The notification for the new selection
        // already finds the right entry, though the old one may still be selected: going from
        // entry 1 to 3, entry 1 turns Idle first; going from 3 to 1, both are Select for a moment,
        // but FirstIn meets 1 first.
        for (const auto& entry : *list) {
            if (entry.get() == this) entry->SetCurChooseItemState(ChooseItemState::Select);
            else if (entry->CurChooseItemState() == ChooseItemState::Select)
                entry->SetCurChooseItemState(ChooseItemState::Idle);
        }
        if (ItemEnum == ChooItemEnum::Character) owner->SetShowSelectChooseItemModelInfo(true);
    });
    CancelSelectCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::Select) return;
        SetCurChooseItemState(ChooseItemState::Idle);
        if (owner) owner->SetShowSelectChooseItemModelInfo(false);
    });
    // Only a selected entry can be prepared. The info panel belongs to the Select state, so it
    // closes here as it does on cancelling.
    PreparePutCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::Select) return;
        SetCurChooseItemState(ChooseItemState::PreparePut);
        if (owner) owner->SetShowSelectChooseItemModelInfo(false);
    });
    CancelPreparePutCommand =
        std::make_shared<RelayCommand>([this] { Move(ChooseItemState::PreparePut, ChooseItemState::Idle); });
    PutCommand = std::make_shared<RelayCommand>([this] { Move(ChooseItemState::PreparePut, ChooseItemState::Put); });
    PutSelectCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::Put) return;
        SetCurChooseItemState(ChooseItemState::PutSelect);
        if (owner) owner->SetShowPutSelectChooseItemModelInfo(true);
    });
    CancelPutSelectCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::PutSelect) return;
        SetCurChooseItemState(ChooseItemState::Put);
        if (owner) owner->SetShowPutSelectChooseItemModelInfo(false);
    });
    // Accepts PutSelect as well as Put, since CancelPutCommand starts a slot's replace while the
    // entry is still in PutSelect. The panel for the put entry is hidden in both cases.
    PopPutCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::Put && curChooseItemState != ChooseItemState::PutSelect) return;
        SetCurChooseItemState(ChooseItemState::Idle);
        if (owner) owner->SetShowPutSelectChooseItemModelInfo(false);
    });
    // Goes through the slot that holds the entry instead of changing the state directly, so that
    // the slot lets go of it and the caller hears of the removal. With nothing prepared the slot
    // ends up null; with a prepared entry, that one moves in at once.
    CancelPutCommand = std::make_shared<RelayCommand>([this] {
        if (curChooseItemState != ChooseItemState::PutSelect || !owner) return;
        for (const auto& slot : *owner->ChooseItemGridModels())
            if (slot->CurPutItemModel().get() == this) {
                Run(slot->ReplaceCommmand);
                return;
            }
    });
}

// Takes the step only from the expected state, which makes a command used at the wrong time a
// no-op.
void ChooseItemModel::Move(ChooseItemState from, ChooseItemState to)
{
    if (curChooseItemState == from) SetCurChooseItemState(to);
}

void ChooseItemModel::SetIndex(int32_t value)
{
    SetProperty(index, value, "Index");
}

void ChooseItemModel::SetBindObject(std::shared_ptr<DataBinding::BindableObject> value)
{
    SetProperty(bindObject, std::move(value), "BindObject");
}

void ChooseItemModel::SetCurChooseItemState(ChooseItemState value)
{
    // An unchanged value or an entry without owner stops here, so the chooser is told of real
    // changes only.
    if (!SetProperty(curChooseItemState, value, "CurChooseItemState") || !owner) return;
    const bool car = ItemEnum == ChooItemEnum::Character;
    const bool wingman = ItemEnum == ChooItemEnum::Wingman;
    switch (value) {
    case ChooseItemState::Idle:
    // ShowPutInfo depends on a car being in PreparePut. The commands leave that state only for
    // Idle or Put, so these two cases and PreparePut itself cover its changes.
    case ChooseItemState::Put: owner->PubNotifyPropertyChanged("ShowPutInfo"); break;
    case ChooseItemState::Select:
        if (car) owner->PubNotifyPropertyChanged("CurSelectChooseCarItemModel");
        if (wingman) owner->PubNotifyPropertyChanged("CurSelectChooseWingmanItemModel");
        break;
    case ChooseItemState::PreparePut:
        if (car) owner->PubNotifyPropertyChanged("CurPreparePutChooseCarItemModel");
        if (wingman) owner->PubNotifyPropertyChanged("CurPreparePutChooseWingmanItemModel");
        owner->PubNotifyPropertyChanged("ShowPutInfo");
        break;
    case ChooseItemState::PutSelect:
        if (car) owner->PubNotifyPropertyChanged("CurPutSelectChooseCarItemModel");
        if (wingman) owner->PubNotifyPropertyChanged("CurPutSelectChooseWingmanItemModel");
        break;
    }
}

// ---------------------------------------------------------------- slot

ChooseItemGridModel::ChooseItemGridModel(int32_t index, Engine::Ref<ChooseItemViewModel> chooser)
    : Index(index), owner(chooser)
{
    ClickCommand = std::make_shared<RelayCommand>([this] { Click(); });
    ReplaceCommmand = std::make_shared<RelayCommand>([this] { Replace(); });
}

void ChooseItemGridModel::SetCurPutItemModel(std::shared_ptr<ChooseItemModel> value)
{
    // CurPutItemModelValid is derived from the held pointer and has to be announced along with it.
    if (SetProperty(curPutItemModel, std::move(value), "CurPutItemModel")) NotifyPropertyChanged("CurPutItemModelValid");
}

// Order matters here. With A put in slot 0 and B prepared: A turns Idle, the event reports (0, A)
// as removed, the slot is emptied, B goes in and turns Put, and the event reports (0, B) as put.
// Each event runs after its entry's state change, so the caller sees the new state. The local
// copies keep the entries alive while the slot's own pointer changes.
void ChooseItemGridModel::Replace()
{
    if (const auto held = curPutItemModel) {
        Run(held->PopPutCommand);
        if (held->OnPopPutEvent) held->OnPopPutEvent(Index, *held);
        SetCurPutItemModel(EmptyEntry());
    }
    // The lookup has to come before PutCommand, which moves the entry out of PreparePut and so out
    // of reach of this search. With nothing prepared the slot becomes null and the put step below
    // is skipped. For kind None the slot is left as it is.
    if (owner && owner->CurChooItemEnum() != ChooItemEnum::None) SetCurPutItemModel(owner->PreparedOfCurrentKind());
    if (const auto now = curPutItemModel) {
        Run(now->PutCommand);
        if (now->OnPutEvent) now->OnPutEvent(Index, *now);
    }
}

// A prepared entry takes priority, even over an occupied slot, whose occupant is then replaced.
// Otherwise a click selects the occupant if it is in Put; an empty slot, or one whose occupant is
// already in PutSelect, ignores the click.
void ChooseItemGridModel::Click()
{
    if (owner && owner->PreparedOfCurrentKind()) {
        Replace();
        return;
    }
    if (curPutItemModel && curPutItemModel->CurChooseItemState() == ChooseItemState::Put)
        Run(curPutItemModel->PutSelectCommand);
}

// ---------------------------------------------------------------- chooser

ChooseItemViewModel::ChooseItemViewModel(const ChooseItemViewModel& other) : Cloneable(other) {}

ChooseItemViewModel::~ChooseItemViewModel() = default;

Engine::Ref<ChooseItemViewModel> ChooseItemViewModel::Instance()
{
    return Engine::SceneInstance<ChooseItemViewModel>::Get();
}

void ChooseItemViewModel::Start()
{
    // The entries are built before the source is added, so that bindings find filled lists.
    BuildEntries();
    // onEnsure has to run before the close command, because Close clears it. Confirming therefore
    // calls both callbacks, onEnsure first and then onClose.
    ensureCommand = std::make_shared<RelayCommand>([this] {
        if (onEnsure) onEnsure();
        Run(closeCommand);
    });
    closeCommand = std::make_shared<RelayCommand>([this] { Close(); });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void ChooseItemViewModel::OnDestroy()
{
    // A chooser destroyed before its Start never registered itself, and the flag keeps it from
    // removing a source it did not add.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void ChooseItemViewModel::BuildEntries()
{
    // The lists are a snapshot taken at the first call. A copied chooser builds its own, because
    // the copy constructor passes on only the base and leaves built false and the lists empty.
    if (built) return;
    built = true;
    Engine::Ref<ChooseItemViewModel> self(this);
    // The entries' events lead to the chooser and not straight to the caller's callback, so
    // SetCallBack can change the callback without rebuilding entries. Entries are shared and can
    // be held beyond the chooser's life, hence the test of self at each call.
    const auto onPut = [self](int32_t slot, ChooseItemModel& entry) {
        if (self) self->OnPutCallBack(slot, entry);
    };
    const auto onPop = [self](int32_t slot, ChooseItemModel& entry) {
        if (self) self->OnPopPutCallBack(slot, entry);
    };
    for (const auto& car : BagManager::Instance().CharacterItemList())
        if (car) chooseCarItemModels->Add(std::make_shared<ChooseItemModel>(ChooItemEnum::Character, car, onPut, onPop, self));
    // Wingman entries come from the wingman screen's list (which starts before the chooser).
    if (const auto wingmen = WingmanViewModel::Instance(); wingmen && wingmen->WingmanItems())
        for (const auto& wingman : *wingmen->WingmanItems())
            if (wingman)
                chooseWingmanItemModels->Add(
                    std::make_shared<ChooseItemModel>(ChooItemEnum::Wingman, wingman, onPut, onPop, self));
}

void ChooseItemViewModel::Close()
{
    // Runs before the callbacks are cleared, so anything onClose installs through SetCallBack is
    // dropped again by the next lines.
    if (onClose) onClose();
    onClose = nullptr;
    onEnsure = nullptr;
    // With no callback left, the placements made by the next RefreshPutItems are not reported to
    // the previous caller.
    curChooseItemCallBack = nullptr;
    if (auto boxes = MessageBoxManager::Instance()) boxes->Close(MessageBoxName, true);
    // The kind outlives the closing and picks the tutorial flag; None sets no flag.
    if (curChooItemEnum == ChooItemEnum::Wingman)
        GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TEndCloseWingmanMenu);
    else if (curChooItemEnum == ChooItemEnum::Character)
        GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstCloseChooseOffLineCar);
}

// The pointer refers to a list the chooser owns and is null for None, so callers have to test it.
const ChooseItemViewModel::EntryList* ChooseItemViewModel::EntriesOf(ChooItemEnum kind) const
{
    if (kind == ChooItemEnum::Character) return chooseCarItemModels.get();
    if (kind == ChooItemEnum::Wingman) return chooseWingmanItemModels.get();
    return nullptr;
}

ChooseItemViewModel::Entry ChooseItemViewModel::PreparedOfCurrentKind() const
{
    if (curChooItemEnum == ChooItemEnum::Character) return CurPreparePutChooseCarItemModel();
    if (curChooItemEnum == ChooItemEnum::Wingman) return CurPreparePutChooseWingmanItemModel();
    return nullptr;
}

// Scans in list order, so if several entries share the state, the earliest one counts as current.
ChooseItemViewModel::Entry ChooseItemViewModel::FirstIn(const EntryList& list, ChooseItemState state)
{
    for (const auto& entry : list)
        if (entry && entry->CurChooseItemState() == state) return entry;
    return nullptr;
}

// Sets the kind first, as RefreshPutItems and the slots look entries up by it. Only that kind's
// filter is replaced, and it is stored before the refresh because the view's predicate reads it
// from the chooser on each evaluation.
void ChooseItemViewModel::RefreshChooseItemsFilter(ChooItemEnum kind, Filter filter)
{
    SetCurChooItemEnum(kind);
    if (kind == ChooItemEnum::Wingman) {
        wingmanFilter = std::move(filter);
        RefreshChooseWingmanItemCollectionView();
    } else if (kind == ChooItemEnum::Character) {
        carFilter = std::move(filter);
        RefreshChooseCarItemCollectionView();
    }
}

// Rebuilds the slots and places the occupants through the normal replace path. A problem does not
// end the loop: every slot is still created, and later occupants that have an entry are placed;
// only the result turns false.
bool ChooseItemViewModel::RefreshPutItems(const std::vector<int32_t>& slots,
                                          const std::vector<std::shared_ptr<DataBinding::BindableObject>>& occupants)
{
    chooseItemGridModels->Clear();
    const auto* entries = EntriesOf(curChooItemEnum);
    Engine::Ref<ChooseItemViewModel> self(this);
    bool complete = true;
    for (size_t i = 0; i < slots.size(); ++i) {
        auto slot = std::make_shared<ChooseItemGridModel>(static_cast<int32_t>(i), self);
        const auto occupant = i < occupants.size() ? occupants[i] : nullptr;
        // The flag also limits the log. With four slots and two occupants, slot 2 logs the
        // shortage and slot 3 stays quiet.
        if (i >= occupants.size() && complete) {
            Engine::Debug::LogError("ChooseItemViewModel: fewer occupants than slots; the rest stay empty");
            complete = false;
        }
        if (occupant) {
            Entry found;
            if (entries)
                for (const auto& entry : *entries)
                    if (entry->BindObject() == occupant) {
                        found = entry;
                        break;
                    }
            if (found) {
                // Sets the state directly, as the commands would demand a Select step first. The
                // slot's replace then finds the entry as the prepared one and turns it to Put.
                // This relies on no earlier entry in the list being prepared, since the first one
                // found is taken.
                found->SetCurChooseItemState(ChooseItemState::PreparePut);
                Run(slot->ReplaceCommmand);
            } else {
                Engine::Debug::LogError("ChooseItemViewModel: an occupant has no entry of the current kind");
                complete = false;
            }
        }
        // The slot joins the list only once it is filled, so observers of the list receive it with
        // its occupant.
        chooseItemGridModels->Add(std::move(slot));
    }
    // ShowChooseItemGrid is computed from the slot count, false for one slot and true for two, so
    // it is announced once the list is complete.
    NotifyPropertyChanged("ShowChooseItemGrid");
    return complete;
}

// Replaces all three callbacks at once, and they stay until Close clears them. An empty function
// simply means that event is not reported.
void ChooseItemViewModel::SetCallBack(ItemCallback callback, std::function<void()> close, std::function<void()> ensure)
{
    curChooseItemCallBack = std::move(callback);
    onClose = std::move(close);
    onEnsure = std::move(ensure);
}

// Needs Character as the current kind, because the slot's replace looks for the prepared entry of
// that kind. The entry is fetched once and kept, since after PreparePutCommand it no longer counts
// as selected. Without slots it stays prepared.
void ChooseItemViewModel::PutCurSelectCarToFirstGrid()
{
    const auto entry = CurSelectChooseCarItemModel();
    if (!entry) return;
    Run(entry->PreparePutCommand);
    if (chooseItemGridModels->Count() > 0) Run((*chooseItemGridModels)[0]->ReplaceCommmand);
}

// The same steps for wingmen, with Wingman as the current kind.
void ChooseItemViewModel::PutCurSelectWingmanToFirstGrid()
{
    const auto entry = CurSelectChooseWingmanItemModel();
    if (!entry) return;
    Run(entry->PreparePutCommand);
    if (chooseItemGridModels->Count() > 0) Run((*chooseItemGridModels)[0]->ReplaceCommmand);
}

void ChooseItemViewModel::ApplyView(std::shared_ptr<DataBinding::ICollectionView>& stored,
                                    std::shared_ptr<DataBinding::ICollectionView> next,
                                    DataBinding::ICollectionView::FilterFunction filter)
{
    // A view that is being replaced loses this chooser's filter. Setting the same view again skips
    // this step, and a null view only detaches the old one.
    if (stored && stored != next) {
        stored->SetSort(nullptr);
        stored->SetFilter(nullptr);
    }
    stored = std::move(next);
    if (!stored) return;
    stored->SetSort(nullptr);
    stored->SetFilter(std::move(filter));
    stored->Refresh();
}

namespace {
// Gives null for a value that is not an entry, which both filters below turn away.
std::shared_ptr<ChooseItemModel> EntryOf(const Engine::Value& value)
{
    return std::dynamic_pointer_cast<ChooseItemModel>(value.AsObject());
}
} // namespace

void ChooseItemViewModel::SetChooseCarItemCollectionView(std::shared_ptr<DataBinding::ICollectionView> view)
{
    Engine::Ref<ChooseItemViewModel> self(this);
    ApplyView(chooseCarItemCollectionView, std::move(view), [self](const Engine::Value& value) {
        const auto entry = EntryOf(value);
        if (!entry || !self) return false;
        const auto state = entry->CurChooseItemState();
        // Cars already in a slot are hidden, while prepared ones stay listed. An empty caller
        // filter lets every remaining car through.
        if (state == ChooseItemState::Put || state == ChooseItemState::PutSelect) return false;
        return !self->carFilter || self->carFilter(*entry);
    });
}

void ChooseItemViewModel::SetChooseWingmanItemCollectionView(std::shared_ptr<DataBinding::ICollectionView> view)
{
    Engine::Ref<ChooseItemViewModel> self(this);
    ApplyView(chooseWingmanItemCollectionView, std::move(view), [self](const Engine::Value& value) {
        const auto entry = EntryOf(value);
        if (!entry || !self) return false;
        // Only wingmen that are unlocked and not away on a mission can be taken.
        if (const auto wingman = std::dynamic_pointer_cast<WingmanItemModel>(entry->BindObject())) {
            // A wingman without a nest message counts as unavailable. Unlike the car filter, this
            // one does not look at the entry's put state; the caller's filter gets the entry and
            // can test it.
            const auto& message = wingman->NestMessage();
            if (!wingman->IsUnlock() || !message || message->Dispatch()) return false;
        }
        return !self->wingmanFilter || self->wingmanFilter(*entry);
    });
}

// Neither a state change nor a slot's replace calls this; it runs when the filter is set or when a
// caller asks for it.
void ChooseItemViewModel::RefreshChooseCarItemCollectionView()
{
    if (chooseCarItemCollectionView && carFilter) chooseCarItemCollectionView->Refresh();
}

void ChooseItemViewModel::RefreshChooseWingmanItemCollectionView()
{
    if (chooseWingmanItemCollectionView && wingmanFilter) chooseWingmanItemCollectionView->Refresh();
}

// Passes true for a put, and the counterpart below passes false for a removal. Without a callback
// the slots still change, but nobody is told.
void ChooseItemViewModel::OnPutCallBack(int32_t slot, ChooseItemModel& entry)
{
    if (curChooseItemCallBack) curChooseItemCallBack(slot, entry, true);
}

void ChooseItemViewModel::OnPopPutCallBack(int32_t slot, ChooseItemModel& entry)
{
    if (curChooseItemCallBack) curChooseItemCallBack(slot, entry, false);
}

void ChooseItemViewModel::SetShowSelectChooseItemModelInfo(bool value)
{
    SetProperty(showSelectChooseItemModelInfo, value, "ShowSelectChooseItemModelInfo");
}

void ChooseItemViewModel::SetShowPutSelectChooseItemModelInfo(bool value)
{
    SetProperty(showPutSelectChooseItemModelInfo, value, "ShowPutSelectChooseItemModelInfo");
}

// Changes only the kind. Filters and filled slots stay, but from here on the slots take prepared
// entries from the other list.
void ChooseItemViewModel::SetCurChooItemEnum(ChooItemEnum value)
{
    SetProperty(curChooItemEnum, value, "CurChooItemEnum");
}

} // namespace Corvane::Zandrel
