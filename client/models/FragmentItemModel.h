#pragma once
// FragmentItemModel: the player's stock of one kind of fragment, made when its entry first arrives
// in a push; it follows the entry, so Amount changes are announced. FragmentCatgory, Name and IconName
// come from the fragment table (Other and empty texts for an id the table lacks); Name is looked up
// in the current language on every read.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class FragmentItem;
struct FragmentItemData;

class FragmentItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(FragmentItemModel)

    explicit FragmentItemModel(std::shared_ptr<FragmentItem> message);

    const std::shared_ptr<FragmentItem>& NestMessage() const { return itemMsg.Get(); }
    std::string ItemID() const;
    std::string Name() const;
    std::string IconName() const;
    const std::shared_ptr<const FragmentItemData>& NestData() const { return nestData; }
    int64_t Amount() const;
    Corvane::Zandrel::FragmentCatgory FragmentCatgory() const { return category; }

private:
    WatchedEntry<FragmentItem> itemMsg;
    std::shared_ptr<const FragmentItemData> nestData;
    Corvane::Zandrel::FragmentCatgory category = Corvane::Zandrel::FragmentCatgory::Other;
};

} // namespace Corvane::Zandrel
