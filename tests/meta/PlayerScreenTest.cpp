// The player's corner and its boxes through the real menu: the add-currency shortcuts and the
// rewarded-video flow behind them (the confirmation box, the wait mask, the server's push and
// answer), the offer for a missing currency, renaming in the info box, the avatars, the heart
// countdown, and the level track.
#include "tests/meta/MenuTestBed.h"

#include <optional>

#include "client/models/AdvertisementItemModel.h"
#include "client/models/PlayerItemModels.h"
#include "client/models/RewardItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "databinding/views/ListDynamicBinder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/ScreenItemRecords.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "core/util/TimeUtility.h"
#include "level/screens/MenuScreenHooks.h"
#include "meta/menu/AdvertisementViewModel.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/menu/PlayerLevelExpProgressBar.h"
#include "meta/menu/PlayerViewModel.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// Text the game shows for a translation id. An id without a text gives "<missing 306>" for 306,
// for instance, instead of an empty string, so it can't match LastToast's empty answer and a
// failed comparison names the id.
std::string TextOf(int32_t id)
{
    return Localization::Instance().Get(id).value_or("<missing " + std::to_string(id) + ">");
}

// Fixture for the tests below. Before each one it starts counting openings of the mask and
// collecting the server's answers to renames and avatar changes as enum names, so a test can check
// both that something was sent and that nothing was.
class PlayerScreenTest : public MenuTestBed {
protected:
    void SetUp() override
    {
        MenuTestBed::SetUp();
        // The view models are read straight after this, so the fixture first steps until the menu
        // has its registry and accepts touches, and gives up at the limit of 60.
        ASSERT_TRUE(StepUntil([] { return Registry() && Registry()->TouchEnabled(); }, 60));
        ASSERT_TRUE(Registry()->playerViewModel && Registry()->advertisementViewModel);
        masks = 0;
        // Counts entries into the mask's state. A second request that joins a mask already open
        // leaves the number alone, which is how a shared mask is told from two masks.
        Boxes()->RegisterStateEvent(MaskBox, [this] { ++masks; }, nullptr);
        names = ClientService::Instance().ReplySetUsernameEvent.Subscribe([this](AccountResult r) {
            nameReplies.push_back(Engine::EnumToString(r));
        });
        icons = ClientService::Instance().ReplySetUserIconEvent.Subscribe([this](AccountResult r) {
            iconReplies.push_back(Engine::EnumToString(r));
        });
    }
    static constexpr const char* MaskBox = "MaskMessageBox";
    static PlayerViewModel& Player() { return *Registry()->playerViewModel; }
    static AdvertisementViewModel& Ads() { return *Registry()->advertisementViewModel; }
    // The newest toast sits at the end of the list. With no toast yet the answer is an empty
    // string, not a failure, so pair this with ToastCount when the same text could have been shown
    // earlier.
    static std::string LastToast()
    {
        const auto& toasts = ToastController::Instance()->ItemList();
        return toasts->Count() ? (*toasts)[toasts->Count() - 1]->ItemText() : std::string();
    }
    static int32_t ToastCount() { return ToastController::Instance()->ItemList()->Count(); }
    // Returns a reference, so a missing component can't be passed back as null. The exception ends
    // the running test as a failure with a readable reason.
    static Engine::InputField& NameField()
    {
        if (!Player().NameFieldComponent) throw std::runtime_error("the info box has no name field");
        return *Player().NameFieldComponent;
    }
    // Opens the info box and starts editing the name.
    void StartRename()
    {
        Press("PlayerCorner/OpenInfoCommand");
        Frames(2);
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on. The box
        // must be open before its change-name button is pressed, hence the two frames and this
        // check first.
        ASSERT_EQ(OpenBox(), ScreenPanelsContainer::PlayerInfoMessagebox);
        Press("PlayerInfoMessagebox/Frame/ChangeNameCommand");
        ASSERT_TRUE(NameField().isFocused());
    }
    // Types into the focused field and runs one step. It does not empty the field: call ClearField
    // first when the text should be the whole name.
    void Type(const std::string& text)
    {
        // One character at a time, as a keyboard sends them.
        NameField().SendText(text);
        Step();
    }
    // Loops on the field's own text instead of counting bytes, because a backspace may remove a
    // character that takes several bytes in UTF-8.
    void ClearField()
    {
        while (!NameField().text().empty()) NameField().SendBackspace();
        Step();
    }

    int masks = 0;
    // Both lists grow for the whole test. A test that checks a later answer alone has to clear the
    // list first.
    Strings nameReplies, iconReplies;
    // Declared after the lists their handlers write to, so on destruction the subscriptions go
    // first and the lists last.
    Engine::Subscription names, icons;
};

