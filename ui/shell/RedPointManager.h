#pragma once
// RedPointManager: red dots on menu buttons. Item models register as reasons under a category
// while their condition holds; every change in a category's count travels up the configured tree
// of observer nodes, and each node drives one bindable icon flag (binding source
// "RedPointManager"), true while its count is above 0. A scene singleton, cleared when destroyed.
#include "databinding/BindableComponent.h"
#include "engine/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

enum class BaseNodeType : int32_t {
    None = 0,
    Mission = 1,
    DailyReward = 2,
    PrizeWheel = 3,
    CharacterUpgrade = 4,
    PowerUpUpgrade = 5,
    MasterDefenseUpgrade = 6,
    MasterReward = 7,
    NewCharacterColor = 8,
    NewCharacterDecal = 9,
    BattleReward = 10,
    WingmanUpgrade = 11,
    WingmanBox = 12,
    ShopFreeItem = 13,
};

enum class ObserverType : int32_t {
    None = 0,
    Mission = 1,
    DailyReward = 2,
    PrizeWheel = 3,
    CharacterUpgrade = 4,
    PowerUpUpgrade = 5,
    MasterDefenseUpgrade = 6,
    MasterReward = 7,
    NewCharacterColor = 8,
    NewCharacterDecal = 9,
    BattleReward = 10,
    WingmanUpgrade = 11,
    WingmanBox = 12,
    ShopFreeItem = 13,
};

class RedPointManager : public Engine::Cloneable<RedPointManager, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(RedPointManager)

    static constexpr const char* BindName = "RedPointManager";

    struct RedNodeItem {
        BaseNodeType category = BaseNodeType::None;
        std::vector<ObserverType> observerNodes;
        std::vector<std::shared_ptr<const void>> ownItemList; // the reasons, by identity
    };
    struct RedNodeObserverItem {
        ObserverType observer = ObserverType::None;
        std::vector<ObserverType> nextNodeItems;
        int32_t count = 0;
    };

    std::vector<std::shared_ptr<RedNodeItem>> itemArray;
    std::vector<std::shared_ptr<RedNodeObserverItem>> observerArray;

    // The stored instance, else the first one in the loaded scenes (stored); empty when none.
    static Engine::Ref<RedPointManager> Instance();

    void AddItem(BaseNodeType category, const std::shared_ptr<const void>& item);
    void RemoveItem(BaseNodeType category, const std::shared_ptr<const void>& item);
    void RefreshObserverNodes(ObserverType observer, int32_t delta);
    void RefreshObserverNodeItem(ObserverType observer, int32_t delta);

    // The icon flag of an observer node (false for None).
    bool Icon(ObserverType observer) const;
#define ZANDREL_RED_ICON(Name)                                                                                         \
    bool Name##Icon() const                                                                                            \
    {                                                                                                                  \
        return Icon(ObserverType::Name);                                                                               \
    }
    ZANDREL_RED_ICON(Mission)
    ZANDREL_RED_ICON(DailyReward)
    ZANDREL_RED_ICON(PrizeWheel)
    ZANDREL_RED_ICON(CharacterUpgrade)
    ZANDREL_RED_ICON(PowerUpUpgrade)
    ZANDREL_RED_ICON(MasterDefenseUpgrade)
    ZANDREL_RED_ICON(MasterReward)
    ZANDREL_RED_ICON(NewCharacterColor)
    ZANDREL_RED_ICON(NewCharacterDecal)
    ZANDREL_RED_ICON(BattleReward)
    ZANDREL_RED_ICON(WingmanUpgrade)
    ZANDREL_RED_ICON(WingmanBox)
    ZANDREL_RED_ICON(ShopFreeItem)
#undef ZANDREL_RED_ICON

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool UpdateNode(ObserverType observer, int32_t delta); // false when the node is not configured
    void Notify(const RedNodeItem& node, int32_t delta);

    bool initialised = false;
    std::map<BaseNodeType, std::shared_ptr<RedNodeItem>> redNodeDic;
    std::map<ObserverType, std::shared_ptr<RedNodeObserverItem>> observerDic;
    std::array<bool, 14> icons{};
};

// Forwarders to RedPointManager::Instance(); nothing when there is no manager.
class RedPointUtility {
public:
    static void AddItem(BaseNodeType category, const std::shared_ptr<const void>& item);
    static void RemoveItem(BaseNodeType category, const std::shared_ptr<const void>& item);
};
