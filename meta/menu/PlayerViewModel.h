#pragma once
// The player's own corner of the main menu (binding source "PlayerViewModel"):
//
//   - the name and avatar, changed in "PlayerInfoMessagebox": a name is at most six characters
//     (code points; a longer one is cut back with the toast 325), an empty one toasts 306 and keeps
//     the old name; the server is asked only for a name or an avatar that differs from the player's,
//     and the new ones show with the player push;
//   - the hearts with the refill countdown (asked again each second of game time while not full),
//     the endless allowance;
//   - "PlayerLevelUpMessageBox" with the level track (PlayerLevelItemList);
//   - the add-currency shortcuts every screen uses when the player is short: AddGoldCommand,
//     AddDiamondCommand and AddHeartCommand offer a rewarded video through the confirmation box.
//       InstanceManager::Instance()->playerViewModel->AddGoldCommand()->Execute();
//
// HeadController holds the avatar atlas and names of the scene.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/TimeSpan.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class RelayCommand;
} // namespace Corvane::DataBinding
namespace Engine {
class InputField;
}

namespace Corvane::Zandrel {

class HeadIconItemModel;
class PlayerCharacter;
class PlayerLevelItemModel;
class RewardItemModel;
template <class M> class WatchedEntry;
class PlayerMessage;
class PlayerHeartMessage;
class PlayerEndlessRankingMessage;

class PlayerViewModel : public Engine::Cloneable<PlayerViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(PlayerViewModel)
    ZANDREL_NESTED_FLAGS_ENUM(WaitPopLevelUpMenuType, uint32_t, (None, 0)(ShowReward, 1))
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    template <class T> using List = Corvane::DataBinding::ObservableList<std::shared_ptr<T>>;
    static constexpr const char* BindingName = "PlayerViewModel";
    // The longest name, in characters.
    static constexpr size_t MaxNameCharacters = 6;

    PlayerViewModel();
    PlayerViewModel(const PlayerViewModel& other);
    ~PlayerViewModel() override;

    // Scene setting: the name input field of the info box.
    Engine::Ref<Engine::InputField> NameFieldComponent;

    // The name rule: true for a name of at most six characters; a longer one is cut into NewName
    // with the toast 325 and answers false.
    bool CheckName(const std::string& newName);
    void SelectedAvater(const std::shared_ptr<HeadIconItemModel>& item);
    void UpdatePlayerLevelCurrentStatus();
    void InitPlayerLevelClaimedRewardState();
    void ShowUnClaimedRewardAnim();
    // Opens the next queued unlock announcement; closing it opens the one after.
    void ShowUnlockMessage();
    void QueueUnlock(std::shared_ptr<RewardItemModel> reward);
    bool CanOpenShopPanel() const;
    void SetWaitPopMenu(WaitPopLevelUpMenuType type) { waitPopMenuFlag |= static_cast<uint32_t>(type); }
    void RemoveWaitPopMenu(WaitPopLevelUpMenuType type) { waitPopMenuFlag &= ~static_cast<uint32_t>(type); }
    uint32_t WaitPopMenuFlag() const { return waitPopMenuFlag; }

    int32_t PrePlayerLevel() const { return prePlayerLevel; }
    void SetPrePlayerLevel(int32_t value);
    bool PlayerInfoMenu() const { return playerInfoMenu; }
    void SetPlayerInfoMenu(bool value);
    bool InLevelUpMenu() const { return inLevelUpMenu; }
    void SetInLevelUpMenu(bool value);
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& LevelUpTrigger() const { return levelUpTrigger; }
    void SetLevelUpTrigger(std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> value);
    PlayerCharacter* Player() const;
    bool IsCountDown() const;
    const std::string& HeartCountdownForamt() const { return heartCountdownForamt; }
    void SetHeartCountdownForamt(const std::string& value);
    std::string HeartCountForamt() const;
    bool IsNewNameValid() const { return isNewNameValid; }
    void SetIsNewNameValid(bool value);
    const std::string& NewName() const { return newName; }
    void SetNewName(const std::string& value);
    const std::shared_ptr<List<PlayerLevelItemModel>>& PlayerLevelItemList() const { return playerLevelItemList; }
    void SetPlayerLevelItemList(std::shared_ptr<List<PlayerLevelItemModel>> value);
    const std::shared_ptr<List<HeadIconItemModel>>& HeadIconItems() const { return headIconItems; }
    void SetHeadIconItems(std::shared_ptr<List<HeadIconItemModel>> value);
    int32_t EndlessRemainTime() const;
    std::string EndlessRemainTimeFormat() const;
    int32_t EndlessMaxScore() const;

    const Command& OpenInfoCommand() const { return openInfoCommand; }
    const Command& CloseCommand() const { return closeCommand; }
    const Command& ChangeNameCommand() const { return changeNameCommand; }
    const Command& LevelUpCommand() const { return levelUpCommand; }
    const Command& CloseLevelUpCommand() const { return closeLevelUpCommand; }
    const Command& AddGoldCommand() const { return addGoldCommand; }
    const Command& AddDiamondCommand() const { return addDiamondCommand; }
    const Command& AddHeartCommand() const { return addHeartCommand; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCommands();
    void LoadData();
    void StartNameEdit();
    void EndNameEdit(std::string text);
    void ReleaseNameField();
    void OnHeartCountdown(bool counting, Engine::TimeSpan remaining);
    void AskHeartCountdown();

    bool startClaimLevelReward = false;
    bool showUpgrade = false;
    std::deque<std::shared_ptr<RewardItemModel>> unlockRewardQueue;
    Timer timer;
    uint32_t waitPopMenuFlag = 0;

    int32_t prePlayerLevel = 0;
    bool playerInfoMenu = false;
    bool inLevelUpMenu = false;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> levelUpTrigger;
    std::string heartCountdownForamt;
    bool isNewNameValid = true;
    std::string newName;
    std::shared_ptr<List<PlayerLevelItemModel>> playerLevelItemList;
    std::shared_ptr<List<HeadIconItemModel>> headIconItems;

    Command openInfoCommand, closeCommand, changeNameCommand, levelUpCommand, closeLevelUpCommand, addGoldCommand,
        addDiamondCommand, addHeartCommand;
    Engine::Subscription heartReply, iconReply, nameReply, fieldEnd, fieldChanged;
    std::unique_ptr<WatchedEntry<PlayerMessage>> playerWatch;
    std::unique_ptr<WatchedEntry<PlayerHeartMessage>> heartWatch;
    std::unique_ptr<WatchedEntry<PlayerEndlessRankingMessage>> endlessWatch;
    bool sourceAdded = false;
};

// The scene's avatar art: the atlas and the names of its avatar sprites. The configuration tables
// take the names from the scene's controller when they load (HeadNameSource).
class HeadController : public Engine::Cloneable<HeadController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(HeadController)
    HeadController() = default;
    HeadController(const HeadController& other);

    // Scene settings.
    std::string headTable;
    std::vector<std::string> headNameList;

    // The stored controller, else the first one in the loaded scenes; logs "Can not find
    // HeadController instance" and is empty when there is none.
    static Engine::Ref<HeadController> Instance();
    // The same without the log line.
    static Engine::Ref<HeadController> Find();

protected:
    void Awake() override;
    void OnDisable() override;
};

} // namespace Corvane::Zandrel
