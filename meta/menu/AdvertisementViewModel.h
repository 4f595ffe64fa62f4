#pragma once
// The rewarded-ad screens:
//
//   - AdvertisementViewModel (binding source "AdvertisementViewModel"): plays an ad by category
//     (ViewAd: the request, and for a video the wait box "MaskMessageBox" for at most 10 s of real
//     time, closed by the answer), asks the server to re-evaluate the slots once a second of game
//     time and writes their count-down texts, gives every ad slot of the state mirror its
//     ClaimCommand, and prepares the offer for a missing currency (PopAdShopView, also the level's
//     IAdShopOffer). A finished free gold, diamond or stamina video closes the confirmation box with
//     its rewards flying to the top bar. The server applies every limit and grants the rewards.
//   - ADButtonHide: shows `hideItems` while a rewarded video of its category is ready and
//     `visibleItems` while not, checked when enabled and, with needRealTimeCheck, every 10 s of real
//     time.
//   - AdRewardViewModel (binding source "AdRewardViewModel"): the level's ad-reward panel, an empty
//     reward list with a back command (the level's IAdRewardMessage).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"
#include "level/screens/MenuScreenHooks.h"

namespace Corvane::DataBinding {
class RelayCommand;
}
namespace Engine {
class GameObject;
class IEnumerator;
} // namespace Engine
class BooleanEvent;
class ItemFadeIn;

namespace Corvane::Zandrel {

class RewardItemModel;
class ViewAdReplyMessage;


class AdvertisementViewModel
    : public Engine::Cloneable<AdvertisementViewModel, Corvane::DataBinding::BindableComponent>,
      public IAdShopOffer {
public:
    ZANDREL_OBJECT(AdvertisementViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using RewardList = Corvane::DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>;
    static constexpr const char* BindingName = "AdvertisementViewModel";
    // The box shown while an ad starts.
    static constexpr const char* MaskMessageBox = "MaskMessageBox";

    AdvertisementViewModel();
    AdvertisementViewModel(const AdvertisementViewModel& other);
    ~AdvertisementViewModel() override;

    // Scene setting: the longest wait behind the mask, in seconds of real time.
    float waitTime = 10.0f;

    // The stored view model, else the first one in the loaded scenes; empty when none.
    static Engine::Ref<AdvertisementViewModel> Instance();
    // ViewAd on the stored view model, when there is one.
    static void PlayAd(AdCategory category);

    // Sends the request; a video (not a banner or native ad) waits behind the mask.
    void ViewAd(AdCategory category);
    // Fills AdRewardItems with the rewards of the category's offer and answers whether it can be
    // offered now (FreeDiamond, FreeStamina, FreeGold, FreeTicket whose slot can play). Opens nothing.
    bool PopAdShopView(AdCategory category, int64_t deltaCurrency) override;
    // Whether the wait behind the mask runs.
    bool Waiting() const { return timeoutTask != nullptr; }

    const std::shared_ptr<RewardList>& AdRewardItems() const { return adRewardItems; }
    AdCategory CurrentCategory() const { return currentCategory; }
    void SetCurrentCategory(AdCategory value);
    std::string Description() const;
    const std::string& DetailDesc() const { return detailDesc; }
    void SetDetailDesc(const std::string& value);
    const Command& ConfirmViewAd() const { return confirmViewAd; }
    const Command& CancelViewAd() const { return cancelViewAd; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadData();
    void StartWait();
    void EndWait();
    void OnViewAd(ViewAdResult result, const std::shared_ptr<ViewAdReplyMessage>& reply);
    void OnCountDown();

    std::shared_ptr<Engine::IEnumerator> timeoutTask;
    Timer timer;
    std::shared_ptr<RewardList> adRewardItems;
    AdCategory currentCategory = AdCategory::None;
    std::string detailDesc;
    Command confirmViewAd, cancelViewAd;
    Engine::Subscription viewAdReply, countDownReply;
    bool sourceAdded = false;
};

class ADButtonHide : public Engine::Cloneable<ADButtonHide, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ADButtonHide)
    ADButtonHide() = default;
    ADButtonHide(const ADButtonHide& other);

    // Scene settings.
    AdCategory adCategory = AdCategory::None;
    std::vector<Engine::Ref<Engine::GameObject>> hideItems;    // shown while a video is ready
    std::vector<Engine::Ref<Engine::GameObject>> visibleItems; // shown while none is
    Engine::Ref<ItemFadeIn> fadeInItem;
    bool needRealTimeCheck = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(bool ready);
    Engine::Routine RealTimeCheck();
    Engine::Coroutine check;
};

class AdRewardViewModel : public Engine::Cloneable<AdRewardViewModel, Corvane::DataBinding::BindableComponent>,
                          public IAdRewardMessage {
public:
    ZANDREL_OBJECT(AdRewardViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using RewardList = Corvane::DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>;
    static constexpr const char* BindName = "AdRewardViewModel";

    AdRewardViewModel();
    AdRewardViewModel(const AdRewardViewModel& other);
    ~AdRewardViewModel() override;

    // The live panel of the loaded scenes; empty when none.
    static Engine::Ref<AdRewardViewModel> Instance();

    // Clears the reward list; the panel has no content of its own yet.
    void ShowAdRewardMessage() override;

    const std::shared_ptr<RewardList>& LevelAdRewardList() const { return levelAdRewardList; }
    const Command& BackCommand() const { return backCommand; }
    const Command& ClaimRewardCommand() const { return claimRewardCommand; }
    const std::shared_ptr<BooleanEvent>& GetGoldReward() const { return getGoldReward; }
    const std::shared_ptr<BooleanEvent>& GetDiamondReward() const { return getDiamondReward; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RewardList> levelAdRewardList;
    Command backCommand, claimRewardCommand;
    std::shared_ptr<BooleanEvent> getGoldReward, getDiamondReward;
    bool doingItemFly = false;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
