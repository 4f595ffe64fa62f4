#pragma once
// The inventory document's messages: everything the player owns, as ten dictionaries of item
// messages. InventoryMessageEx (inside the server's Inventory document) holds plain dictionaries;
// InventoryMessage (the client mirror's copy) holds the same dictionaries as observable
// dictionaries, so the screens see entries appear, change and disappear.
//
// Neither has scalar properties or a flag word: Serialize clears the message's own dirty set and
// writes ten message dictionary deltas, in the order of the list below, each against a private
// snapshot of what was last sent (removed keys, added entries in full, entries with dirty bits as
// their delta). Deserialize applies ten deltas to the existing dictionaries. A write that throws
// leaves the buffer, the snapshots and every dirty bit as they were.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/DocumentMessage.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/ItemMessages.h"

// (Property, field, key, message), in wire and save order. ValuableItems is keyed by instance id.
#define ZANDREL_INVENTORY_DICTIONARIES(X)                                                                              \
    X(CharacterItems, characterItems, std::string, CharacterItem)                                                      \
    X(WeaponItems, weaponItems, std::string, WeaponItem)                                                               \
    X(DecorateItems, decorateItems, std::string, DecorateItem)                                                         \
    X(PowerupItemDataDic, powerupItemDataDic, std::string, PowerupItem)                                                \
    X(WingmanItems, wingmanItems, std::string, WingmanMessage)                                                         \
    X(FragmentItems, fragmentItems, std::string, FragmentItem)                                                         \
    X(ValuableItems, valuableItems, int64_t, ValuableItem)                                                             \
    X(HomeBuildItems, homeBuildItems, std::string, HomeBuildMessage)                                                   \
    X(HomeMarketItems, homeMarketItems, std::string, HomeMarketMessage)                                                \
    X(HomeWorkshopItems, homeWorkshopItems, std::string, HomeWorkshopMessage)

namespace Corvane::Zandrel {

class InventoryMessageEx : public DeltaMessage {
public:
    ZANDREL_OBJECT(InventoryMessageEx)
    InventoryMessageEx() = default;

    void Serialize(Engine::NetBuffer& buffer) override;
    void Deserialize(Engine::NetBuffer& buffer) override;

    // The dictionaries by name, entries by their messages' public properties.
    friend void to_json(nlohmann::json& j, const InventoryMessageEx& message);

    ZANDREL_DOCUMENT_DICTIONARIES(InventoryMessageEx, ZANDREL_INVENTORY_DICTIONARIES, PLAIN)
};

class InventoryMessage : public DeltaMessage {
public:
    ZANDREL_OBJECT(InventoryMessage)
    InventoryMessage() = default;

    void Serialize(Engine::NetBuffer& buffer) override;
    void Deserialize(Engine::NetBuffer& buffer) override;

    friend void to_json(nlohmann::json& j, const InventoryMessage& message);

    ZANDREL_DOCUMENT_DICTIONARIES(InventoryMessage, ZANDREL_INVENTORY_DICTIONARIES, OBSERVABLE)
};

} // namespace Corvane::Zandrel
