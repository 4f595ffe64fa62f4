/*
 * Declares the two types that a special item's shop display binds to. The entry overrides those
 * virtual getters of its base that depend on the special item record, and adds amounts and a price
 * text. The wrapper's forwarding getters call sourceModel without a null check. That works because
 * the constructor runs ReplaceSource, which puts a blank entry in place of a null source, so
 * sourceModel stays set for the wrapper's whole life.
 */
#pragma once
// ShopSpecialItemModel: a shop entry that grants a special item (energy, experience, points), and
// ShopSpecialItemModelWrapper, one fixed binding target whose source entry can be swapped. The
// wrapper reads every property from the current source and announces the source's changes again
// under the same names; without a source it shows a blank entry (ValidSource false).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/models/ShopItemModels.h"

namespace Corvane::Zandrel {

struct SpecialItemData;

class ShopSpecialItemModel : public ShopItemModel {
public:
    ZANDREL_OBJECT(ShopSpecialItemModel)

    ShopSpecialItemModel(std::string shopItemID, std::shared_ptr<const ShopItemData> data,
                         std::shared_ptr<const SpecialItemData> special);
    // A blank entry (the wrapper's stand-in source).
    ShopSpecialItemModel() = default;

    const std::shared_ptr<const SpecialItemData>& NestedSpecialItemData() const { return special; }
    TargetType RewardType() const override;
    int32_t SellAmount() const;
    // Constant, like Owner and IsExtra below. The wrapper repeats these constants instead of
    // asking its source, so a change here must be made there too.
    int32_t ExtraAmount() const { return 0; }
    std::optional<std::string> Owner() const { return std::nullopt; }
    std::string PriceString() const;
    std::string AllAmount() const;
    std::string IconName() const override;
    std::string ItemName() const override;
    std::string Description() const override;
    bool IsExtra() const { return false; }

private:
    // May be null, as in a blank entry; the getters that read from the record test it first.
    std::shared_ptr<const SpecialItemData> special;
};

class ShopSpecialItemModelWrapper : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ShopSpecialItemModelWrapper)

    explicit ShopSpecialItemModelWrapper(std::shared_ptr<ShopSpecialItemModel> source = nullptr);
    ~ShopSpecialItemModelWrapper() override;
    // Not copyable: forward captures this, so a copied handler would still notify through the
    // first wrapper.
    ShopSpecialItemModelWrapper(const ShopSpecialItemModelWrapper&) = delete;
    ShopSpecialItemModelWrapper& operator=(const ShopSpecialItemModelWrapper&) = delete;

    void ReplaceSource(std::shared_ptr<ShopSpecialItemModel> source);

    bool ValidSource() const { return !isDummySource; }
    // Gives the blank entry, not null, when no source was passed; ValidSource tells the two cases
    // apart.
    const std::shared_ptr<ShopSpecialItemModel>& SourceModel() const { return sourceModel; }
    std::shared_ptr<const SpecialItemData> NestedSpecialItemData() const { return sourceModel->NestedSpecialItemData(); }
    ShopItemModel::TargetType RewardType() const { return sourceModel->RewardType(); }
    int32_t SellAmount() const { return sourceModel->SellAmount(); }
    int32_t ExtraAmount() const { return 0; }
    std::optional<std::string> Owner() const { return std::nullopt; }
    bool IsExtra() const { return false; }
    std::string PriceString() const { return sourceModel->PriceString(); }
    std::string AllAmount() const { return sourceModel->AllAmount(); }
    std::string IconName() const { return sourceModel->IconName(); }
    std::string ItemName() const { return sourceModel->ItemName(); }
    std::string Description() const { return sourceModel->Description(); }
    std::shared_ptr<const ShopItemData> NestedShopItemData() const { return sourceModel->NestShopItemData(); }
    std::string FlyIconName() const { return sourceModel->FlyIconName(); }
    // The type is written in full because the method of the same name hides it inside the class.
    Corvane::Zandrel::ItemType ItemType() const { return sourceModel->ItemType(); }
    ShopType ItemShopType() const { return sourceModel->ItemShopType(); }
    std::string ShopItemID() const { return sourceModel->ShopItemID(); }
    std::optional<std::string> CostCurrencyName() const { return sourceModel->CostCurrencyName(); }
    std::optional<std::string> CostCurrencyCount() const { return sourceModel->CostCurrencyCount(); }
    std::optional<std::string> PaymentFormat() const { return sourceModel->PaymentFormat(); }
    std::shared_ptr<::BooleanEvent> FlyEvent() const { return sourceModel->FlyEvent(); }
    std::shared_ptr<DataBinding::ICommand> BuyCommand() const { return sourceModel->BuyCommand(); }

private:
    void Detach();

    std::shared_ptr<ShopSpecialItemModel> sourceModel;
    // Set by ReplaceSource on each call, the constructor's included, so readers do not see the
    // initial value.
    bool isDummySource = false;
    // Kept so that Detach can remove the handler ReplaceSource added; empty while nothing is
    // subscribed.
    DataBinding::PropertyChangedHandler forward;
};

} // namespace Corvane::Zandrel