// The ad row of a category with other rewards for the test's time.
struct AdRewards {
    // Puts a changed copy of the row into the dictionary's slot and leaves the shipped row itself
    // untouched. Create it before the code that reads the rewards, and keep it alive until that
    // code is done. A missing row throws before anything is changed, so there is nothing to
    // restore.
    AdRewards(AdCategory category, std::vector<Reward> rewards)
    {
        auto& data = GameDataSet::Instance();
        slot = data.advertisementItemCategoryDictionary.Find(category);
        if (!slot || !*slot) throw std::runtime_error("no ad row");
        shipped = *slot;
        auto changed = std::make_shared<AdvertisementItem>(*shipped);
        changed->RewardItems = std::move(rewards);
        *slot = changed;
    }
    // Puts the shipped row back for the tests that follow. It writes through a pointer into the
    // dictionary, so the entry must still be in place when this object goes out of scope.
    ~AdRewards() { *slot = shipped; }
    std::shared_ptr<AdvertisementItem>* slot = nullptr;
    std::shared_ptr<AdvertisementItem> shipped;
};

TEST_F(PlayerScreenTest, TheGoldShortcutOffersAVideoWhoseFinishBringsTheGoldAndClosesTheBoxWithItsFly)
{
    const auto offer = GameStateManager::Instance().GetAdvertisementItemModel(AdCategory::FreeGold);
    ASSERT_TRUE(offer && offer->GetRewardItemModel());
    EXPECT_TRUE(offer->CanViewAd()) << "the slot follows the pushed state entry";
    EXPECT_EQ(offer->NestState()->ItemState(), AdsItemSate::CountDownComplete);
    ASSERT_TRUE(offer->ClaimCommand());
    EXPECT_TRUE(offer->ClaimCommand()->CanExecute());

    int flown = 0;
    // The event carries a bool, and only true counts as a flight. A later reset to false therefore
    // doesn't disturb the expected count of one.
    auto fly = offer->GetRewardItemModel()->FlyEvent()->Subscribe([&](bool value) { flown += value ? 1 : 0; });
    const int64_t gold = PlayerCharacter::Instance().Gold();
    // The outcome has to be queued before the button is pressed, since the video is requested
    // within that press.
    ScriptAds({AdsResult::Finished});

    Press("PlayerCorner/AddGoldCommand");
    Frames(2);
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    EXPECT_EQ(Registry()->ensureViewModel->CurButtonType(), EnsureButtonType::ViewAd);
    Press("EnsureMessageBox/Frame/Layouts/ViewAd/YesCommand");
    // Checked before Settle, while the video is still pending. Afterwards the answer has closed
    // the mask, and only the counter shows that it was ever open.
    EXPECT_EQ(masks, 1) << "the video waits behind the mask";
    Settle();

    EXPECT_EQ(ads->shown.size(), 1u);
    // Compared with the amount noted before the press, not with a fixed sum, so the test holds
    // when the slot's reward is changed in the tables.
    EXPECT_GT(PlayerCharacter::Instance().Gold(), gold) << "the gold came with the push";
    EXPECT_EQ(flown, 1) << "the box closed with its reward flying";
    EXPECT_EQ(OpenBox(), "") << "mask and box are closed";
    EXPECT_FALSE(Ads().Waiting());
    // The slot now counts down, and the count-down text follows the server's once a second.
    EXPECT_TRUE(offer->IsCountDown());
    EXPECT_FALSE(offer->CanViewAd());
    // Steps are 1/60 s, so 70 frames last about 1.17 s, enough for at least one of the
    // once-a-second refreshes of the text.
    Frames(70);
    EXPECT_FALSE(offer->CountDownFormat().empty());
    // The wait is five minutes and little of it has passed. 300 s reads 00:05:00 and 291 s reads
    // 00:04:51, so the range and the prefix "00:0" both hold without depending on the exact
    // second.
    EXPECT_LE(offer->CountDownTotalSeconds, 300.0);
    EXPECT_GT(offer->CountDownTotalSeconds, 290.0);
    EXPECT_EQ(offer->CountDownFormat().substr(0, 4), "00:0");
}

TEST_F(PlayerScreenTest, TheOtherShortcutsOfferTheirOwnSlots)
{
    const struct {
        const char* path;
        AdCategory category;
    } cases[] = {{"PlayerCorner/AddDiamondCommand", AdCategory::FreeDiamond},
                 {"PlayerCorner/AddHeartCommand", AdCategory::FreeStamina}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Press(c.path);
        Frames(2);
        ASSERT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
        const auto offer = GameStateManager::Instance().GetAdvertisementItemModel(c.category);
        const auto& shown = *Registry()->ensureViewModel->RewardItemModels();
        ASSERT_EQ(shown.Count(), 1);
        // Compares pointers, not contents: the box must show the slot's own reward model. The fly
        // event is subscribed on that model, so a copy would not reach its listeners.
        EXPECT_EQ(shown[0], offer->GetRewardItemModel());
        Press("EnsureMessageBox/Frame/Layouts/ViewAd/YesCommand");
        // The box has to be closed before the next round presses another shortcut, and both videos
        // run in the same test, which is why two are counted at the end.
        Settle();
        EXPECT_EQ(OpenBox(), "");
    }
    EXPECT_EQ(ads->shown.size(), 2u);
}

