// The shop by category with its checks in order, packages and their flags, the ticket shop (its
// refresh at 05:00 and 17:00 and the weighted draws), and rewarded ads through the ad manager and the
// recording SDK stand-in: the ad states at start of play, the cool-down query, showing and granting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/TimeUtility.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/android/JavaStandIn.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/ShopMessages.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/sdk/AdManagerSettings.h"
#include "platform/sdk/ParduneMobile.h"
#include "platform/sdk/ParduneMobileAndroid.h"
#include "tests/server/RuleTestSupport.h"

namespace {

using namespace RuleTest;
using Corvane::TimeUtility;
using Engine::DateTime;
using Engine::JavaStandIn;
using Engine::TimeSpan;
using Holder = std::shared_ptr<void>;

const std::string Plugin = ParduneMobileAndroid::PluginClassName;

// Each reward becomes its id, an "x" and its amount, with a space in front: 20 of Diamond_One
// reads " Diamond_Onex20". An empty list gives no text, so such a reply ends with the ad category.
std::string RewardsText(const std::vector<Reward>& rewards)
{
    std::string text;
    for (const auto& r : rewards) text += " " + r.ItemID + "x" + std::to_string(r.Amount);
    return text;
}

// Replies, saves, pushes and analytics all land in one list of texts, so a single comparison
// checks both what happened and in which order. Take() returns that list and empties it.
class ShopRulesTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::RuleTest::SetUp();
        // The ad settings, manager and helper are shared by the whole process, so leftovers of an
        // earlier test are dropped before the server starts.
        AdManagerSettings::SetInstance(nullptr);
        ParduneMobile::SetUseEditor(false);
        AdvertisementManager::SetInstance(nullptr);
        AdvertisementHelper::Reset();
        // Noon lies between the two refresh hours, so a refresh at this time leads to 17:00 the
        // same day. The clock is set before Start so that the server begins at a known moment.
        Engine::Clock::Set(DateTime(2026, 6, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        // With the clock following frames, stepping the engine is what moves time on, so
        // cool-downs and scheduled refreshes can run out inside a test.
        Engine::Clock::SetFollowFrames(true);
        Start();
        auto& c = ClientService::Instance();
        // The error text is quoted, so an empty one shows up as "" in the expected replies.
        OnReply(c.ReplyBuyShopItemEvent, [](InventoryResult r, const std::string& id, const std::string& error) {
            return "buy " + Engine::EnumToString(r) + " " + id + " \"" + error + "\"";
        });
        OnReply(c.ReplyViewAdEvent, [](ViewAdResult r, const std::shared_ptr<ViewAdReplyMessage>& m) {
            return "ad " + Engine::EnumToString(r) + " " + Engine::EnumToString(m->Category) +
                   RewardsText(m->EntryList);
        });
        OnReply(c.ReplyGetViewAdCountDownEvent, [] { return std::string("countdown"); });
    }
    void TearDown() override
    {
        AdvertisementManager::SetInstance(nullptr);
        AdvertisementHelper::Reset();
        Engine::Clock::SetFollowFrames(false);
        RuleTest::RuleTest::TearDown();
        AdManagerSettings::SetInstance(nullptr);
        // Takes back the choice forced in SetUp instead of leaving false behind for other tests.
        ParduneMobile::SetUseEditor(std::nullopt);
    }

    // A server on a new save in a folder of its own.
    void StartFresh(uint32_t seed)
    {
        // Each server gets a new folder, so nothing that an earlier case saved is loaded again.
        // The seed fixes the draws that the server makes.
        folders.push_back(std::make_unique<TestSupport::TempDir>("zandrel-shop"));
        Start(seed, folders.back()->Str());
    }
    static void Frames(int n)
    {
        // Frames are a tenth of a second, so Frames(20) is two seconds: long enough for a shown ad
        // to answer, yet small against a cool-down of five minutes.
        for (int i = 0; i < n; ++i) Engine::Step(0.1f);
    }
    // Steps real time (the clock following) by whole minutes.
    static void Minutes(int n)
    {
        for (int i = 0; i < n; ++i) Engine::Step(60.0f);
    }
    // Counts the calls recorded so far. A test that needs the count of one case has to clear the
    // calls first.
    static size_t Shows(const char* member) { return JavaStandIn::CallsTo(member).size(); }

    PaymentStateMessage& Payment() { return *PlayerDoc().PaymentState(); }
    std::shared_ptr<AdvertisementItemState> Ad(const std::string& id)
    {
        const auto found = StateDoc().AdItemStates().find(id);
        // A null result means that the ad has no state yet, as on a new save before BeginInitAd.
        return found == StateDoc().AdItemStates().end() ? nullptr : found->second;
    }
    void SetAd(const std::string& id, AdsItemSate itemState, int32_t views, DateTime started = DateTime())
    {
        const auto ad = Ad(id);
        // A failed ASSERT leaves this helper only. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(ad) << id;
        ad->SetItemState(itemState);
        ad->SetViewCount(views);
        ad->SetStartTime(started);
    }
    int64_t Fragments(const std::string& id)
    {
        const auto entry = InventoryDoc().GetFragmentItem(id);
        // No entry counts as zero, so a check on the amount works whether or not the item was ever
        // owned.
        return entry ? entry->Amount() : 0;
    }
    // Three offers as a refresh would draw them.
    void Offers()
    {
        MessageDictionary<int32_t, TicktShopItemMessage> offers;
        const auto add = [&offers](TicketShopItemFlag type, const char* shop, ItemType rewardType, const char* reward) {
            auto offer = std::make_shared<TicktShopItemMessage>();
            offer->SetTicketShopItemType(type);
            offer->SetShopItemID(shop);
            offer->SetRewardItemType(rewardType);
            offer->SetRewardItemID(reward);
            // The dictionary key is the numeric value of the slot's flag: 1, 2 and 4, not 1, 2 and
            // 3. Buying uses the same number as its key.
            offers[static_cast<int32_t>(type)] = offer;
        };
        add(TicketShopItemFlag::TicketItemA, "Shop13_Ticket_Car", ItemType::Fragment, "C3_Fragment");
        add(TicketShopItemFlag::TicketItemB, "Shop15_Ticket_Cars", ItemType::Fragment, "C4_Fragment");
        add(TicketShopItemFlag::TicketItemC, "Shop17_Ticket_Gold", ItemType::Currency, "Gold_Big");
        // The offers are put straight into the state without a draw, so the rows that buy them do
        // not depend on the seed.
        StateDoc().SetTicktShopItems(std::move(offers));
    }
    // The ticket offers as text: "slot shop reward" in slot order.
    Strings OfferTexts()
    {
        Strings out;
        for (const auto& [slot, offer] : StateDoc().TicktShopItems())
            out.push_back(std::to_string(slot) + " " + offer->ShopItemID().value_or("") + " " +
                          Engine::EnumToString(offer->RewardItemType()) + " " + offer->RewardItemID().value_or(""));
        return out;
    }

    std::vector<std::unique_ptr<TestSupport::TempDir>> folders; // outlive the servers (shut down in TearDown)
};

// What a successful purchase leaves before its reply: all three documents are saved first and then
// pushed.
const Strings GrantShop = {"save Inventory", "save Player", "save State",
                           "push Inventory", "push Player", "push State"};

// Each row sets up one situation on a fresh server and buys once. A failure may leave nothing but
// its reply, and a success must leave the full run of saves and pushes as well as the expected
// grant.
TEST_F(ShopRulesTest, BuyingChecksEachCategoryInOrderAndAFailureChangesNothing)
{
    auto& data = Data();
    using ShopRow = ScopedRow<std::string, ShopItemData>;
    // Changes the target of a shop row for the length of a case. A shared_ptr<void> still runs the
    // destructor of the real type, so holders of different row types fit one signature and each
    // ends its own change.
    const auto shopRef = [&data](const char* id, ItemType type, const char* ref) -> Holder {
        return std::make_shared<ShopRow>(data.shopItemDataDictionary, id,
                                         [=](ShopItemData& r) { r.ItemRef = ItemReferenceData(type, ref); });
    };
    // The clock stands at noon on 1 June 2026. A period from July to August is still ahead, and
    // one that starts and ends at midnight on 1 June contains no moment at all. Both are answered
    // with AlreadyBought.
    const auto festival = [&data](DateTime start, DateTime end) -> Holder {
        return std::make_shared<ScopedRow<std::string, PackageItemData>>(data.packageItemDataDictionary,
                                                                         "Package_Festival", [=](PackageItemData& p) {
                                                                             p.Period.StartDate = start;
                                                                             p.Period.EndDate = end;
                                                                         });
    };
    // Every offer case that needs a broken payment row changes this same one, the payment row
    // behind Shop13_Ticket_Car.
    const auto payment = [&data](std::function<void(PaymentItemData&)> change) -> Holder {
        return std::make_shared<ScopedRow<std::string, PaymentItemData>>(data.paymentItemDataDictionary,
                                                                         "Payment_TicketFrag_Car", change);
    };
    struct Case {
        std::string name;
        std::string id;
        // The slot of a ticket offer. The other categories pass 0.
        int32_t key;
        std::function<Holder()> setup; // before the snapshot; the holder lives through the buy
        std::string reply;
        // Left null on failure rows, and this is also how the loop below tells the two kinds of
        // row apart.
        std::function<void()> check = nullptr; // success rows: what was granted
    };
    const auto none = []() -> Holder { return nullptr; };
    const std::vector<Case> cases = {
        {"no shop row", "Shop99", 0, none, "reply buy InvalidItemID Shop99 \"\""},
        // Currency
        {"currency: no currency row", "Shop01_Gold_A", 0,
         [&] { return shopRef("Shop01_Gold_A", ItemType::Currency, "Gold_Missing"); },
         "reply buy InvalidItemID Shop01_Gold_A \"\""},
        {"currency: short of diamonds", "Shop01_Gold_A", 0,
         [this]() -> Holder {
             // The price is 20, as the bought row further down shows, so 19 is one diamond short.
             PlayerDoc().SetDiamond(19);
             return nullptr;
         },
         "reply buy NotEnoughDiamond Shop01_Gold_A \"\""},
        {"currency: short of gold", "Shop07_Ticket_Gold", 0,
         [this]() -> Holder {
             PlayerDoc().SetGold(1999);
             return nullptr;
         },
         "reply buy NotEnoughGold Shop07_Ticket_Gold \"\""},
        {"currency: priced in real money", "Shop04_Diamond_A", 0, none,
         "reply buy NotEnoughCurrency Shop04_Diamond_A \"\""},
        {"currency: bought", "Shop01_Gold_A", 0, none, "reply buy Success Shop01_Gold_A \"\"",
         [this] {
             // The balances set before each case are 1000 diamonds and 100000 gold: the purchase
             // takes 20 diamonds and grants 500 gold.
             EXPECT_EQ(PlayerDoc().Diamond(), 1000 - 20);
             EXPECT_EQ(PlayerDoc().Gold(), 100000 + 500);
         }},
        // Advertisement
        {"ad: no ad row", "Shop03_Gold_Ad", 0,
         [&] { return shopRef("Shop03_Gold_Ad", ItemType::Advertisement, "Ad_Missing"); },
         "reply buy InvalidItemID Shop03_Gold_Ad \"\""},
        {"ad: bought for nothing", "Shop03_Gold_Ad", 0, none, "reply buy Success Shop03_Gold_Ad \"\"",
         [this] { EXPECT_EQ(PlayerDoc().Gold(), 100000 + 500); }},
        // Package
        {"package: no package row", "Shop09_Package_Starter", 0,
         [&] { return shopRef("Shop09_Package_Starter", ItemType::Package, "Package_Missing"); },
         "reply buy InvalidItemID Shop09_Package_Starter \"\""},
        {"package: one-time, already owned", "Shop09_Package_Starter", 0,
         [this]() -> Holder {
             // This is the flag that buying the starter package sets, so the case looks like a
             // second purchase.
             Payment().SetPackageFlag(PackageCategoryFlag::GiftA);
             return nullptr;
         },
         "reply buy AlreadyBought Shop09_Package_Starter \"\""},
        {"package: before its period", "Shop12_Package_Festival", 0,
         [&] { return festival(DateTime(2026, 7, 1), DateTime(2026, 8, 1)); },
         "reply buy AlreadyBought Shop12_Package_Festival \"\""},
        {"package: an empty period", "Shop12_Package_Festival", 0,
         [&] { return festival(DateTime(2026, 6, 1), DateTime(2026, 6, 1)); },
         "reply buy AlreadyBought Shop12_Package_Festival \"\""},
        {"package: priced in real money", "Shop10_Package_NoAds", 0, none,
         "reply buy NotEnoughCurrency Shop10_Package_NoAds \"\""},
        {"package: short of gold", "Shop11_Package_Boss", 0,
         [this]() -> Holder {
             PlayerDoc().SetGold(2999);
             return nullptr;
         },
         "reply buy NotEnoughGold Shop11_Package_Boss \"\""},
        {"package: one-time, bought", "Shop09_Package_Starter", 0, none,
         "reply buy Success Shop09_Package_Starter \"\"",
         [this] {
             EXPECT_EQ(Payment().PackageFlag(), PackageCategoryFlag::GiftA);
             // The package costs 60 diamonds and contains 60, so the balance ends where it began.
             // The fragments and the flag are what prove the purchase.
             EXPECT_EQ(PlayerDoc().Diamond(), 1000 - 60 + 60);
             EXPECT_EQ(Fragments("C3_Fragment"), 10);
         }},
        {"package: repeatable, bought again", "Shop11_Package_Boss", 0,
         [this]() -> Holder {
             // The first purchase belongs to the setup and its output is thrown away, so the case
             // compares the second purchase alone.
             server->BuyShopItem("Shop11_Package_Boss", 0);
             Take();
             return nullptr;
         },
         "reply buy Success Shop11_Package_Boss \"\"",
         [this] {
             // A repeatable package leaves no flag behind, so nothing stands in the way of the
             // next purchase.
             EXPECT_EQ(Payment().PackageFlag(), PackageCategoryFlag::None);
             EXPECT_EQ(Fragments("W1_Fragment"), 10) << "both purchases granted";
         }},
        {"package: within its period", "Shop12_Package_Festival", 0, none,
         "reply buy Success Shop12_Package_Festival \"\"", [this] { EXPECT_EQ(PlayerDoc().Ticket(), 10 + 5); }},
        // Payment (a ticket offer)
        {"offer: no payment row", "Shop13_Ticket_Car", 1,
         [&] { return shopRef("Shop13_Ticket_Car", ItemType::Payment, "Payment_Missing"); },
         "reply buy InvalidItemID Shop13_Ticket_Car \"\""},
        {"offer: no ticket row", "Shop13_Ticket_Car", 1,
         [&] { return payment([](PaymentItemData& p) { p.TargetItemID = "TicketFrag_Missing"; }); },
         "reply buy InvalidItemID Shop13_Ticket_Car \"\""},
        {"offer: no offer under the key", "Shop13_Ticket_Car", 8, none,
         "reply buy InvalidItemID Shop13_Ticket_Car \"\""},
        {"offer: a target category of no kind", "Shop13_Ticket_Car", 1,
         [&] { return payment([](PaymentItemData& p) { p.TargetCategory = static_cast<PaymentItemCategory>(7); }); },
         "reply buy InvalidItemType Shop13_Ticket_Car \"\""},
        {"offer: no price entry for its reward", "Shop15_Ticket_Cars", 2,
         [this]() -> Holder {
             // The offer now rewards a fragment that its shop row has no price entry for, so there
             // is nothing to charge and the purchase must stop.
             StateDoc().TicktShopItems()[2]->SetRewardItemID("W1_Fragment");
             return nullptr;
         },
         "reply buy InvalidItemID Shop15_Ticket_Cars \"\""},
        {"offer: the slot sells another row", "Shop13_Ticket_Car", 2, none,
         "reply buy InvalidItemID Shop13_Ticket_Car \"\""},
        {"offer: a cheap row through the currency slot", "Shop13_Ticket_Car", 4, none,
         "reply buy InvalidItemID Shop13_Ticket_Car \"\""},
        {"offer: already bought", "Shop13_Ticket_Car", 1,
         [this]() -> Holder {
             // The flag of the slot itself marks the offer as sold, whichever shop row the slot
             // holds.
             Payment().SetTicketItemFlag(TicketShopItemFlag::TicketItemA);
             return nullptr;
         },
         "reply buy AlreadyBought Shop13_Ticket_Car \"\""},
        {"offer: short of tickets at the entry's price", "Shop13_Ticket_Car", 1,
         [this]() -> Holder {
             // The price comes from the entry of the reward's category, which is 5 tickets here,
             // so 4 are one short.
             PlayerDoc().SetTicket(4);
             return nullptr;
         },
         "reply buy NotEnoughTicket Shop13_Ticket_Car \"\""},
        {"offer: a drawn fragment category, bought", "Shop13_Ticket_Car", 1, none,
         "reply buy Success Shop13_Ticket_Car \"\"",
         [this] {
             EXPECT_EQ(PlayerDoc().Ticket(), 10 - 5) << "category C costs 5";
             EXPECT_EQ(Fragments("C3_Fragment"), 5);
             EXPECT_EQ(Payment().TicketItemFlag(), TicketShopItemFlag::TicketItemA);
         }},
        {"offer: a fragment by id, bought", "Shop15_Ticket_Cars", 2, none, "reply buy Success Shop15_Ticket_Cars \"\"",
         [this] {
             // This offer names its fragment by id and takes its price from the entry of that id:
             // 6 tickets for 3 fragments.
             EXPECT_EQ(PlayerDoc().Ticket(), 10 - 6);
             EXPECT_EQ(Fragments("C4_Fragment"), 3);
             EXPECT_EQ(Payment().TicketItemFlag(), TicketShopItemFlag::TicketItemB);
         }},
        {"offer: currency, bought", "Shop17_Ticket_Gold", 4, none, "reply buy Success Shop17_Ticket_Gold \"\"",
         [this] {
             EXPECT_EQ(PlayerDoc().Ticket(), 10 - 2);
             EXPECT_EQ(PlayerDoc().Gold(), 100000 + 5000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, because a purchase or a changed balance would carry over
        // into the next one.
        StartFresh(7);
        PlayerDoc().SetGold(100000);
        PlayerDoc().SetDiamond(1000);
        PlayerDoc().SetTicket(10);
        Offers();
        // Setup runs after the balances and offers are in place, since some rows change exactly
        // those. The holder stays in scope until the checks are done, so a changed data row is in
        // force during the purchase.
        const Holder holder = c.setup();
        // Drops whatever the setup produced, so the list compared below starts with this purchase.
        Take();
        // The snapshot includes the changes made by the setup, so any difference afterwards comes
        // from the failed purchase.
        const Documents before = Saved();
        server->BuyShopItem(c.id, c.key);
        const Strings got = Take();
        if (c.check) {
            Strings expected = GrantShop;
            expected.push_back(c.reply);
            EXPECT_EQ(got, expected);
            c.check();
        } else {
            EXPECT_EQ(got, Strings{c.reply});
            EXPECT_EQ(Saved(), before);
        }
    }
}

TEST_F(ShopRulesTest, TheTicketShopRefreshesAtOnceWhenTheStoredTimeHasPassed)
{
    Engine::Clock::Set(DateTime(2026, 6, 1, 20, 0, 0, Engine::DateTimeKind::Local));
    // The stored time is three hours in the past, so the task must refresh at once instead of
    // waiting for the next fixed hour.
    Payment().SetNextRefreshTicketItemTime(DateTime(2026, 6, 1, 17, 0, 0, Engine::DateTimeKind::Local));
    // Two slots are marked as bought, so the later check for 0 shows that the refresh cleared
    // them.
    Payment().SetTicketItemFlag(TicketShopItemFlag::TicketItemA | TicketShopItemFlag::TicketItemC);
    server->StartRefreshShopTicketItemTask();
    // The refresh runs inside the engine loop, so one frame is needed before its effects can be
    // seen.
    Frames(1);
    // The inventory is not saved or pushed: a refresh changes the offers and the purchase flags
    // but grants nothing.
    EXPECT_EQ(Take(), (Strings{"save Player", "save State", "push Player", "push State"}));
    // At 20:00 both refresh hours of the day are over, so the next one is 05:00 the day after.
    EXPECT_EQ(Payment().NextRefreshTicketItemTime(), DateTime(2026, 6, 2, 5, 0, 0));
    EXPECT_EQ(static_cast<int32_t>(Payment().TicketItemFlag()), 0);
    EXPECT_EQ(StateDoc().TicktShopItems().size(), 3u);
    EXPECT_TRUE(server->TicketRefreshPending()) << "the next refresh is scheduled";

    // The next refresh times, by the hour it runs.
    const struct {
        int hour;
        DateTime next;
    } times[] = {{0, DateTime(2026, 6, 1, 5, 0, 0)},
                 {5, DateTime(2026, 6, 1, 17, 0, 0)},
                 {16, DateTime(2026, 6, 1, 17, 0, 0)},
                 {17, DateTime(2026, 6, 2, 5, 0, 0)}};
    // A refresh that runs exactly on a refresh hour must move on to the following one: 5 gives
    // 17:00 and 17 gives 05:00 the next day. Giving the same hour again would make it due at once.
    for (const auto& t : times) {
        Engine::Clock::Set(DateTime(2026, 6, 1, t.hour, 0, 0, Engine::DateTimeKind::Local));
        server->RefreshShopTicketItems();
        EXPECT_EQ(Payment().NextRefreshTicketItemTime(), t.next) << t.hour;
    }
}

TEST_F(ShopRulesTest, AnOfferBoughtOnceIsBuyableAgainAfterTheNextRefresh)
{
    Engine::Clock::Set(DateTime(2026, 6, 1, 16, 0, 0, Engine::DateTimeKind::Local));
    server->RefreshShopTicketItems();
    ASSERT_EQ(Payment().NextRefreshTicketItemTime(), DateTime(2026, 6, 1, 17, 0, 0));
    // Plenty of tickets, so the second purchase can fail only because the offer is already bought
    // and not for want of money.
    PlayerDoc().SetTicket(100);
    const auto offer = StateDoc().TicktShopItems().at(4);
    // The id is copied now, because the refresh later in the test replaces the offers.
    const std::string id = offer->ShopItemID().value_or("");
    server->BuyShopItem(id, 4);
    server->BuyShopItem(id, 4);
    Strings got = Take();
    ASSERT_FALSE(got.empty());
    // A refused purchase adds its reply and nothing else, so the reply of the first purchase
    // stands right before it.
    EXPECT_EQ(got.back(), "reply buy AlreadyBought " + id + " \"\"");
    EXPECT_EQ(got[got.size() - 2], "reply buy Success " + id + " \"\"");

    // From 16:00, 59 steps of a minute lead to 16:59, and the two after that to 17:01, just past
    // the scheduled refresh.
    Minutes(59);
    EXPECT_EQ(Payment().TicketItemFlag(), TicketShopItemFlag::TicketItemC) << "not before 17:00";
    Minutes(2);
    EXPECT_EQ(static_cast<int32_t>(Payment().TicketItemFlag()), 0) << "the 17:00 refresh clears what was bought";
    EXPECT_EQ(Payment().NextRefreshTicketItemTime(), DateTime(2026, 6, 2, 5, 0, 0));
    // The new draw may put another row in the slot, and a slot sells only its own row, so the id
    // has to be read again.
    const std::string next = StateDoc().TicktShopItems().at(4)->ShopItemID().value_or("");
    Take();
    server->BuyShopItem(next, 4);
    EXPECT_EQ(Take().back(), "reply buy Success " + next + " \"\"");
}

TEST_F(ShopRulesTest, TheDrawsRepeatWithTheSeedAndFollowThePools)
{
    // A fresh server starts its random sequence from the seed. Drawing again on the same server
    // would continue the sequence and give other offers.
    const auto drawWith = [this](uint32_t seed) {
        StartFresh(seed);
        server->RandomResetShopTicketItems();
        return OfferTexts();
    };
    for (uint32_t seed : {1u, 2u, 3u, 40u}) {
        const Strings first = drawWith(seed);
        EXPECT_EQ(drawWith(seed), first) << seed;
        // This is an ASSERT because the checks below index all three entries.
        ASSERT_EQ(first.size(), 3u) << seed;
        // Slots 1 and 2 come from the fragment pools, slot 4 from the currency pool.
        for (int i = 0; i < 2; ++i) {
            const std::string& offer = first[static_cast<size_t>(i)];
            // Shop13 and Shop15 may only give fragments whose id starts with C, and Shop14 and
            // Shop16 only those that start with W. The search ignores the slot number at the front
            // of the text.
            const bool fragmentShop = offer.find("Shop13_Ticket_Car Fragment C") != std::string::npos ||
                                      offer.find("Shop14_Ticket_Wingman Fragment W") != std::string::npos ||
                                      offer.find("Shop15_Ticket_Cars Fragment C") != std::string::npos ||
                                      offer.find("Shop16_Ticket_Wingmen Fragment W") != std::string::npos;
            EXPECT_TRUE(fragmentShop) << offer;
        }
        EXPECT_TRUE(first[2] == "4 Shop17_Ticket_Gold Currency Gold_Big" ||
                    first[2] == "4 Shop18_Ticket_Diamond Currency Diamond_Small")
            << first[2];
    }

    // With all the weight on one entry of each pool, the draws can only pick it (the other entries
    // weigh 0 and come after it).
    auto& data = Data();
    ScopedRow<std::string, TicketOwnFragShopItemData> car(data.ticketOwnFragShopItemDataDic, "TicketFrag_Car",
                                                          [](TicketOwnFragShopItemData& r) {
                                                              r.Weight = 10;
                                                              // The comparison gives weight 1 to category E and 0
                                                              // to the others, so this row always ends in the E
                                                              // fragment, C5_Fragment.
                                                              for (auto& e : r.CategoryWeightDataList)
                                                                  e.Weight = e.Category == TicketFragCategoryEnum::E;
                                                          });
    ScopedRow<std::string, TicketOwnFragShopItemData> wingman(data.ticketOwnFragShopItemDataDic, "TicketFrag_Wingman",
                                                              [](TicketOwnFragShopItemData& r) { r.Weight = 0; });
    ScopedRow<std::string, TicketOwnNotFragShopItemData> cars(data.ticketOwnNotFragShopItemDataDic, "TicketFragID_Cars",
                                                              [](TicketOwnNotFragShopItemData& r) { r.Weight = 0; });
    ScopedRow<std::string, TicketOwnNotFragShopItemData> wingmen(data.ticketOwnNotFragShopItemDataDic,
                                                                 "TicketFragID_Wingmen",
                                                                 [](TicketOwnNotFragShopItemData& r) { r.Weight = 0; });
    // The gold row keeps its own weight. With diamonds at 0 it is the only entry left that can be
    // drawn for slot 4.
    ScopedRow<std::string, TicketCurrencyShopItemData> diamond(data.ticketCurrencyShopItemDataDic,
                                                               "TicketCurrency_Diamond",
                                                               [](TicketCurrencyShopItemData& r) { r.Weight = 0; });
    // Car and gold are the first entries of their pools, so even a draw of exactly 0 stops there.
    EXPECT_EQ(drawWith(5),
              (Strings{"1 Shop13_Ticket_Car Fragment C5_Fragment", "2 Shop13_Ticket_Car Fragment C5_Fragment",
                       "4 Shop17_Ticket_Gold Currency Gold_Big"}))
        << "the same entry can be drawn twice";
}

TEST_F(ShopRulesTest, TheStartOfPlayDrawsTheFirstOffersOfAFreshSave)
{
    // SetUp only starts the server, so this call is what makes the ad states and schedules the
    // first refresh.
    server->BeginGame();
    EXPECT_EQ(StateDoc().AdItemStates().size(), Data().advertisementItemDictionary.Count());
    EXPECT_TRUE(server->TicketRefreshPending());
    // BeginGame has only scheduled the refresh, and the offers appear once a frame has run. At
    // noon the next refresh is then 17:00.
    Frames(1);
    EXPECT_EQ(StateDoc().TicktShopItems().size(), 3u);
    EXPECT_EQ(Payment().NextRefreshTicketItemTime(), DateTime(2026, 6, 1, 17, 0, 0));
    server->EndGame();
    EXPECT_FALSE(server->TicketRefreshPending()) << "the end of play stops the refresh";
}

// ---------------------------------------------------------------- ads

TEST_F(ShopRulesTest, TheStartOfPlayMakesAdStatesAndEndsCoolDownsThatRanOut)
{
    EXPECT_TRUE(StateDoc().AdItemStates().empty());
    server->BeginInitAd();
    EXPECT_EQ(StateDoc().AdItemStates().size(), Data().advertisementItemDictionary.Count());
    const auto fresh = Ad("Ad_FreeDiamond");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->ItemState(), AdsItemSate::CountDownComplete);
    EXPECT_EQ(fresh->ViewCount(), 0);
    // A new state has the default date as its start, which means that no cool-down was ever begun.
    EXPECT_EQ(fresh->StartTime(), DateTime());

    // Read once, so the ages below are exact and do not shift between the rows.
    const DateTime now = TimeUtility::Now();
    // Exactly five minutes ago counts as over, while the four minutes of the next row do not.
    SetAd("Ad_FreeDiamond", AdsItemSate::CountDown, 2, now - TimeSpan::FromMinutes(5));
    SetAd("Ad_FreeGold", AdsItemSate::CountDown, 2, now - TimeSpan::FromMinutes(4));
    SetAd("Ad_LevelReward", AdsItemSate::CountDown, 2, now - TimeSpan::FromMinutes(50)); // no cool-down
    SetAd("Ad_FreeTicket", AdsItemSate::Finish, 5, now - TimeSpan::FromMinutes(50));
    Take();
    // A second call keeps the states that already exist. It only ends cool-downs that have run
    // out, and it leaves an ad that is done for the day as it is.
    server->BeginInitAd();
    EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), AdsItemSate::CountDownComplete);
    EXPECT_EQ(Ad("Ad_FreeGold")->ItemState(), AdsItemSate::CountDown);
    EXPECT_EQ(Ad("Ad_LevelReward")->ItemState(), AdsItemSate::CountDown);
    EXPECT_EQ(Ad("Ad_FreeTicket")->ItemState(), AdsItemSate::Finish);
    EXPECT_EQ(Ad("Ad_FreeDiamond")->ViewCount(), 2) << "views count until the daily reset";
    EXPECT_TRUE(Take().empty()) << "nothing saved or pushed";
}

TEST_F(ShopRulesTest, TheCoolDownQuerySavesOnlyWhenAStateChanged)
{
    server->BeginInitAd();
    const DateTime now = TimeUtility::Now();
    struct Case {
        std::string name;
        AdsItemSate from;
        int32_t views;
        TimeSpan ago;
        // When this equals the state the case starts from, nothing has changed and the query may
        // only reply.
        AdsItemSate to;
    };
    // The daily count is tested before the cool-down: after 5 views the state becomes Finish,
    // although 50 minutes would also have ended the cool-down. A state that is not cooling down is
    // left alone, even with 5 views.
    const Case cases[] = {
        {"still cooling down", AdsItemSate::CountDown, 1, TimeSpan::FromMinutes(4), AdsItemSate::CountDown},
        {"cool-down over", AdsItemSate::CountDown, 1, TimeSpan::FromMinutes(5), AdsItemSate::CountDownComplete},
        {"the day's count reached", AdsItemSate::CountDown, 5, TimeSpan::FromMinutes(50), AdsItemSate::Finish},
        {"not cooling down", AdsItemSate::CountDownComplete, 5, TimeSpan::FromMinutes(50),
         AdsItemSate::CountDownComplete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAd("Ad_FreeDiamond", c.from, c.views, now - c.ago);
        Take();
        server->GetViewAdCountDown();
        EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), c.to);
        // The reply is sent either way. The state is saved and pushed, before the reply, only if
        // something changed, so a client that asks often does not cause a write each time.
        EXPECT_EQ(Take(), c.to == c.from ? Strings{"reply countdown"}
                                         : (Strings{"save State", "push State", "reply countdown"}));
    }
}

