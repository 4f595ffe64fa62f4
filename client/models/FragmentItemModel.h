#pragma once
// FragmentItemModel: the player's stock of one kind of fragment, made when its entry first arrives
// in a push; it follows the entry, so Amount changes are announced. FragmentCatgory comes from the
// fragment table (Other for an id the table lacks).
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class FragmentItem;

class FragmentItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(FragmentItemModel)

    explicit FragmentItemModel(std::shared_ptr<FragmentItem> message);

    const std::shared_ptr<FragmentItem>& NestMessage() const { return itemMsg.Get(); }
    std::string ItemID() const;
    int64_t Amount() const;
    Corvane::Zandrel::FragmentCatgory FragmentCatgory() const { return category; }

private:
    WatchedEntry<FragmentItem> itemMsg;
    Corvane::Zandrel::FragmentCatgory category = Corvane::Zandrel::FragmentCatgory::Other;
};

} // namespace Corvane::Zandrel