TEST_F(PlayerScreenTest, TwoRequestsWaitBehindOneMaskAndANotReadyVideoToasts)
{
    // One outcome for each of the two requests below. They are made without a step between them,
    // so the second arrives while the first still waits.
    ScriptAds({AdsResult::NotReady, AdsResult::NotReady});
    const int32_t toasts = ToastCount();
    Ads().ViewAd(AdCategory::FreeDiamond);
    Ads().ViewAd(AdCategory::FreeDiamond);
    EXPECT_EQ(masks, 1);
    EXPECT_TRUE(Ads().Waiting());
    Settle();
    EXPECT_EQ(ads->shown.size(), 2u) << "both requests were sent";
    EXPECT_FALSE(Ads().Waiting());
    EXPECT_EQ(OpenBox(), "");
    // Each failed request reports for itself, so two toasts are added even though one mask covered
    // both.
    EXPECT_EQ(ToastCount(), toasts + 2);
    EXPECT_EQ(LastToast(), TextOf(TranslationID::ViewAdResult_NotReady));
    // A video that was not ready starts no countdown, so the slot can be tried again at once.
    EXPECT_TRUE(GameStateManager::Instance().GetAdvertisementItemModel(AdCategory::FreeDiamond)->CanViewAd());

    // A banner waits for nothing.
    Ads().ViewAd(AdCategory::Banner);
    EXPECT_FALSE(Ads().Waiting());
    EXPECT_EQ(masks, 1);
}

TEST_F(PlayerScreenTest, WithoutAnAnswerTheMaskClosesAfterTenSecondsOfRealTimeEvenWithTheGamePaused)
{
    ads->silent = true;
    Ads().ViewAd(AdCategory::FreeDiamond);
    Settle();
    ASSERT_EQ(OpenBox(), MaskBox);
    // The two steps sit on either side of the ten-second limit: at 9.5 s the mask must still be
    // there, and at 9.5 + 0.6 = 10.1 s it must be gone.
    StepRealSeconds(9.5f); // the game stands still meanwhile
    EXPECT_EQ(OpenBox(), MaskBox);
    StepRealSeconds(0.6f);
    EXPECT_EQ(OpenBox(), "");
    EXPECT_FALSE(Ads().Waiting());
}

TEST_F(PlayerScreenTest, TheOfferForAMissingCurrencyFillsItsRewardsWithTheirCounters)
{
    // Three rewards of different kinds, so that the order and the choice of counter can both be
    // checked. The changed row stays in force to the end of the test, including the video watched
    // further down.
    AdRewards rewards(AdCategory::FreeGold,
                      {Reward(ItemType::Currency, "Gold_One", 500), Reward(ItemType::Heart, "Heart_One", 1),
                       Reward(ItemType::Currency, "Diamond_One", 3)});
    IAdShopOffer* offer = FindAdShopOffer();
    // The cast turns the view model into the same interface pointer that the lookup returns. With
    // several base classes the two addresses can differ, so they are compared as one type.
    ASSERT_EQ(offer, static_cast<IAdShopOffer*>(&Ads())) << "the level reaches the menu's offer";
    ASSERT_TRUE(offer->PopAdShopView(AdCategory::FreeGold, 120));
    // A reference to the live list, not a snapshot. That is why the count after the refused banner
    // offer says something about the list itself.
    const auto& list = *Ads().AdRewardItems();
    ASSERT_EQ(list.Count(), 3);
    using Target = RewardItemModel::TargetType;
    EXPECT_EQ(list[0]->ItemID(), "Gold_One");
    EXPECT_EQ(list[0]->GetTargetType(), Target::Gold);
    EXPECT_EQ(list[1]->GetTargetType(), Target::Energy);
    EXPECT_EQ(list[2]->GetTargetType(), Target::Diamond);
    EXPECT_EQ(OpenBox(), "") << "the offer opens no panel";

    EXPECT_FALSE(Ads().PopAdShopView(AdCategory::Banner, 1)) << "not a currency offer";
    EXPECT_EQ(list.Count(), 3) << "a refused offer keeps the list";
    // A slot counting down cannot be offered.
    ScriptAds({AdsResult::Finished});
    // The first offer was accepted with the slot free. Finishing a video starts its countdown, and
    // the same call with the same amount is then refused.
    Ads().ViewAd(AdCategory::FreeGold);
    Settle();
    EXPECT_FALSE(Ads().PopAdShopView(AdCategory::FreeGold, 120));
}