TEST_F(ShopRulesTest, AnAdThatMayNotBeShownFailsWithoutShowingAndChangesNothing)
{
    server->BeginInitAd();
    struct Case {
        std::string name;
        AdCategory category;
        // May be null when the category alone makes the request fail.
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"no ad row", AdCategory::None, nullptr},
        {"cooling down", AdCategory::FreeDiamond,
         [this] { SetAd("Ad_FreeDiamond", AdsItemSate::CountDown, 1, TimeUtility::Now()); }},
        {"done for the day", AdCategory::FreeDiamond, [this] { SetAd("Ad_FreeDiamond", AdsItemSate::Finish, 5); }},
        {"the day's count reached", AdCategory::FreeDiamond,
         [this] { SetAd("Ad_FreeDiamond", AdsItemSate::CountDownComplete, 5); }},
        {"an interstitial with the ad-free package", AdCategory::GameSplash,
         [this] { Payment().SetPackageFlag(PackageCategoryFlag::ExemptAD); }},
        {"a banner with the ad-free package", AdCategory::Banner,
         [this] { Payment().SetPackageFlag(PackageCategoryFlag::ExemptAD); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one server, so the ad state and the package flag are set back before
        // each setup. Otherwise a case could fail for the reason of the one before it.
        SetAd("Ad_FreeDiamond", AdsItemSate::CountDownComplete, 0);
        Payment().SetPackageFlag(PackageCategoryFlag::None);
        if (c.setup) c.setup();
        // The calls are counted per case, so those made earlier must not be in the list.
        JavaStandIn::ClearCalls();
        Take();
        const Documents before = Saved();
        server->ViewAd(c.category);
        // Time for a late show or a second reply to turn up, so the checks below cover more than
        // the moment of the request.
        Frames(20);
        EXPECT_EQ(Take(), Strings{"reply ad Failed " + Engine::EnumToString(c.category)});
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Shows("showRewardedVideoAd") + Shows("showInterstitialAd"), 0u);
    }
}

