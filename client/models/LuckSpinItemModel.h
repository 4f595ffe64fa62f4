#pragma once
// LuckSpinItemModel: one slot of the luck-spin wheel, over its slot row: the 1-based wheel index,
// the prize's icon, localised name and amount, the highlight flag, and whether the last spin stopped
// on it (SelectedItemStatus, set by the wheel's screen).
#include <cstdint>
#include <memory>
#include <string>

#include "databinding/BindableObject.h"
#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

struct LuckSpinSlot;

class LuckSpinItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(LuckSpinItemModel)
    ZANDREL_NESTED_ENUM(ItemStatus, int32_t, (UnSelect, 0)(Select, 1))

    // The row may be null: a slot with the defaults.
    explicit LuckSpinItemModel(std::shared_ptr<const LuckSpinSlot> nestData);
    ~LuckSpinItemModel() override;

    const std::shared_ptr<const LuckSpinSlot>& NestData() const { return nestData; }
    int32_t Index() const;
    std::string RewardItemIcon() const;
    // The text of the slot's name key; the key itself when the tables lack it.
    std::string RewardItemName() const;
    int32_t RewardAmount() const;
    bool Highlight() const;
    ItemStatus SelectedItemStatus() const { return selectedItemStatus; }
    void SetSelectedItemStatus(ItemStatus value);

private:
    std::shared_ptr<const LuckSpinSlot> nestData;
    ItemStatus selectedItemStatus = ItemStatus::UnSelect;
};

} // namespace Corvane::Zandrel
