/*
 * Joins a fragment's pushed entry with its table row and exposes both as bindable properties. The
 * row is looked up once, at construction, while the amount is read from the entry on each call.
 */
#include "client/models/FragmentItemModel.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(Corvane::Zandrel::FragmentItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::FragmentItemModel;
    prop("ItemID", &M::ItemID);
    prop("Name", &M::Name);
    prop("IconName", &M::IconName);
    prop("Amount", &M::Amount);
    prop("FragmentCatgory", &M::FragmentCatgory);
}

namespace Corvane::Zandrel {

FragmentItemModel::FragmentItemModel(std::shared_ptr<FragmentItem> message)
{
    // An entry without an id, or one the table lacks, leaves nestData null and the category at its
    // default, which the getters below allow for.
    if (message && message->ItemID()) {
        const auto* record = GameDataSet::Instance().fragmentItemDataDictionary.Find(*message->ItemID());
        if (record && *record) {
            nestData = *record;
            category = nestData->Catgory;
        }
    }
    // Must stay last: the move empties message, which the lookup above still reads.
    itemMsg.Set(std::move(message), ForwardChanges(this));
}

std::string FragmentItemModel::ItemID() const
{
    return itemMsg && itemMsg->ItemID() ? *itemMsg->ItemID() : std::string();
}

std::string FragmentItemModel::Name() const
{
    return nestData ? Localization::Instance().Get(std::string_view(nestData->Name)).value_or(std::string())
                    : std::string();
}

std::string FragmentItemModel::IconName() const
{
    return nestData ? nestData->IconName : std::string();
}

int64_t FragmentItemModel::Amount() const
{
    return itemMsg ? itemMsg->Amount() : 0;
}

} // namespace Corvane::Zandrel