TEST_F(ShopRulesTest, AFinishedVideoGrantsItsRewardsAfterTheSdkAnswers)
{
    server->BeginInitAd();
    // The ad-free package is owned on purpose: it stops interstitials and banners but must not
    // block a video that the player asks for.
    Payment().SetPackageFlag(PackageCategoryFlag::ExemptAD);
    const int64_t diamonds = PlayerDoc().Diamond();
    Take();
    server->ViewAd(AdCategory::FreeDiamond);
    EXPECT_TRUE(Take().empty()) << "no reply before the ad ends";
    EXPECT_EQ(Shows("showRewardedVideoAd"), 1u) << "rewarded videos are never exempted";
    // Taken after the ad was requested and before any frame runs. A start time later than this
    // shows that the cool-down begins with the result and not with the request.
    const DateTime shown = TimeUtility::Now();
    Frames(20);
    // The analytics entry comes first, then the saves, the pushes and at last the reply, so the
    // client hears of the reward when the documents are already stored.
    EXPECT_EQ(Take(), (Strings{"analytics SuccessWatchVedioAD ItemID=Ad_FreeDiamond", "save Player", "save State",
                               "save Inventory", "push Player", "push State", "push Inventory",
                               "reply ad Finished FreeDiamond Diamond_Onex20"}));
    EXPECT_EQ(PlayerDoc().Diamond(), diamonds + 20);
    EXPECT_EQ(Ad("Ad_FreeDiamond")->ViewCount(), 1);
    // One view is below the daily count, so the ad cools down and does not finish.
    EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), AdsItemSate::CountDown);
    EXPECT_GT(Ad("Ad_FreeDiamond")->StartTime(), shown) << "the cool-down starts when the ad ends";
    EXPECT_LE(Ad("Ad_FreeDiamond")->StartTime(), TimeUtility::Now());

    // An interstitial without the package shows and finishes, granting nothing.
    Payment().SetPackageFlag(PackageCategoryFlag::None);
    Take();
    server->ViewAd(AdCategory::GameSplash);
    Frames(20);
    EXPECT_EQ(Shows("showInterstitialAd"), 1u);
    // No reward follows the category, because an interstitial grants nothing. It has no cool-down
    // either, so its state is ready again at once.
    EXPECT_EQ(Take().back(), "reply ad Finished GameSplash");
    EXPECT_EQ(Ad("Ad_GameSplash")->ItemState(), AdsItemSate::CountDownComplete);
}

