#pragma once
// ValuableItemModel: one valuable item instance of the inventory (collected in levels, sold on the
// home market) with its valuable record; made when the entry arrives, dropped when it is sold.
// At most one valuable of the mirror's list is selected (ClickCommand); the market sells the
// selected one.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class ICommand;
}

namespace Corvane::Zandrel {

struct ValuableItemData;
class ValuableItem;

class ValuableItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ValuableItemModel)

    // The record may be null (an id the valuable table lacks).
    ValuableItemModel(std::shared_ptr<const ValuableItemData> data, std::shared_ptr<ValuableItem> message);

    const std::shared_ptr<const ValuableItemData>& NestValuableItemData() const { return data; }
    const std::shared_ptr<ValuableItem>& NestMessage() const { return itemMsg.Get(); }
    std::string ItemID() const;
    int64_t InstanceID() const;
    ValuableItemState State() const;
    std::string ItemName() const;
    std::string IconName() const;
    // Whether an order of the market names this item id (its valid bit is not looked at).
    bool CanSell() const;
    void RefreshCanSell() { NotifyPropertyChanged("CanSell"); }
    bool Select() const { return select; }
    void SetSelect(bool value);

    // Selects this valuable and clears the selection of every other one of the mirror's list.
    std::shared_ptr<DataBinding::ICommand> ClickCommand;

private:
    std::shared_ptr<const ValuableItemData> data;
    WatchedEntry<ValuableItem> itemMsg;
    bool select = false;
};

} // namespace Corvane::Zandrel
