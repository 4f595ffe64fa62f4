#include "client/models/RewardItemModelWrapper.h"

#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::RewardItemModelWrapper, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::RewardItemModelWrapper;
    prop("ValidSource", &M::ValidSource);
    prop("SourceModel", &M::SourceModel);
    prop("ItemType", &M::ItemType);
    prop("ItemID", &M::ItemID);
    prop("Name", &M::Name);
    prop("IconName", &M::IconName);
    prop("Desc", &M::Desc);
    prop("CollectCount", &M::CollectCount);
    prop("IsScaleAnimate", &M::IsScaleAnimate);
    prop("FlyEvent", &M::FlyEvent);
    prop("Count", &M::Count);
    prop("TargetType", &M::GetTargetType);
    prop("FlyFinishCommand", &M::FlyFinishCommand);
}

namespace Corvane::Zandrel {

RewardItemModelWrapper::RewardItemModelWrapper(std::shared_ptr<RewardItemModel> source)
{
    ReplaceSource(std::move(source));
}

RewardItemModelWrapper::~RewardItemModelWrapper()
{
    Detach();
}

void RewardItemModelWrapper::Detach()
{
    // On the first call, from the constructor, there is no source yet, hence the null test.
    if (sourceModel && forward) sourceModel->RemovePropertyChanged(forward);
    forward = nullptr;
}

void RewardItemModelWrapper::ReplaceSource(std::shared_ptr<RewardItemModel> source)
{
    Detach();
    // Must be read before the next line moves source away and leaves it null.
    isDummySource = source == nullptr;
    sourceModel = source ? std::move(source) : std::make_shared<RewardItemModel>();
    // The handler captures a bare this, and the entry is shared and may outlive the wrapper, which
    // is why the destructor detaches.
    forward = DataBinding::PropertyChangedHandler(
        [this](DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name) { NotifyPropertyChanged(name); });
    sourceModel->AddPropertyChanged(forward);
    NotifyAllPropertiesChanged();
}

} // namespace Corvane::Zandrel