TEST_F(PlayerScreenTest, AnswersForOtherAdsLeaveTheBoxAndCountDownsReadWholeHours)
{
    Registry()->ensureViewModel->OpenViewAdPanel(AdCategory::FreeGold);
    Frames(2);
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox);
    auto& client = ClientService::Instance();
    for (const AdCategory category : {AdCategory::FreeTicket, AdCategory::Banner, AdCategory::GameSplash}) {
        auto reply = std::make_shared<ViewAdReplyMessage>();
        reply->Category = category;
        // Raised directly on the client, so no video and no mask are involved. The box was opened
        // for free gold and must compare the answer's category before it closes.
        client.RaiseReplyViewAdEvent(ViewAdResult::Finished, reply);
        Frames(1);
        EXPECT_EQ(OpenBox(), ScreenPanelsContainer::EnsureMessageBox) << Engine::EnumToString(category);
    }
    // An interstitial waits out its time, whatever the answer.
    Ads().ViewAd(AdCategory::GameSplash);
    auto reply = std::make_shared<ViewAdReplyMessage>();
    reply->Category = AdCategory::GameSplash;
    client.RaiseReplyViewAdEvent(ViewAdResult::Finished, reply);
    // The matching Finished answer has already been raised here, yet the wait goes on. It ends
    // with the ten-second limit, which the 10.1 s below pass.
    EXPECT_TRUE(Ads().Waiting());
    StepRealSeconds(10.1f);
    EXPECT_FALSE(Ads().Waiting());
    Registry()->ensureViewModel->ClosePanel(false);
    Frames(2);

    // A count-down of 26 hours and 5 minutes reads 26:05:00.
    const Engine::TimeSpan wait = Engine::TimeSpan::FromHours(26) + Engine::TimeSpan::FromMinutes(5);
    const auto offer = GameStateManager::Instance().GetAdvertisementItemModel(AdCategory::FreeDiamond);
    // The shipped slot waits 5 minutes: a start a day and an hour ahead leaves 26:05:00.
    offer->NestState()->SetItemState(AdsItemSate::CountDown); // as a view would leave it
    // The remaining time is the start plus the slot's wait, less the current time: 26 h + 5 min =
    // 93,900 s. More than a day is used so that the hours must run past 24 and not wrap to
    // 02:05:00.
    offer->NestState()->SetStartTime(Corvane::TimeUtility::Now() + Engine::TimeSpan::FromHours(26));
    EXPECT_TRUE(offer->IsCountDown());
    // Raising this event makes the model work out its text and seconds anew. No frame is stepped
    // between setting the start and reading the result, because the exact comparisons leave no
    // room for time to pass.
    client.RaiseReplyGetViewAdCountDownEvent();
    EXPECT_EQ(offer->CountDownFormat(), "26:05:00");
    EXPECT_DOUBLE_EQ(offer->CountDownTotalSeconds, wait.TotalSeconds());
}

TEST_F(PlayerScreenTest, AdGatedObjectsFollowTheVideoAndRecheckEveryTenSecondsOfRealTime)
{
    auto root = Engine::GameObject::Create("AdGate");
    auto ready = Engine::GameObject::Create("Ready");
    auto notReady = Engine::GameObject::Create("NotReady");
    ready->transform().SetParent(Engine::Ref<Engine::Transform>(&root->transform()));
    notReady->transform().SetParent(Engine::Ref<Engine::Transform>(&root->transform()));
    // The root is switched off while the gate is added and filled in, so the gate has its category
    // and its lists by the time it becomes active.
    root->SetActive(false);
    auto gate = root->AddComponent<ADButtonHide>();
    gate->adCategory = AdCategory::FreeGold;
    // Go by the behaviour here, not the field names: hideItems are shown while a video is ready
    // and hidden when none is, and visibleItems are the other way round.
    gate->hideItems = {ready};
    gate->visibleItems = {notReady};
    gate->needRealTimeCheck = true;
    ScriptAds({}, true);
    root->SetActive(true);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_FALSE(notReady->activeSelf());

    ads->available = false;
    StepRealSeconds(9.5f); // paused game, real time runs
    // Losing the video is not noticed at once. The objects keep their state until the next check,
    // which falls between 9.5 s and 10.1 s.
    EXPECT_TRUE(ready->activeSelf());
    StepRealSeconds(0.6f);
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_TRUE(notReady->activeSelf());

    // A category without a row is never ready.
    root->SetActive(false);
    // The video is made available again so that the missing row is the only reason left for
    // staying hidden. Switching the root off and on makes the gate check at once, without another
    // ten-second wait.
    ads->available = true;
    gate->adCategory = AdCategory::None;
    root->SetActive(true);
    EXPECT_FALSE(ready->activeSelf());
}

TEST_F(PlayerScreenTest, TheLevelsAdRewardPanelIsFoundThroughItsHook)
{
    EXPECT_EQ(FindAdRewardMessage(), nullptr) << "the menu has no ad-reward panel";
    auto panel = Engine::GameObject::Create("AdRewardViewModel")->AddComponent<AdRewardViewModel>();
    Step();
    ASSERT_EQ(FindAdRewardMessage(), static_cast<IAdRewardMessage*>(panel.Get()));
    // Puts one reward in first, so that the empty list afterwards shows that the call clears what
    // was left from before.
    panel->LevelAdRewardList()->Add(std::make_shared<RewardItemModel>(Reward(ItemType::Currency, "Gold_One", 1)));
    FindAdRewardMessage()->ShowAdRewardMessage();
    EXPECT_EQ(panel->LevelAdRewardList()->Count(), 0);
    EXPECT_TRUE(panel->BackCommand()->CanExecute());
}

