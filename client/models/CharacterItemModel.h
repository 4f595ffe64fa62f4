#pragma once
// CharacterItemModel: one car of the car table as the screens see it: its configuration record, the
// car's inventory entry and its fragment entry once they arrive in a push. Every property change of
// an attached entry is announced again under the same name, with the derived values after it.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"

namespace Corvane::Zandrel {

struct CharacterItemData;
class CharacterItem;
class FragmentItem;

class CharacterItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CharacterItemModel)

    explicit CharacterItemModel(std::shared_ptr<const CharacterItemData> data);

    // Attaches the car's inventory entry and follows it; a null entry is ignored.
    void SetCharacterItemModelMsg(std::shared_ptr<CharacterItem> message);
    // Attaches the car's fragment entry and follows its Amount; a null entry is ignored.
    void SetCharacterItemFragModelMsg(std::shared_ptr<FragmentItem> message);

    const std::shared_ptr<const CharacterItemData>& NestCharacterItemData() const { return data; }
    const std::shared_ptr<CharacterItem>& NestCharacterItemMsg() const { return itemMsg.Get(); }
    const std::shared_ptr<FragmentItem>& NestCharacterFragMsg() const { return fragMsg.Get(); }

    const std::string& ItemID() const;
    // The fragment item id of the car (the record's FragID).
    const std::string& CharacterFragID() const;
    // The entry has an item id and is not locked.
    bool IsOwnItem() const;
    int32_t Level() const;
    int32_t CurBreakThroughTime() const;
    // Fragments of the car owned (0 before its fragment entry arrives).
    int64_t FragAmount() const;
    // The car's energy at its current break-through count; 0 without a break-through record.
    float CarEnergy() const;

private:
    void OnItemChanged(std::string_view name);

    std::shared_ptr<const CharacterItemData> data;
    WatchedEntry<CharacterItem> itemMsg;
    WatchedEntry<FragmentItem> fragMsg;
};

} // namespace Corvane::Zandrel
