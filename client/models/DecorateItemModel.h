#pragma once
// DecorateItemModel: one paint colour or decal of the decoration table with its inventory entry once
// pushed; RequireCharacterModel is the car that alone can wear it (none when the record names none).
// The colour tab sets IsSelect and the three commands. A lock change fires IsPlayUnlock; a change
// of the new mark refreshes the red dot, which shows only while the decoration's car is owned.
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct DecorateItemData;
class DecorateItem;
class CharacterItemModel;
class Payment;

class DecorateItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(DecorateItemModel)
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    using Command = std::shared_ptr<DataBinding::ICommand>;

    explicit DecorateItemModel(std::shared_ptr<const DecorateItemData> data);
    ~DecorateItemModel() override;

    // Attaches the decoration's inventory entry and follows it; a null entry is ignored.
    void SetDecorateItemMsg(std::shared_ptr<DecorateItem> message);
    // Adds the decoration to its category's red dot while it is new and its car is owned, removes it
    // otherwise.
    void RefreshRedPoint();

    const std::shared_ptr<const DecorateItemData>& NestDecorateItemData() const { return data; }
    const std::shared_ptr<DecorateItem>& NestDecorateItemMsg() const { return itemMsg.Get(); }
    const std::shared_ptr<CharacterItemModel>& RequireCharacterModel() const { return requireCharacterModel; }
    void SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value);

    const std::string& ItemID() const;
    std::string ItemIcon() const;
    std::string FrameName() const;
    std::string ItemName() const;
    // The asset name of the decoration (the colour's material name).
    const std::string& AssetName() const;
    DecorateCategory Category() const;
    std::string SpecialCharacter() const;
    Corvane::Zandrel::UnlockType UnlockType() const;
    ItemLockStatus LockState() const;
    // The entry is there and unlocked.
    bool IsOwnItem() const;
    bool IsNewFlag() const;
    // The decoration's car wears this colour.
    bool IsEquiped() const;
    const Payment* UnlockPayment() const;
    std::string UnlockPaymentString() const;

    bool IsSelect() const { return isSelect; }
    void SetIsSelect(bool value);
    const Trigger& IsPlayUnlockFx() const { return isPlayUnlockFx; }
    void SetIsPlayUnlockFx(Trigger value);
    const Trigger& IsPlayUnlock() const { return isPlayUnlock; }
    void SetIsPlayUnlock(Trigger value);
    const Command& SelectCommand() const { return selectCommand; }
    void SetSelectCommand(Command value);
    const Command& EquipCommand() const { return equipCommand; }
    void SetEquipCommand(Command value);
    const Command& BuyCommand() const { return buyCommand; }
    void SetBuyCommand(Command value);

private:
    void OnMessageChanged(std::string_view name);

    std::shared_ptr<const DecorateItemData> data;
    WatchedEntry<DecorateItem> itemMsg;
    std::shared_ptr<CharacterItemModel> requireCharacterModel;
    bool isSelect = false;
    Trigger isPlayUnlockFx, isPlayUnlock;
    Command selectCommand, equipCommand, buyCommand;
    Engine::Subscription languageChanged;
};

} // namespace Corvane::Zandrel