TEST_F(PlayerScreenTest, TypingANameCutsItAtSixWholeCharactersAndSendsTheCutName)
{
    // The limit counts whole characters, not bytes. The accented name has seven characters in nine
    // bytes and keeps six in eight; the first emoji name has six in twelve bytes and is not cut at
    // all. When adding a row, note that a hex escape swallows a following digit or a letter from a
    // to f, so split the literal there.
    const struct {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"plain", "Racer77", "Racer7"},
        {"accented", "\xc3\x89lo\xc3\xafse!", "\xc3\x89lo\xc3\xafse"},   // Éloïse!
        {"emoji", "Zoom\xf0\x9f\x9a\x97\xf0\x9f\x9a\x97", "Zoom\xf0\x9f\x9a\x97\xf0\x9f\x9a\x97"}, // six
        {"emoji cut", "Vroom\xf0\x9f\x9a\x97x", "Vroom\xf0\x9f\x9a\x97"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartRename();
        ClearField();
        const int32_t toasts = ToastCount();
        Type(c.typed);
        const bool cut = c.kept != c.typed;
        EXPECT_EQ(Player().NewName(), c.kept);
        EXPECT_EQ(NameField().text(), c.kept) << "the field shows the cut name";
        // Each cut row is exactly one character too long, so its last keystroke alone causes a
        // toast. A row two characters over could bring more.
        EXPECT_EQ(ToastCount(), toasts + (cut ? 1 : 0));
        if (cut) {
            EXPECT_EQ(LastToast(), TextOf(TranslationID::PlayerNameLimit));
        }
        // Reads false while a newly typed name waits to be sent and true once the server has
        // accepted it, as the check after the rename shows.
        EXPECT_FALSE(Player().IsNewNameValid());
        // Answers pile up over the rows, and each row expects exactly one.
        nameReplies.clear();
        NameField().SendSubmit();
        Settle();
        EXPECT_EQ(nameReplies, Strings{"Success"});
        EXPECT_EQ(PlayerCharacter::Instance().PlayerName(), c.kept);
        // The label in the player's corner is checked as well as the model, so the new name has to
        // get through the binding to the screen.
        EXPECT_EQ(TextAt("PlayerCorner/Info/Name"), c.kept);
        EXPECT_TRUE(Player().IsNewNameValid());
        Press("PlayerInfoMessagebox/Frame/CloseCommand");
        Frames(2);
        EXPECT_EQ(OpenBox(), "");
    }
    // The save keeps writing the player after every rename.
    ASSERT_TRUE(server->Database()->WaitForSaved(std::chrono::seconds(5)));
}

TEST_F(PlayerScreenTest, AnEmptyOrUnchangedNameSendsNothing)
{
    StartRename();
    ClearField();
    Type("Nova");
    NameField().SendSubmit();
    Settle();
    // Sets a known name through the server first. Both later parts are then measured against
    // "Nova", and the answer list is emptied so that any further rename would show.
    ASSERT_EQ(PlayerCharacter::Instance().PlayerName(), "Nova");
    nameReplies.clear();

    // Emptied: the toast 306, the old name back, nothing sent.
    Press("PlayerInfoMessagebox/Frame/ChangeNameCommand");
    ClearField();
    NameField().SendSubmit();
    Settle();
    EXPECT_EQ(LastToast(), TextOf(TranslationID::Character_ChangeNameError));
    // The field was emptied before the submit, so "Nova" here can only come from the player's
    // current name being put back.
    EXPECT_EQ(Player().NewName(), "Nova");
    EXPECT_EQ(nameReplies, Strings{});

    // Closing without an edit sends nothing either.
    Press("PlayerInfoMessagebox/Frame/CloseCommand");
    Settle();
    EXPECT_EQ(OpenBox(), "");
    EXPECT_EQ(nameReplies, Strings{});
    EXPECT_EQ(PlayerCharacter::Instance().PlayerName(), "Nova");
}

TEST_F(PlayerScreenTest, ALongCurrentNameIsShownCutButNotRenamedUnasked)
{
    // A name from before the rule (the mirror's guest form is as long).
    PlayerMirror().SetUsername(std::string("Nightrider"));
    const int32_t toasts = ToastCount();
    Press("PlayerCorner/OpenInfoCommand");
    Frames(2);
    EXPECT_FALSE(Player().CheckName(Player().NewName()));
    // "Nightrider" has ten characters and is cut to its first six, "Nightr", as soon as the box
    // shows it. The cut counts as no edit, so closing the box sends nothing.
    EXPECT_EQ(Player().NewName(), "Nightr");
    EXPECT_EQ(ToastCount(), toasts + 1);
    Press("PlayerInfoMessagebox/Frame/CloseCommand");
    Settle();
    EXPECT_EQ(nameReplies, Strings{}) << "only the cut differs: no rename";
    EXPECT_EQ(server->GetPlayer()->Username(), std::optional<std::string>("Player"));
}

