/*
 * Counts reasons for red dots and turns the counts into bindable icon flags. Awake indexes the
 * configured nodes into two maps; AddItem and RemoveItem then change a category's list and send +1
 * or -1 through Notify and RefreshObserverNodes along the linked observers. UpdateNode applies the
 * step to each node's stored count and raises a property change when its flag flips. Nothing is
 * recomputed from the lists, so every +1 needs its matching -1.
 */
#include "ui/shell/RedPointManager.h"

#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <string>

namespace {
// Indexed by the numeric ObserverType, so order and length must match the enum and the icons
// array: BattleReward is 10 and slot 10 holds "BattleRewardIcon". Slot 0 is None, which has no
// icon.
constexpr const char* kIconNames[] = {
    nullptr,
    "MissionIcon",
    "DailyRewardIcon",
    "PrizeWheelIcon",
    "CharacterUpgradeIcon",
    "PowerUpUpgradeIcon",
    "MasterDefenseUpgradeIcon",
    "MasterRewardIcon",
    "NewCharacterColorIcon",
    "NewCharacterDecalIcon",
    "BattleRewardIcon",
    "WingmanUpgradeIcon",
    "WingmanBoxIcon",
    "ShopFreeItemIcon",
};

} // namespace

// These names must equal the kIconNames entries, because UpdateNode announces a change by that
// string.
ZANDREL_REFLECT(RedPointManager, Corvane::DataBinding::BindableComponent)
{
    prop("MissionIcon", &RedPointManager::MissionIcon);
    prop("DailyRewardIcon", &RedPointManager::DailyRewardIcon);
    prop("PrizeWheelIcon", &RedPointManager::PrizeWheelIcon);
    prop("CharacterUpgradeIcon", &RedPointManager::CharacterUpgradeIcon);
    prop("PowerUpUpgradeIcon", &RedPointManager::PowerUpUpgradeIcon);
    prop("MasterDefenseUpgradeIcon", &RedPointManager::MasterDefenseUpgradeIcon);
    prop("MasterRewardIcon", &RedPointManager::MasterRewardIcon);
    prop("NewCharacterColorIcon", &RedPointManager::NewCharacterColorIcon);
    prop("NewCharacterDecalIcon", &RedPointManager::NewCharacterDecalIcon);
    prop("BattleRewardIcon", &RedPointManager::BattleRewardIcon);
    prop("WingmanUpgradeIcon", &RedPointManager::WingmanUpgradeIcon);
    prop("WingmanBoxIcon", &RedPointManager::WingmanBoxIcon);
    prop("ShopFreeItemIcon", &RedPointManager::ShopFreeItemIcon);
}

Engine::Ref<RedPointManager> RedPointManager::Instance()
{
    return Engine::SceneInstance<RedPointManager>::Get();
}

void RedPointManager::Awake()
{
    Engine::SceneInstance<RedPointManager>::Register(this);
    if (initialised) return;
    initialised = true;
    // emplace keeps the first entry when a category appears twice. The maps share the configured
    // objects, so later changes to lists and counts land in itemArray and observerArray too.
    for (const auto& item : itemArray)
        if (item) redNodeDic.emplace(item->category, item);
    for (const auto& observer : observerArray)
        if (observer) observerDic.emplace(observer->observer, observer);
}

void RedPointManager::Start()
{
    Corvane::DataBinding::BindingManager::Instance().AddSource(Corvane::DataBinding::BindingUtility::ObjectValue(*this),
                                                               BindName);
}

void RedPointManager::OnDestroy()
{
    redNodeDic.clear();
    observerDic.clear();
    Corvane::DataBinding::BindingManager::Instance().RemoveSource(
        Corvane::DataBinding::BindingUtility::ObjectValue(*this));
    Engine::SceneInstance<RedPointManager>::Unregister(this);
}

bool RedPointManager::Icon(ObserverType observer) const
{
    const auto index = static_cast<size_t>(observer);
    // Index 0 is None; a negative enum value becomes a huge size_t and fails the upper bound.
    return index > 0 && index < icons.size() && icons[index];
}

void RedPointManager::AddItem(BaseNodeType category, const std::shared_ptr<const void>& item)
{
    const auto it = redNodeDic.find(category);
    if (it == redNodeDic.end()) return;
    auto& list = it->second->ownItemList;
    // Pointer identity decides, so adding the same object twice counts once and a single
    // RemoveItem undoes it.
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    list.push_back(item);
    Notify(*it->second, 1);
}

void RedPointManager::RemoveItem(BaseNodeType category, const std::shared_ptr<const void>& item)
{
    const auto it = redNodeDic.find(category);
    if (it == redNodeDic.end()) return;
    auto& list = it->second->ownItemList;
    const auto found = std::find(list.begin(), list.end(), item);
    // An item that was not added sends no -1, which keeps the counts balanced.
    if (found == list.end()) return;
    list.erase(found);
    Notify(*it->second, -1);
}

void RedPointManager::Notify(const RedNodeItem& node, int32_t delta)
{
    const auto observers = node.observerNodes; // a handler may change the configuration
    for (const auto observer : observers) RefreshObserverNodes(observer, delta);
}

bool RedPointManager::UpdateNode(ObserverType observer, int32_t delta)
{
    const auto it = observerDic.find(observer);
    if (it == observerDic.end()) return false;
    it->second->count += delta;
    const auto index = static_cast<size_t>(observer);
    if (index > 0 && index < icons.size()) {
        // Only crossing zero is announced: 0 to 1 lights the icon, 1 to 2 is silent, 1 to 0 clears
        // it. The flag is stored before the notification, so a handler that reads it sees the new
        // value.
        const bool lit = it->second->count > 0;
        if (icons[index] != lit) {
            icons[index] = lit;
            NotifyPropertyChanged(std::string_view(kIconNames[index]));
        }
    }
    return true;
}

// Changes this one node and leaves the nodes after it alone, unlike RefreshObserverNodes.
void RedPointManager::RefreshObserverNodeItem(ObserverType observer, int32_t delta)
{
    UpdateNode(observer, delta);
}

// Walks depth first through nextNodeItems, so the links must not form a cycle. A node reached by
// two paths gets the step twice, on adding and on removing alike. A node that is not configured
// ends its branch.
void RedPointManager::RefreshObserverNodes(ObserverType observer, int32_t delta)
{
    if (!UpdateNode(observer, delta)) return;
    const auto next = observerDic[observer]->nextNodeItems;
    for (const auto n : next) RefreshObserverNodes(n, delta);
}

void RedPointUtility::AddItem(BaseNodeType category, const std::shared_ptr<const void>& item)
{
    // Without a manager the call is dropped, not queued, so a model must add its item again once
    // one exists.
    if (const auto manager = RedPointManager::Instance()) manager->AddItem(category, item);
}

void RedPointUtility::RemoveItem(BaseNodeType category, const std::shared_ptr<const void>& item)
{
    if (const auto manager = RedPointManager::Instance()) manager->RemoveItem(category, item);
}