TEST_F(ShopRulesTest, AnAdThatDoesNotFinishCountsNoView)
{
    server->BeginInitAd();
    struct Case {
        std::string name;
        std::function<void()> setup;
        std::string reply;
    };
    const Case cases[] = {
        {"skipped by the player",
         [] {
             // Replaces the plugin's answer to the show call with a close message and no reward
             // message before it, which is how a skipped video looks to the manager.
             JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", [](const Engine::JavaCall&) {
                 JavaStandIn::SendMessage(ParduneMobileAndroid::ManagerObjectName, "onRewardedVideoClosed", "", 1);
                 return Engine::JavaValue();
             });
         },
         "reply ad Failed FreeDiamond"},
        {"failed to play",
         [] {
             // The video is requested and then reported as failed. To the client this is the same
             // Failed as a skipped one.
             JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", [](const Engine::JavaCall&) {
                 JavaStandIn::SendMessage(ParduneMobileAndroid::ManagerObjectName, "EmitRewardedVideoFailedToPlayEvent",
                                          "", 1);
                 return Engine::JavaValue();
             });
         },
         "reply ad Failed FreeDiamond"},
        {"no video loaded", [] { JavaStandIn::SetReturn(Plugin, "hasRewardedVideo", false); },
         "reply ad NotReady FreeDiamond"},
        {"no network", [] { Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable); },
         "reply ad NetworkNotReachable FreeDiamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answers, the network state and the manager outlive a case, so all of them are set
        // back before the next setup. The null answers remove the overrides of the cases before.
        AdvertisementManager::SetInstance(nullptr);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", nullptr);
        JavaStandIn::SetAnswer(Plugin, "hasRewardedVideo", nullptr);
        c.setup();
        Take();
        const Documents before = Saved();
        server->ViewAd(AdCategory::FreeDiamond);
        Frames(30);
        EXPECT_EQ(Take(), Strings{c.reply});
        // An ad that gave no result must cost the player nothing: no view, no cool-down and no
        // change in the saved documents.
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Ad("Ad_FreeDiamond")->ViewCount(), 0);
    }

    // A finished result for an ad row without a state grants nothing.
    StateDoc().AdItemStates().erase("Ad_FreeGold");
    Take();
    server->HandleRewarded(AdsResult::Finished, AdCategory::FreeGold, "Ad_FreeGold");
    EXPECT_EQ(Take(), Strings{"reply ad Failed FreeGold"});
}

