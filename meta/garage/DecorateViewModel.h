#pragma once
// The garage's colour tab (binding source "DecorateViewModel"): the colours that fit the car selected
// on the car page (its own and those for every car), rebuilt whenever that selection changes; picking
// one, buying a locked currency colour and putting an owned one on its car. Results show through
// the pushes; a refused purchase toasts and offers the missing currency.
#include <memory>
#include <string>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {
class ICollectionView;
}

namespace Corvane::Zandrel {

class DecorateItemModel;

class DecorateViewModel : public Engine::Cloneable<DecorateViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(DecorateViewModel)
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<DecorateItemModel>>;
    static constexpr const char* BindName = "DecorateViewModel";

    DecorateViewModel();
    DecorateViewModel(const DecorateViewModel& other);
    ~DecorateViewModel() override;

    static Engine::Ref<DecorateViewModel> Instance();

    // Scene setting: the garage panel, whose colour entries are named by decoration id
    // ("GarageMessageBox/Tabs/ColorTab/Colors/D12/BuyCommand").
    Engine::Ref<Engine::GameObject> colorPanel;

    void LoadColorData();
    void SelectColor(const std::shared_ptr<DecorateItemModel>& model);
    void EquipColor(const std::shared_ptr<DecorateItemModel>& model);
    void BuyColor(const std::shared_ptr<DecorateItemModel>& model);

    const std::shared_ptr<DecorateItemModel>& SelectedColorItem() const { return selectedColorItem; }
    void SetSelectedColorItem(std::shared_ptr<DecorateItemModel> value);
    const std::shared_ptr<List>& ColorItemList() const { return colorItemList; }
    const std::shared_ptr<Corvane::DataBinding::ICollectionView>& NoView() const;
    void SetColorItemCollectionView(std::shared_ptr<Corvane::DataBinding::ICollectionView> view);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnBuyReply(InventoryResult result, ItemType type, const std::string& itemID);

    std::shared_ptr<DecorateItemModel> selectedColorItem;
    std::shared_ptr<List> colorItemList;
    std::shared_ptr<Corvane::DataBinding::ICollectionView> collectionView;
    Engine::Subscription carChanged, selectedReply, buyReply;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