TEST_F(PlayerScreenTest, ChoosingAnAvatarSendsItOnceAndTheServerRefusesUnknownOnes)
{
    const auto& items = *Player().HeadIconItems();
    const auto& names = GameDataSet::Instance().headNameList;
    ASSERT_EQ(items.Count(), static_cast<int32_t>(names.size()));
    // Index 2 is used below, so there must be at least three avatars. Items and names share their
    // order, which lets names[2] be the expected icon for items[2].
    ASSERT_GE(items.Count(), 3);
    items[2]->SelectedCommand()->Execute();
    Settle();
    EXPECT_EQ(iconReplies, Strings{"Success"});
    EXPECT_EQ(PlayerCharacter::Instance().PlayerIcon(), std::optional<std::string>(names[2]));
    // Selection is exclusive: the whole list is checked, so a former choice that stayed marked
    // would fail too.
    for (int32_t i = 0; i < items.Count(); ++i) EXPECT_EQ(items[i]->IsSelected(), i == 2) << i;

    items[2]->SelectedCommand()->Execute(); // already chosen
    Settle();
    // Still one answer after the second click: choosing the current avatar again is dropped before
    // it reaches the server.
    EXPECT_EQ(iconReplies, Strings{"Success"});

    // Goes straight to the service, since the list offers no unknown avatar. The refusal is
    // answered with InvalidIcon, and the icon chosen before stays.
    ClientService::Instance().ServerService().SetUserIcon("Head_99");
    Settle();
    EXPECT_EQ(iconReplies, (Strings{"Success", "InvalidIcon"}));
    EXPECT_EQ(PlayerCharacter::Instance().PlayerIcon(), std::optional<std::string>(names[2]));
}