TEST_F(ShopRulesTest, ADailyCountOfThreeWithACoolDownFinishesOnTheThirdView)
{
    // The ad row is kept in two tables, by id and by category. Both are changed, so the daily
    // count is 3 whichever one a lookup uses.
    ScopedRow<std::string, AdvertisementItem> row(Data().advertisementItemDictionary, "Ad_FreeDiamond",
                                                  [](AdvertisementItem& r) { r.DailyCount = 3; });
    ScopedRow<AdCategory, AdvertisementItem> byCategory(Data().advertisementItemCategoryDictionary,
                                                        AdCategory::FreeDiamond,
                                                        [](AdvertisementItem& r) { r.DailyCount = 3; });
    server->BeginInitAd();
    // Clears the list, asks for the ad, lets two seconds pass and returns the last entry, which is
    // the reply. An empty text means that nothing happened.
    const auto view = [this] {
        Take();
        server->ViewAd(AdCategory::FreeDiamond);
        Frames(20);
        const Strings got = Take();
        return got.empty() ? std::string() : got.back();
    };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(view(), "reply ad Finished FreeDiamond Diamond_Onex20");
        EXPECT_EQ(Ad("Ad_FreeDiamond")->ViewCount(), n);
        // The third view reaches the daily count, so there is no cool-down left to check.
        if (n == 3) break;
        EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), AdsItemSate::CountDown);
        EXPECT_EQ(view(), "reply ad Failed FreeDiamond") << "cooling down";
        // The frames of the two view() calls add at most four seconds, so after four minutes the
        // cool-down is still short of five. One more minute takes it over.
        Minutes(4);
        server->GetViewAdCountDown();
        EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), AdsItemSate::CountDown) << "four minutes are not five";
        Minutes(1);
        server->GetViewAdCountDown();
        EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), AdsItemSate::CountDownComplete);
    }
    EXPECT_EQ(Ad("Ad_FreeDiamond")->ItemState(), AdsItemSate::Finish);
    // An hour is far beyond the cool-down but stays within the same day, so what is refused here
    // is the daily count.
    Minutes(60);
    server->GetViewAdCountDown();
    EXPECT_EQ(view(), "reply ad Failed FreeDiamond") << "done until the daily reset";

    // The daily reset makes every state showable with no views.
    SetAd("Ad_FreeDiamond", AdsItemSate::CountDownComplete, 0);
    EXPECT_EQ(view(), "reply ad Finished FreeDiamond Diamond_Onex20");
}

TEST_F(ShopRulesTest, ARowThatNeedsViewsFinishesWhenTheyAreReached)
{
    server->BeginInitAd();
    // The three views follow each other within seconds, so this row has no cool-down that would
    // refuse the second or third.
    for (int n = 1; n <= 3; ++n) {
        server->ViewAd(AdCategory::Decorate);
        Frames(20);
    }
    EXPECT_EQ(Ad("Ad_Decorate")->ViewCount(), 3);
    EXPECT_EQ(Ad("Ad_Decorate")->ItemState(), AdsItemSate::Finish);
    Take();
    server->ViewAd(AdCategory::Decorate);
    // No frame is stepped here: a refusal is answered inside the ViewAd call itself.
    EXPECT_EQ(Take(), Strings{"reply ad Failed Decorate"});
}

} // namespace
