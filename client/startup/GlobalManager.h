#pragma once
// GlobalManager: the object kept across scene loads whose first use creates the three client
// mirrors (PlayerCharacter, GameStateManager, BagManager), which then live for the whole process.
// It also keeps a screen-state snapshot, the global data source with its snapshot and modifiers,
// and the once-per-process marks of the automatic daily-reward and luck-spin pop-ups.
#include <memory>
#include <vector>

#include "client/startup/GameDataSourceModel.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "ui/shell/ScreenManagerEx.h"

namespace Corvane::Zandrel {

class GlobalManager : public Engine::Cloneable<GlobalManager, Engine::MonoBehaviour> {
public:
    ScreenManagerEx::StateMemento StateMementtoSave;
    std::shared_ptr<GameDataSourceModel> dataSource;
    std::shared_ptr<GameDataSourceModel> clonedDataSource;
    std::vector<std::shared_ptr<IDataModifier>> modifierList;
    bool isPopDailyReward = false;
    bool isPopLuckSpin = false;

    // The stored live component, else the one in the loaded scenes; when there is none, a new object
    // "GlobalManager" with the component, which then creates the mirrors (Init). A component placed
    // in a scene creates none.
    static Engine::Ref<GlobalManager> Instance();

    // CreateInstance on PlayerCharacter, GameStateManager, BagManager, in this order.
    void Init();
    // ClearInstance on PlayerCharacter, GameStateManager, BagManager.
    void Cleaner();
    void SaveData();
    void LoadData();
    void AddModifier(const std::shared_ptr<IDataModifier>& modifier);
    void RemoveModifier(const std::shared_ptr<IDataModifier>& modifier);
    void Refresh();

protected:
    void Awake() override;
    void OnDisable() override;
};

} // namespace Corvane::Zandrel