TEST_F(PlayerScreenTest, TheHeartCountdownShowsMinutesAndSeconds)
{
    // The order of the rows matters. 247 s is 4 x 60 + 7 and reads 04:07; the next row is not
    // counting, so its 10 s are ignored and 04:07 stays. 3725 s is 1 h 2 min 5 s, and with the
    // hours left out it reads 02:05.
    const struct {
        bool counting;
        double seconds;
        const char* shown;
    } cases[] = {{true, 65, "01:05"}, {true, 247, "04:07"}, {false, 10, "04:07"}, {true, 3725, "02:05"}};
    for (const auto& c : cases) {
        ClientService::Instance().RaiseReplyHeartRefillCountdownEvent(c.counting, Engine::TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(Player().HeartCountdownForamt(), c.shown) << c.seconds;
    }
    EXPECT_EQ(TextAt("PlayerCorner/HeartCountdown"), "02:05");
    EXPECT_EQ(Player().HeartCountForamt(), std::to_string(PlayerCharacter::Instance().Heart()) + "/" +
                                               std::to_string(PlayerCharacter::Instance().HeartCapacity()));
}

TEST_F(PlayerScreenTest, TheCountdownIsAskedEachSecondOfGameTimeOnlyWhileHeartsAreMissing)
{
    int asked = 0;
    // Requests are counted by the answers they bring. The subscription is kept in a local so that
    // it lasts as long as the counter it refers to.
    auto replies = ClientService::Instance().ReplyHeartRefillCountdownEvent.Subscribe(
        [&](bool, Engine::TimeSpan) { ++asked; });
    auto& heart = *PlayerMirror().PlayerHeart();
    ASSERT_EQ(heart.Amount(), heart.Capacity()) << "a fresh save has full hearts";
    // The same 130 frames are run with full hearts and with one missing, about 2.17 s each time.
    // That gives none in the first case and two in the second, at one request a second.
    Frames(130);
    EXPECT_EQ(asked, 0) << "a full bar asks nothing";

    heart.SetAmount(heart.Capacity() - 1); // as a spent heart would leave the mirror
    EXPECT_TRUE(Player().IsCountDown());
    Frames(130); // a little over two seconds
    EXPECT_EQ(asked, 2);
    StepRealSeconds(3.0f); // game time stands still: no more asks
    EXPECT_EQ(asked, 2);
}

TEST_F(PlayerScreenTest, TrackEntriesTakeTheirRewardCountersAndNames)
{
    auto level = [](int32_t n, std::vector<Reward> rewards) {
        auto data = std::make_shared<PlayerLevelData>();
        data->Level = n;
        data->Rewards = std::move(rewards);
        return data;
    };
    using Target = PlayerLevelItemModel::TargetType;
    using Status = PlayerLevelItemModel::RewardBgStatus;
    // The two ways to have no reward: no level data at all, and data with an empty list. Both must
    // give empty optionals, and without data the level reads 0.
    const PlayerLevelItemModel none(nullptr), empty(level(2, {}));
    for (const auto* entry : {&none, &empty}) {
        EXPECT_FALSE(entry->HasReward());
        EXPECT_EQ(entry->RewardItemIcon(), std::nullopt);
        EXPECT_EQ(entry->RewardItemCount(), std::nullopt);
    }
    EXPECT_EQ(none.TargetLevel(), 0);
    const PlayerLevelItemModel gold(level(3, {Reward(ItemType::Currency, "Gold_One", 250)}));
    EXPECT_EQ(gold.FlyTargetType(), Target::Gold);
    EXPECT_EQ(gold.RewardItemCount(), std::optional<std::string>("250"));
    const PlayerLevelItemModel car(level(4, {Reward(ItemType::Character, "C1", 1)}));
    EXPECT_TRUE(car.IsCharacter());
    EXPECT_EQ(car.ItemRewardBgStatus(), Status::Special);
    // For a car the count text holds its name, because a number would say nothing. Currency shows
    // the amount, as with "250" above.
    EXPECT_EQ(car.RewardItemCount(), std::optional<std::string>(car.GetRewardItemModel()->Name()));
    EXPECT_FALSE(car.RewardName().empty());
}

TEST_F(PlayerScreenTest, TheTrackMarksTheNextLevelAndShowsTheUnclaimedRewardsInTurn)
{
    auto level = [](int32_t n, std::vector<Reward> rewards) {
        auto data = std::make_shared<PlayerLevelData>();
        data->Level = n;
        data->Rewards = std::move(rewards);
        return std::make_shared<PlayerLevelItemModel>(data);
    };
    auto& list = *Player().PlayerLevelItemList();
    // The entries are placed relative to the player's level: one reached, then three ahead. The
    // loops below index four expected states by position, so the track has to be empty before
    // these are added.
    const int32_t now = Player().PrePlayerLevel();
    list.Add(level(now, {Reward(ItemType::Currency, "Gold_One", 10)}));
    list.Add(level(now + 1, {Reward(ItemType::Currency, "Gold_One", 20)}));
    list.Add(level(now + 2, {Reward(ItemType::Character, "C1", 1)}));
    list.Add(level(now + 3, {Reward(ItemType::Currency, "Diamond_One", 5)}));
    Player().UpdatePlayerLevelCurrentStatus();
    Player().InitPlayerLevelClaimedRewardState();
    using Status = PlayerLevelItemModel::RewardBgStatus;
    // Only the next level is Current. The car two levels ahead is Special because of its reward,
    // and the reached level and the last one stay Normal.
    const std::vector<Status> statuses = {Status::Normal, Status::Current, Status::Special, Status::Normal};
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i]->ItemRewardBgStatus(), statuses[i]) << i;
        EXPECT_EQ(list[i]->IsClaimed(), i == 0) << i;
    }

    Strings shown;
    // Declared after the list of names, so the subscriptions are destroyed before the list their
    // handlers write to. Each handler copies its index, since the loop variable is gone by the
    // time it runs.
    std::vector<Engine::Subscription> subs;
    for (int32_t i = 0; i < list.Count(); ++i)
        subs.push_back(list[i]->ShowRewardTrigger()->SetEvent.Subscribe(
            [&shown, i] { shown.push_back("level+" + std::to_string(i)); }));
    Player().ShowUnClaimedRewardAnim();
    EXPECT_FALSE(Player().CloseLevelUpCommand()->CanExecute()) << "the animation holds the box";
    // A 0.5 s pause, then each unclaimed level 0.1 s after the one before.
    for (int i = 0; i < 33; ++i) Step(); // 0.55 s
    EXPECT_EQ(shown, Strings{});
    // Six more steps make 39, or 0.65 s. The first reward is due at 0.6 s and the second at 0.7 s,
    // so each check falls midway between two events and a rounding difference of one frame does no
    // harm.
    for (int i = 0; i < 6; ++i) Step(); // 0.65 s
    EXPECT_EQ(shown, Strings{"level+1"});
    // 69 steps in all, or 1.15 s, well past the last reward at 0.8 s. The reached level never
    // appears, and the close button works again.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(shown, (Strings{"level+1", "level+2", "level+3"}));
    EXPECT_TRUE(Player().CloseLevelUpCommand()->CanExecute());
}

