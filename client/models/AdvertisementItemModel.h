#pragma once
// AdvertisementItemModel: one rewarded-ad slot of the ad table, by its item id.
#include <memory>
#include <string>

#include "databinding/BindableObject.h"

namespace Corvane::Zandrel {

struct AdvertisementItem;

class AdvertisementItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(AdvertisementItemModel)

    explicit AdvertisementItemModel(std::string itemID);

    const std::string& ItemID() const { return itemID; }
    // The ad record; null for an id the table lacks.
    const std::shared_ptr<const AdvertisementItem>& AdItemData() const { return data; }

private:
    std::string itemID;
    std::shared_ptr<const AdvertisementItem> data;
};

} // namespace Corvane::Zandrel
