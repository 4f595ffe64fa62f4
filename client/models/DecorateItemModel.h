#pragma once
// DecorateItemModel: one paint colour or decal of the decoration table with its inventory entry once
// pushed; RequireCharacterModel is the car that alone can wear it (none when the record names none).
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"

namespace Corvane::Zandrel {

struct DecorateItemData;
class DecorateItem;
class CharacterItemModel;

class DecorateItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(DecorateItemModel)

    explicit DecorateItemModel(std::shared_ptr<const DecorateItemData> data);

    // Attaches the decoration's inventory entry and follows it; a null entry is ignored.
    void SetDecorateItemMsg(std::shared_ptr<DecorateItem> message);

    const std::shared_ptr<const DecorateItemData>& NestDecorateItemData() const { return data; }
    const std::shared_ptr<DecorateItem>& NestDecorateItemMsg() const { return itemMsg.Get(); }
    const std::shared_ptr<CharacterItemModel>& RequireCharacterModel() const { return requireCharacterModel; }
    void SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value);

    const std::string& ItemID() const;
    // The asset name of the decoration (the colour's material name).
    const std::string& AssetName() const;
    // The entry is there and unlocked.
    bool IsOwnItem() const;

private:
    std::shared_ptr<const DecorateItemData> data;
    WatchedEntry<DecorateItem> itemMsg;
    std::shared_ptr<CharacterItemModel> requireCharacterModel;
};

} // namespace Corvane::Zandrel
