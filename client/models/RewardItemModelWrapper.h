#pragma once
// RewardItemModelWrapper: one fixed binding target for a reward entry that can be swapped. Every
// property reads the current source; a change of the source is announced again under the same
// name, and ReplaceSource announces every property at once. Without a source it shows a blank entry
// (ValidSource false).
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/RewardItemModel.h"
#include "databinding/BindableObject.h"
#include "databinding/INotifyPropertyChanged.h"

namespace Corvane::Zandrel {

class RewardItemModelWrapper : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(RewardItemModelWrapper)

    explicit RewardItemModelWrapper(std::shared_ptr<RewardItemModel> source = nullptr);
    ~RewardItemModelWrapper() override;
    RewardItemModelWrapper(const RewardItemModelWrapper&) = delete;
    RewardItemModelWrapper& operator=(const RewardItemModelWrapper&) = delete;

    void ReplaceSource(std::shared_ptr<RewardItemModel> source);

    bool ValidSource() const { return !isDummySource; }
    const std::shared_ptr<RewardItemModel>& SourceModel() const { return sourceModel; }
    Corvane::Zandrel::ItemType ItemType() const { return sourceModel->ItemType(); }
    std::string ItemID() const { return sourceModel->ItemID(); }
    std::string Name() const { return sourceModel->Name(); }
    std::string IconName() const { return sourceModel->IconName(); }
    std::string Desc() const { return sourceModel->Desc(); }
    std::string CollectCount() const { return sourceModel->CollectCount(); }
    std::shared_ptr<DataBinding::AnimatorTrigger> IsScaleAnimate() const { return sourceModel->IsScaleAnimate(); }
    std::shared_ptr<::BooleanEvent> FlyEvent() const { return sourceModel->FlyEvent(); }
    int32_t Count() const { return sourceModel->Count(); }
    RewardItemModel::TargetType GetTargetType() const { return sourceModel->GetTargetType(); }
    std::shared_ptr<DataBinding::ICommand> FlyFinishCommand() const { return sourceModel->FlyFinishCommand(); }

private:
    void Detach();

    std::shared_ptr<RewardItemModel> sourceModel;
    bool isDummySource = false;
    DataBinding::PropertyChangedHandler forward;
};

} // namespace Corvane::Zandrel
