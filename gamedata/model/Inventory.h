#pragma once
// Inventory: the server's document of everything the player owns. It wraps one InventoryMessageEx
// and marks its own dirty bit (0 to 9, the dictionaries in list order) when a dictionary property
// is replaced by a different one (other keys or other message instances). Rules change entries
// through the dictionaries and their messages; GetMessageBuffer writes the ten deltas for the
// client mirror's InventoryMessage. The JSON save form is in DocumentJson.h.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/records/MarkableObject.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IHomeBuildMessage.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemReferenceData.h"

namespace Engine {
class NetOutgoingMessage;
}

namespace Corvane::Zandrel {

class Inventory : public MarkableObject {
public:
    Inventory();

    InventoryMessageEx& Message() { return *message; }
    const InventoryMessageEx& Message() const { return *message; }

    ZANDREL_DOCUMENT_PROPERTIES(InventoryMessageEx, ZANDREL_INVENTORY_DICTIONARIES)

    // The setter of dictionary I (its bit), for code that walks the list of dictionaries.
    template <int I>
    using SectionDictionary = typename std::tuple_element_t<I, decltype(InventoryMessageEx::Sections())>::Dictionary;
    template <int I> void SetSection(SectionDictionary<I> value)
    {
        constexpr auto section = std::get<I>(InventoryMessageEx::Sections());
        SetDictionary((*message).*(section.dictionary), std::move(value), I);
    }

    // The entry with that id, or null.
    std::shared_ptr<CharacterItem> GetCharacterItem(const std::string& itemID) const;
    std::shared_ptr<WeaponItem> GetWeaponItem(const std::string& itemID) const;
    std::shared_ptr<DecorateItem> GetDecorateItem(const std::string& itemID) const;
    std::shared_ptr<WingmanMessage> GetWingmanItem(const std::string& itemID) const;
    std::shared_ptr<FragmentItem> GetFragmentItem(const std::string& itemID) const;
    std::shared_ptr<PowerupItem> GetPowerupItem(const std::string& itemID) const;
    // The workshop from HomeWorkshopItems, the market from HomeMarketItems, every other building
    // from HomeBuildItems; null when that dictionary has no such entry.
    std::shared_ptr<IHomeBuildMessage> GetHomeBuildMessage(HomeBuildType buildType, const std::string& itemID) const;

    // Creates the power-up when it is not owned (ItemID, IsNew true, Level = the initial level,
    // IsUnlock true), then adds 1 to its Count. The record form takes the power-up record of the
    // configuration (its ItemID() and InitItemLevel).
    void AddPowerupItem(const std::string& itemID, int32_t initItemLevel);
    template <class PowerupRecord>
    requires requires(const PowerupRecord& r)
    {
        r.ItemID();
        r.InitItemLevel;
    }
    void AddPowerupItem(const PowerupRecord& data) { AddPowerupItem(std::string(data.ItemID()), data.InitItemLevel); }

    // Unlocks the car. A car the inventory has no entry for gets one (ItemID, LockStatus Unlock,
    // IsNewFlag true, Level = initLevel), so a granted car is never lost. The record form takes the
    // car record of the configuration (its InitLevel when it has one, else level 0).
    std::shared_ptr<CharacterItem> AddCharacter(const std::string& itemID, int32_t initLevel);
    template <class CharacterRecord>
    requires std::is_base_of_v<IItemData, CharacterRecord> std::shared_ptr<CharacterItem>
    AddCharacter(const CharacterRecord& itemData)
    {
        if constexpr (requires { itemData.InitLevel; })
            return AddCharacter(itemData.ItemID(), static_cast<int32_t>(itemData.InitLevel));
        else
            return AddCharacter(itemData.ItemID(), 0);
    }

    // Sets IsNew and unlocks the decoration; one the inventory has no entry for gets one.
    std::shared_ptr<DecorateItem> AddDecorate(const std::string& itemID);
    std::shared_ptr<DecorateItem> AddDecorate(const IItemData& itemData) { return AddDecorate(itemData.ItemID()); }

    // Gets or creates (ItemID only) the fragment entry and adds count to its Amount.
    std::shared_ptr<FragmentItem> AddFragmentItem(const std::string& itemID, int32_t count);
    std::shared_ptr<FragmentItem> AddFragmentItem(const IItemData& data, int32_t count)
    {
        return AddFragmentItem(data.ItemID(), count);
    }

    // A new outgoing buffer from the network core's client holding InventoryMessageEx.Serialize.
    // Before the network core is initialised (no client yet), a plain NetOutgoingMessage is used, so
    // local play and tests push the same bytes.
    std::shared_ptr<Engine::NetOutgoingMessage> GetMessageBuffer();

private:
    // A different dictionary (other keys or other instances) replaces the message's and marks bit;
    // the snapshot stays, so the next push sends the difference.
    template <class Dict> void SetDictionary(Dict& current, Dict value, int bit)
    {
        if (current == value) return;
        current = std::move(value);
        MarkDirty(bit);
    }

    std::shared_ptr<InventoryMessageEx> message;
};

} // namespace Corvane::Zandrel
