/*
 * Looks up and grants entries of the player's inventory document. The getters share one lookup,
 * and the Add methods build on them: find the entry, create and insert it when missing, then
 * change it in place through its shared pointer. None of them goes through SetDictionary, which
 * marks the document's own dirty bits. GetMessageBuffer finally turns the wrapped message into
 * bytes to send.
 */
#include "gamedata/model/Inventory.h"

#include "engine/net/NetOutgoingMessage.h"

namespace Corvane::Zandrel {

namespace {

// Uses find, so asking for an unknown id returns null and adds no empty entry.
template <class Dict> auto Lookup(const Dict& dictionary, const std::string& key) -> typename Dict::mapped_type
{
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : it->second;
}

} // namespace

Inventory::Inventory() : message(std::make_shared<InventoryMessageEx>()) {}

std::shared_ptr<CharacterItem> Inventory::GetCharacterItem(const std::string& itemID) const
{
    return Lookup(CharacterItems(), itemID);
}

std::shared_ptr<WeaponItem> Inventory::GetWeaponItem(const std::string& itemID) const
{
    return Lookup(WeaponItems(), itemID);
}

std::shared_ptr<DecorateItem> Inventory::GetDecorateItem(const std::string& itemID) const
{
    return Lookup(DecorateItems(), itemID);
}

std::shared_ptr<WingmanMessage> Inventory::GetWingmanItem(const std::string& itemID) const
{
    return Lookup(WingmanItems(), itemID);
}

std::shared_ptr<FragmentItem> Inventory::GetFragmentItem(const std::string& itemID) const
{
    return Lookup(FragmentItems(), itemID);
}

std::shared_ptr<PowerupItem> Inventory::GetPowerupItem(const std::string& itemID) const
{
    return Lookup(PowerupItemDataDic(), itemID);
}

std::shared_ptr<IHomeBuildMessage> Inventory::GetHomeBuildMessage(HomeBuildType buildType,
                                                                  const std::string& itemID) const
{
    // There is no fallback between dictionaries: a market's id passed with Workshop is looked up
    // among the workshops only. A null result stays null when converted to the interface pointer.
    switch (buildType) {
    case HomeBuildType::Workshop:
        return Lookup(HomeWorkshopItems(), itemID);
    case HomeBuildType::Market:
        return Lookup(HomeMarketItems(), itemID);
    default:
        return Lookup(HomeBuildItems(), itemID);
    }
}

void Inventory::AddPowerupItem(const std::string& itemID, int32_t initItemLevel)
{
    auto item = GetPowerupItem(itemID);
    // Only a first grant runs this block. Granting an owned power-up again keeps its Level and
    // IsNew as they are and just raises Count.
    if (!item) {
        item = std::make_shared<PowerupItem>();
        item->SetItemID(itemID);
        item->SetIsNew(true);
        item->SetLevel(initItemLevel);
        item->SetIsUnlock(true);
        PowerupItemDataDic().emplace(itemID, item);
    }
    item->SetCount(item->Count() + 1);
}

std::shared_ptr<CharacterItem> Inventory::AddCharacter(const std::string& itemID, int32_t initLevel)
{
    auto item = GetCharacterItem(itemID);
    if (!item) {
        item = std::make_shared<CharacterItem>();
        item->SetItemID(itemID);
        item->SetIsNewFlag(true);
        item->SetLevel(initLevel);
        CharacterItems().emplace(itemID, item);
    }
    // Outside the block because an entry may already exist while still locked. Such a car is
    // unlocked here but keeps its level, and initLevel is ignored.
    item->SetLockStatus(ItemLockStatus::Unlock);
    return item;
}

std::shared_ptr<DecorateItem> Inventory::AddDecorate(const std::string& itemID)
{
    auto item = GetDecorateItem(itemID);
    if (!item) {
        item = std::make_shared<DecorateItem>();
        item->SetItemID(itemID);
        DecorateItems().emplace(itemID, item);
    }
    // Unlike AddCharacter, which flags only a newly created entry, this marks the decoration as
    // new on every grant, even one already owned.
    item->SetIsNew(true);
    item->SetLockStatus(ItemLockStatus::Unlock);
    return item;
}

std::shared_ptr<FragmentItem> Inventory::AddFragmentItem(const std::string& itemID, int32_t count)
{
    auto item = GetFragmentItem(itemID);
    if (!item) {
        item = std::make_shared<FragmentItem>();
        item->SetItemID(itemID);
        FragmentItems().emplace(itemID, item);
    }
    // Adds to what is held: an Amount of 7 and a count of 5 give 12.
    item->SetAmount(item->Amount() + count);
    return item;
}

std::shared_ptr<Engine::NetOutgoingMessage> Inventory::GetMessageBuffer()
{
    auto buffer = CreateDocumentBuffer();
    // Not a read-only step: serialising also resets the message's dirty flags, so calling this has
    // an effect even if the buffer is dropped.
    message->Serialize(*buffer);
    return buffer;
}

} // namespace Corvane::Zandrel