TEST_F(PlayerScreenTest, TheTrackBarSelectsItsEntryAndFillsWithinItsRange)
{
    Press("PlayerCorner/OpenInfoCommand");
    Frames(2);
    Press("PlayerInfoMessagebox/Frame/LevelUpCommand");
    Frames(5); // the bar centres once its list has laid out
    ASSERT_EQ(OpenBox(), ScreenPanelsContainer::PlayerLevelUpMessageBox);
    EXPECT_TRUE(Player().PlayerInfoMenu());
    const auto barObject = Engine::UIDriver::Find("PlayerLevelUpMessageBox/Frame/Bar");
    ASSERT_TRUE(barObject);
    auto bar = barObject->GetComponent<PlayerLevelExpProgressBar>();
    ASSERT_TRUE(bar && bar->listDynamic && bar->scrollRect);
    const float itemSize = bar->listDynamic->itemSize;

    // The track is empty, so it fits its viewport: centred at 0.
    EXPECT_EQ(bar->scrollRect->horizontalNormalizedPosition(), 0.0f);
    for (const int32_t index : {0, 1}) {
        bar->SetItemIndex(index);
        // The position is the middle of the entry before the index, (index - 0.5) entries to the
        // left. Index 0 is treated as 1; index 3 gives -2.5 entries, so -250 for entries 100 wide.
        EXPECT_FLOAT_EQ(bar->ItemPosition(), -0.5f * itemSize) << index;
    }
    bar->SetItemIndex(3);
    EXPECT_FLOAT_EQ(bar->ItemPosition(), -2.5f * itemSize);
    EXPECT_EQ(bar->scrollRect->horizontalNormalizedPosition(), 0.0f);

    const auto arrow = Engine::UIDriver::Find("PlayerLevelUpMessageBox/Frame/Bar/Arrow");
    ASSERT_TRUE(arrow);
    bar->SetFillAmount(1.0f);
    // The width at a full bar is measured first and serves as the yardstick, so the rows below
    // hold for any layout size.
    const float full = bar->progress->rect().width;
    ASSERT_GT(full, 0.0f);
    // Values outside 0 to 1 are clamped for the width, -0.2 to nothing and 1.3 to the full bar,
    // and also hide the arrow. Exactly 0 is still in range: no width, but the arrow shows.
    const struct {
        float fill;
        bool arrowShown;
        float width;
    } fills[] = {{0.5f, true, 0.5f}, {-0.2f, false, 0.0f}, {1.3f, false, 1.0f}, {0.0f, true, 0.0f}};
    for (const auto& f : fills) {
        bar->SetFillAmount(f.fill);
        EXPECT_EQ(arrow->activeSelf(), f.arrowShown) << f.fill;
        EXPECT_NEAR(bar->progress->rect().width, full * f.width, 0.01f) << f.fill;
    }

    Press("PlayerLevelUpMessageBox/Frame/CloseLevelUpCommand");
    Frames(2);
    // The flag was set by opening the track from the info box, and closing the track must clear it
    // again.
    EXPECT_FALSE(Player().PlayerInfoMenu());
}

TEST_F(PlayerScreenTest, QueuedUnlocksShowOneAfterAnotherEachWithItsPanelAlsoAfterACar)
{
    using Status = UnlockItemViewModel::UnlockItemStatus;
    Player().QueueUnlock(std::make_shared<RewardItemModel>(Reward(ItemType::PowerupItem, "P_Magnet", 1)));
    Player().QueueUnlock(std::make_shared<RewardItemModel>(Reward(ItemType::Character, "C1", 1)));
    Player().QueueUnlock(std::make_shared<RewardItemModel>(Reward(ItemType::SpecialItem, "Energy_One", 1)));
    // Queueing alone opens nothing. This call shows the first announcement, and closing each one
    // brings up the next, in the order they were queued.
    Player().ShowUnlockMessage();
    Frames(2);
    // The panel is looked up once and watched for the whole test, since one box serves all
    // announcements.
    const auto panel = Engine::UIDriver::Find("UnlockMessageBox");
    ASSERT_TRUE(panel);
    // Each close opens the next announcement in the same frame; the car's close also opens the
    // garage, and the next announcement still shows over it.
    for (const Status expected : {Status::UnlockPowerStatus, Status::UnlockCharacterStatus, Status::UnlockSystemStatus}) {
        SCOPED_TRACE(Engine::EnumToString(expected));
        ASSERT_EQ(OpenBox(), ScreenPanelsContainer::UnlockMessageBox);
        EXPECT_EQ(Registry()->unlockItem->ItemCollectStatus(), expected);
        // Checks the parents too: a box whose state is open can still be invisible under an
        // inactive parent. The tree dump is built only when the check fails.
        EXPECT_TRUE(panel->activeInHierarchy()) << Engine::UITreeDump::Capture();
        Press("UnlockMessageBox/Frame/CloseCommand");
        Frames(2);
    }
    EXPECT_EQ(OpenBox(), "");
    EXPECT_FALSE(panel->activeInHierarchy());
    // No box is open any more, but the garage that the car's close opened is still the current
    // screen.
    EXPECT_EQ(Screens()->CurrentState()->name, ScreenPanelsContainer::GarageMessageBox);
    // Nothing is left open out of sight: the box opens again.
    Registry()->unlockItem->OpenRewardItemModel(
        std::make_shared<RewardItemModel>(Reward(ItemType::PowerupItem, "P_Magnet", 1)), nullptr);
    Frames(2);
    EXPECT_EQ(OpenBox(), ScreenPanelsContainer::UnlockMessageBox);
    EXPECT_TRUE(panel->activeInHierarchy());
}

} // namespace
