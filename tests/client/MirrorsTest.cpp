// The client mirrors on real pushes of the game server: what each push reaches, the models that
// follow their entries, the player's re-notifications and the mirrors' queries and requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/models/CharacterItemModel.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/HomeBuildItemModels.h"
#include "client/models/LevelItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/ShopItemModels.h"
#include "client/models/ValuableItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/BindingManager.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/DocumentHash.h"
#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/Messages.h"
#include "tests/client/MirrorTestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;
using MirrorTest::PropertyLog;

// Adds nothing to the base fixture, which supplies the server, its documents (PlayerDoc,
// InventoryDoc, StateDoc), the mirrors fed from them and the recorded requests. The tests edit a
// document, push it with a Sync call or PushAll, and only then read the mirror.
class MirrorsTest : public MirrorTest::MirrorTest {};

TEST_F(MirrorsTest, FirstStatePushFillsEveryLevelModelAndALaterOneFieldPushReachesOnlyItsModel)
{
    // The sub-level models already exist before any push but hold no message, so whatever they
    // hold after PushAll must have come from that push.
    for (const auto& model : GameState().SubLevelNodeList()) EXPECT_FALSE(model->NestMessage());
    PushAll();

    const auto& levels = StateDoc().LevelStates();
    const auto& subLevels = StateDoc().SubLevelStates();
    ASSERT_FALSE(levels.empty());
    ASSERT_FALSE(subLevels.empty());
    for (const auto& [id, state] : levels) {
        const auto model = GameState().LevelNodeDic().at(id);
        ASSERT_TRUE(model->LevelStateMsg()) << "level " << id;
        EXPECT_EQ(model->LevelStateMsg()->LevelID(), id);
        // Compares the handles, not the fields: a model holding an equal copy would fail here, and
        // would miss later pushes that change the mirrored entry in place.
        EXPECT_EQ(model->LevelStateMsg(), GameState().StateMsg()->LevelStates().At(id)) << "the mirrored entry itself";
    }
    for (const auto& [id, state] : subLevels) {
        const auto model = GameState().GetSubLevelItemModel(id);
        ASSERT_TRUE(model) << "sub-level " << id;
        ASSERT_TRUE(model->NestMessage());
        EXPECT_EQ(model->NestMessage()->UnlockState(), state->UnlockState());
    }
    // Registries built from the tables: every sub-level listed under its level, by order and index.
    for (const auto& level : GameState().LevelNodeList()) {
        // A sub-level can be reached by its position in this list or by its order under the level.
        // The loop demands that both ways lead to the same model object and that IndexOfList
        // equals the position.
        const auto& list = GameState().LevelMapDic().at(level->LevelID());
        ASSERT_EQ(list.size(), static_cast<size_t>(level->SubLevelModelList().Count()));
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->IndexOfList(), static_cast<int32_t>(i));
            EXPECT_EQ(GameState().LevelSubItemsDic().at(level->LevelID()).at(list[i]->SubLevelOrder()), list[i]);
        }
    }
    // These two checks need at least two levels in the tables; with a single level, front and back
    // would be the same model and the expectations would contradict each other.
    EXPECT_TRUE(GameState().LevelNodeList().back()->IsLastLevel());
    EXPECT_FALSE(GameState().LevelNodeList().front()->IsLastLevel());

    PropertyLog log;
    // Each model is watched under a prefix with its own id. The log therefore tells who announced
    // a change, and comparing the whole log also proves that no other watched model spoke.
    for (const auto& model : GameState().SubLevelNodeList())
        log.Watch(*model, "sub" + std::to_string(model->SubLevelID()));
    for (const auto& model : GameState().LevelNodeList()) log.Watch(*model, "level" + std::to_string(model->LevelID()));
    const auto& [changedID, changed] = *subLevels.begin();
    // Adding to the present score guarantees a real change whatever the starting document holds.
    // The edit touches the server's document only, so the mirror learns of it in the SyncState
    // that follows.
    changed->SetBestScore(changed->BestScore() + 17);
    server->SyncState();
    EXPECT_EQ(log.Take(), Strings{"sub" + std::to_string(changedID) + ".BestScore"});
}

TEST_F(MirrorsTest, DailyResetRemovesAndAppendsMissionsInPushOrder)
{
    server->BeginGame();
    PushAll();
    server->ResetAllDailyMission(); // the first draw: every mission arrives
    // Held by reference on purpose: after the second reset the same name reads the new entries.
    // This relies on the mirrored state object staying in place from one push to the next.
    const auto& mirrored = GameState().StateMsg()->DailyMissions();
    ASSERT_GT(mirrored.size(), 0u);
    // A copy of the model handles, since the live list is changed by the next reset. It keeps the
    // old order and keeps removed models alive for the comparison below.
    std::vector<std::shared_ptr<DailyMissionItemModel>> before(GameState().DailyMissionItemModels().begin(),
                                                               GameState().DailyMissionItemModels().end());
    ASSERT_EQ(before.size(), mirrored.size());
    for (const auto& model : before) EXPECT_EQ(mirrored.At(model->MissionID()), model->NestMessage());

    server->ResetAllDailyMission(); // pushes the state

    // Models whose entry survived keep their place; the new entries follow in the push's key order.
    std::vector<int32_t> expected;
    std::set<const MissionMessage*> kept;
    // Survival is judged by identity, not by id: a mission drawn again under its old id but with a
    // new message object counts as removed and added. If the list was 8, 5, 3, only 5 kept its
    // object and the push brings 2, 5 and 8, the expected order is 5, 2, 8.
    for (const auto& model : before) {
        const auto* entry = mirrored.Find(model->MissionID());
        if (entry && *entry == model->NestMessage()) {
            expected.push_back(model->MissionID());
            kept.insert(entry->get());
        }
    }
    std::vector<int32_t> added;
    for (const auto& [id, entry] : mirrored)
        if (!kept.count(entry.get())) added.push_back(id);
    // Sorting makes the expectation independent of the order in which the mirrored collection
    // happens to be iterated.
    std::sort(added.begin(), added.end());
    // Without at least one new entry the order check below would say nothing about where additions
    // go, so the test stops here.
    ASSERT_FALSE(added.empty()) << "the reset gave every mission a new entry";
    expected.insert(expected.end(), added.begin(), added.end());

    std::vector<int32_t> ids;
    for (const auto& model : GameState().DailyMissionItemModels()) {
        ids.push_back(model->MissionID());
        EXPECT_EQ(mirrored.At(model->MissionID()), model->NestMessage());
    }
    // Comparing whole vectors checks the order and also that no removed mission is left behind.
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(GameState().WeeklyMissionItemModels().size(), GameState().StateMsg()->WeeklyMissions().size());
}

TEST_F(MirrorsTest, ValuablesFollowTheirEntriesAndASoldOneLeavesItsList)
{
    PushAll();
    // Any row of the table will do. The three items share this one item id and differ in their
    // instance id alone, so the list has to tell them apart by instance.
    const auto& valuableID = Data().valuableItemDatas.Entries().front().first;
    for (int64_t instance : {501, 502, 503}) {
        auto item = std::make_shared<ValuableItem>();
        item->SetItemID(valuableID);
        item->SetInstanceID(instance);
        InventoryDoc().ValuableItems().emplace(instance, item);
    }
    server->SyncInventory();
    // Reads the list anew on each call, so the same lambda serves before and after the removal.
    auto instances = [&] {
        std::vector<int64_t> out;
        for (const auto& model : Bag().ValuableItemModelList()) out.push_back(model->InstanceID());
        return out;
    };
    EXPECT_EQ(instances(), (std::vector<int64_t>{501, 502, 503}));
    EXPECT_EQ(Bag().ValuableItemModelList()[0]->NestValuableItemData()->ItemID, valuableID);

    // The middle item is the one removed, so that the result shows both neighbours staying and
    // keeping their order.
    InventoryDoc().ValuableItems().erase(502);
    server->SyncInventory();
    EXPECT_EQ(instances(), (std::vector<int64_t>{501, 503}));
}

TEST_F(MirrorsTest, TicketShopSlotsMakeTheModelOfTheirPaymentCategory)
{
    PushAll();
    // Shop13 pays through an owned-fragment record, Shop15 a not-owned one, Shop17 a currency one;
    // Shop16's payment record is given a category no model stands for.
    ::RuleTest::ScopedRow<std::string, PaymentItemData> unknown(
        Data().paymentItemDataDictionary, "Payment_TicketFragID_Wingmen",
        [](PaymentItemData& row) { row.TargetCategory = static_cast<PaymentItemCategory>(7); });
    // Each key serves twice below: as the key in the document and, cast, as the slot's flag. The
    // fourth slot is the one whose category was overridden above, so four entries are pushed but
    // only three models are expected.
    const std::map<int32_t, std::string> slots{
        {1, "Shop13_Ticket_Car"}, {2, "Shop15_Ticket_Cars"}, {4, "Shop17_Ticket_Gold"}, {8, "Shop16_Ticket_Wingmen"}};
    for (const auto& [key, shopID] : slots) {
        auto slot = std::make_shared<TicktShopItemMessage>();
        slot->SetTicketShopItemType(static_cast<TicketShopItemFlag>(key));
        slot->SetShopItemID(shopID);
        StateDoc().TicktShopItems().emplace(key, slot);
    }
    server->SyncState();

    const auto& models = GameState().ShopTicketItemModels();
    // Must stop the test on failure, because the lines below index the list up to 2.
    ASSERT_EQ(models.Count(), 3) << "the unknown category makes no model";
    // The casts look at the concrete class made for each slot, which is how the choice by payment
    // category becomes visible; the list itself only holds the common base.
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopTicketOwnFragItemModel>(models[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopTicketOwnNotFragItemModel>(models[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopTicketCurrencyItemModel>(models[2]));
    EXPECT_EQ(models[0]->ShopItemID(), "Shop13_Ticket_Car");
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopTicketCurrencyItemModel>(models[2])->TicketItemData());

    StateDoc().TicktShopItems().erase(2);
    StateDoc().TicktShopItems().erase(8); // has no model: changes nothing
    server->SyncState();
    ASSERT_EQ(models.Count(), 2);
    // With keys 2 and 8 gone, keys 1 and 4 remain. The currency model that stood at index 2 has
    // moved up to index 1, so an index into this list must not be kept across pushes.
    EXPECT_EQ(models[0]->TicketShopItemType(), TicketShopItemFlag::TicketItemA);
    EXPECT_EQ(models[1]->TicketShopItemType(), TicketShopItemFlag::TicketItemC);
}

TEST_F(MirrorsTest, ACarFragmentReachesBothRegistriesAndAWingmanFragmentOnlyItsOwn)
{
    PushAll();
    const auto& fragments = InventoryDoc().FragmentItems();
    ASSERT_FALSE(fragments.empty());
    int cars = 0, others = 0;
    for (const auto& [key, entry] : fragments) {
        const auto model = Bag().GetFragmentItemModel(key);
        ASSERT_TRUE(model) << key;
        EXPECT_EQ(model->Amount(), entry->Amount());
        // Finds the car, if there is one, that holds this fragment's message. The null check comes
        // first because a car may have no fragment message at all.
        const auto holder =
            std::find_if(Bag().CharacterItemList().begin(), Bag().CharacterItemList().end(), [&](const auto& car) {
                return car->NestCharacterFragMsg() && car->NestCharacterFragMsg()->ItemID() == entry->ItemID();
            });
        if (model->FragmentCatgory() == FragmentCatgory::Car) {
            ++cars;
            // A fragment of the car category need not belong to a listed car. Only when some car
            // names this key as its CharacterFragID is a holder required; otherwise the test makes
            // no demand.
            const bool configured = std::any_of(Bag().CharacterItemList().begin(), Bag().CharacterItemList().end(),
                                                [&](const auto& car) { return car->CharacterFragID() == key; });
            if (configured) {
                EXPECT_NE(holder, Bag().CharacterItemList().end()) << key;
            }
        } else {
            ++others;
            EXPECT_EQ(holder, Bag().CharacterItemList().end()) << key;
        }
    }
    // Both counters must have moved, or one of the two branches above would have passed without
    // ever running.
    EXPECT_GT(cars, 0);
    EXPECT_GT(others, 0);

    // A later amount change reaches the car model through its fragment entry.
    const auto car = std::find_if(Bag().CharacterItemList().begin(), Bag().CharacterItemList().end(),
                                  [](const auto& c) { return c->NestCharacterFragMsg() != nullptr; });
    ASSERT_NE(car, Bag().CharacterItemList().end());
    PropertyLog log;
    log.Watch(**car, "");
    // The amount is raised in the server's document, found by the car's fragment id. The car model
    // is watched but never touched directly, so the announcements below must come through the
    // push.
    InventoryDoc().FragmentItems().at((*car)->CharacterFragID())->SetAmount((*car)->FragAmount() + 3);
    server->SyncInventory();
    // An owned car announces its break-through texts, a car not yet owned its unlock progress. The
    // expected list is exact, so announcing both pairs would fail.
    EXPECT_EQ(log.Take(), (*car)->IsOwnItem() ? (Strings{"FragCount", "BreakThroughFragString"})
                                               : (Strings{"UnlockFragProgress", "UnlockFragProgressString"}));
    EXPECT_EQ(Bag().GetFragmentItemModelAmount((*car)->CharacterFragID()), (*car)->FragAmount());
    // An unknown fragment id is answered with zero instead of an error, so callers can ask without
    // checking first.
    EXPECT_EQ(Bag().GetFragmentItemModelAmount("NoSuchFragment"), 0);
}

TEST_F(MirrorsTest, TableBuiltInventoryModelsReceiveTheirEntries)
{
    PushAll();
    for (const auto& [id, entry] : InventoryDoc().CharacterItems())
        EXPECT_EQ(Bag().CharacterItemDic().at(id)->NestCharacterItemMsg(),
                  Bag().InventoryMsg()->CharacterItems().At(id));
    ASSERT_TRUE(Bag().CurrentCharacterItem());
    EXPECT_EQ(Bag().CurrentCharacterItem()->ItemID(), "C1");
    EXPECT_TRUE(Bag().CurrentCharacterItem()->IsOwnItem());
    PropertyLog log;
    log.Watch(*Bag().CurrentCharacterItem(), "");
    InventoryDoc().CharacterItems().at("C1")->SetBreakThroughTime(1);
    server->SyncInventory();
    EXPECT_EQ(log.Take(), (Strings{"*"})) << "a break-through count re-announces everything";
    // Works out the expected total from the server's documents and the tables: unlocked cars only,
    // each at its own break-through count. C1 was raised to 1 and pushed just above, so document
    // and mirror agree at this point.
    float energy = 0.0f;
    for (const auto& [id, entry] : InventoryDoc().CharacterItems())
        if (entry->LockStatus() == ItemLockStatus::Unlock)
            energy +=
                Data().GetCharacterBreakThroughData(id)->GetBreakThroughAttributes(entry->BreakThroughTime()).energy;
    // Guards the comparison below, which would prove nothing if both sides were zero.
    EXPECT_GT(energy, 0.0f);
    EXPECT_FLOAT_EQ(Bag().GetAllUnlockCarEnergy(), energy);

    // Buildings: the type's first model answers its pushed level; a type without a model answers 1.
    const auto& workshops = InventoryDoc().HomeWorkshopItems();
    ASSERT_FALSE(workshops.empty());
    EXPECT_EQ(Bag().GetHomeBuildLevel(HomeBuildType::Workshop), workshops.begin()->second->Level());
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeWorkshopItemModel>(Bag().GetHomeBuildItemModel(HomeBuildType::Workshop)));
    EXPECT_FALSE(Bag().GetHomeBuildItemModel(HomeBuildType::None));
    EXPECT_EQ(Bag().GetHomeBuildLevel(HomeBuildType::None), 1);
}

TEST_F(MirrorsTest, PartModelsNameTheirAssetsByStageAndLevel)
{
    ::RuleTest::ScopedRow<std::string, WeaponItemUpgradeData> armour(Data().weaponUpgradeDataDictionary, "C1_Armor",
                                                                     [](WeaponItemUpgradeData& row) {
                                                                         // The two names stand for stage index 0 and 1. The
                                                                         // left and right names are derived from them: at
                                                                         // index 0 "Armor_F_1" becomes "Armor_L_1" or
                                                                         // "Armor_R_1", and at index 1 "Side_Left_2" becomes
                                                                         // "Side_Right_2".
                                                                         row.AssetName = {"Armor_F_1", "Side_Left_2"};
                                                                     });
    // The order matters: the row is overridden first, then the models are built, and PushAll comes
    // last so that the new models receive their entries.
    Bag().CreateInstance(); // the models read the upgrade records when they are built
    PushAll();
    const auto& master = Bag().WeaponItemDic().at("C1_Master");
    const auto& part = Bag().WeaponItemDic().at("C1_Armor");
    ASSERT_TRUE(master->RequireCharacterModel());
    EXPECT_EQ(master->RequireCharacterModel()->ItemID(), "C1");
    // The argument is a zero-based index while the names count from one, so index 1 gives the
    // Stage2 name.
    EXPECT_EQ(master->GetAssetName(1), "C1_Master_Stage2");
    EXPECT_EQ(master->GetAssetName(9), "C1_Master_Stage1") << "out of range: the first name";
    EXPECT_EQ(part->GetArmorLeftAssetName(0), "Armor_L_1");
    EXPECT_EQ(part->GetArmorRightAssetName(0), "Armor_R_1");
    EXPECT_EQ(part->GetSecondlyWeaponRightAssetName(1), "Side_Right_2");

    PropertyLog log;
    log.Watch(*master, "");
    EXPECT_EQ(master->ColorName(), "Weapon_Stage1");
    InventoryDoc().WeaponItems().at("C1_Master")->SetLevel(20);
    server->SyncInventory();
    const auto changes = log.Take();
    ASSERT_FALSE(changes.empty());
    // Only the last announcement is checked, since single properties may be announced before the
    // general one.
    EXPECT_EQ(changes.back(), "*") << "a level change re-announces everything";
    EXPECT_EQ(master->ColorName(), "Weapon_Stage3");
}

TEST_F(MirrorsTest, PlayerPropertiesAreAnnouncedAgainWithTheirViews)
{
    PushAll();
    PropertyLog log;
    log.Watch(Character(), "");
    struct Case {
        std::function<void(Player&)> change;
        Strings announced;
    };
    // The lists are exact, in order and with repeats: a ticket change announces Ticket, then
    // TicketFormat, then Ticket again. The endless score is expected to announce nothing. All
    // cases edit the same document, so their effects add up and the checks after the loop read the
    // combined result.
    const std::vector<Case> cases{
        {[](Player& p) { p.SetTicket(p.Ticket() + 2); }, {"Ticket", "TicketFormat", "Ticket"}},
        {[](Player& p) { p.SetGold(p.Gold() + 1500); }, {"Gold", "GoldView"}},
        {[](Player& p) { p.SetDiamond(p.Diamond() + 1); }, {"Diamond", "DiamondView"}},
        {[](Player& p) { p.SetReputation(p.Reputation() + 1); }, {"Reputation", "Reputation", "ReputationView"}},
        {[](Player& p) { p.SetBestScore(1234); }, {"BestScore", "BestScoreView"}},
        {[](Player& p) { p.SetUsername(std::string("Rider")); }, {"Username", "PlayerName"}},
        {[](Player& p) { p.PlayerHeart()->SetAmount(p.PlayerHeart()->Amount() - 1); },
         {"HeartProgress", "Heart", "HeartFormatView"}},
        {[](Player& p) { p.TotalLevel()->SetCharacterTotalLevel(p.TotalLevel()->CharacterTotalLevel() + 1); },
         {"CharacterTotalLevel"}},
        {[](Player& p) { p.PlayerEndlessRankingState()->SetMaxScore(99); }, {}},
    };
    // One push for each case, and Take empties the log, so a case sees its own announcements only.
    for (const auto& c : cases) {
        c.change(PlayerDoc());
        server->SyncPlayer();
        // The last case has an empty list, and calling front() on an empty vector is undefined,
        // hence the fixed label.
        EXPECT_EQ(log.Take(), c.announced) << (c.announced.empty() ? "endless" : c.announced.front());
    }
    EXPECT_EQ(Character().TicketFormat(), std::to_string(Character().Ticket()) + "/5");
    EXPECT_EQ(Character().BestScoreView(), "1.23K");
    EXPECT_EQ(Character().PlayerName(), "Rider");
    // The username was set to "Rider" by a case above. Giving the user id the same value is what
    // turns the player into a guest, and the name then gains its prefix.
    PlayerDoc().SetUserID(std::string("Rider"));
    server->SyncPlayer();
    EXPECT_EQ(Character().PlayerName(), "游客Rider") << "a guest's name is its user id";
    // The score did reach the mirror, although its case announced nothing.
    EXPECT_EQ(Character().EndlessMaxScore(), 99);

    // Views bind to the properties by name through the source "PlayerInfo".
    const Engine::Value source = Corvane::DataBinding::BindingManager::Instance().GetSource("PlayerInfo");
    // Compares addresses: the source must be the very player object the server's pushes update, or
    // bound views would show another one.
    ASSERT_EQ(source.AsReflectable(), &Character());
    const auto goldView = Engine::Reflection::GetProperty(Character(), "GoldView");
    // Checks both that the property exists and that it holds a string, because the next line
    // dereferences the result.
    ASSERT_TRUE(goldView && goldView->AsString());
    EXPECT_EQ(*goldView->AsString(), Character().GoldView());
}

TEST_F(MirrorsTest, CheckCurrencyEnoughComparesTheMirroredBalance)
{
    PlayerDoc().SetGold(100);
    PlayerDoc().SetDiamond(20);
    PlayerDoc().SetTicket(3);
    PushAll();
    struct Case {
        CurrencyType currency;
        int32_t amount;
        bool enough;
    };
    // Each balance is tried at exactly its amount and at one more, so 100 gold covers a price of
    // 100 but not 101. CNY and a value outside the known currencies are refused even for 0, which
    // shows that they have no balance to compare with.
    for (const Case& c : {Case{CurrencyType::Gold, 100, true}, Case{CurrencyType::Gold, 101, false},
                          Case{CurrencyType::Diamond, 20, true}, Case{CurrencyType::Diamond, 21, false},
                          Case{CurrencyType::Ticket, 3, true}, Case{CurrencyType::Ticket, 4, false},
                          Case{CurrencyType::CNY, 0, false}, Case{static_cast<CurrencyType>(9), 0, false}})
        EXPECT_EQ(Character().CheckCurrencyEnough(c.currency, c.amount), c.enough)
            << Engine::EnumToString(c.currency) << " " << c.amount;
}

TEST_F(MirrorsTest, StorageFlagsAndShopPurchasesGoToTheServer)
{
    // The bit is set in the document before the push, so the client finds it in its own mirror and
    // can refuse without asking the server.
    StateDoc().SetGameStorageFlagState(static_cast<uint32_t>(NewUserTutorialAnalyticsFlag::TFirstEnterMainMenu));
    PushAll();
    EXPECT_FALSE(GameState().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterMainMenu));
    EXPECT_TRUE(requests->calls.empty()) << "a set bit sends nothing";
    EXPECT_TRUE(GameState().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterLevel));
    EXPECT_EQ(requests->calls, Strings{"SetGameStorageFlagState(3)"});
    requests->calls.clear();

    int masks = 0;
    // The hook is static and the lambda refers to a local counter, so it must be cleared before
    // the test ends; a later purchase would otherwise call into a dead variable.
    BagManager::SetStartMainMenuMask([&masks] { ++masks; });
    // Both overloads are tried with something that cannot be bought, an unknown id and a null
    // model. Neither may send a request.
    Bag().BuyShopItem(std::string("NoSuchShopItem"), 0);
    Bag().BuyShopItem(std::shared_ptr<ShopItemModel>(), 0);
    EXPECT_TRUE(requests->calls.empty());
    ASSERT_FALSE(Bag().PackageItemList().empty());
    const auto& package = Bag().PackageItemList().front();
    package->BuyCommand()->Execute();
    EXPECT_EQ(requests->calls, Strings{"BuyShopItem(" + package->ShopItemID() + ", 0)"});
    // Exactly one: the purchase that was sent raised the mask, the two refused ones did not.
    EXPECT_EQ(masks, 1);
    BagManager::SetStartMainMenuMask(nullptr);
}

TEST_F(MirrorsTest, TheDocumentHashFollowsTheSaveForm)
{
    const std::string hash = DocumentHash::Of(PlayerDoc(), InventoryDoc(), StateDoc());
    EXPECT_EQ(hash.size(), 32u);
    // The same documents read back from their save form hash the same.
    const auto player = DocumentJson::Load<Player>(DocumentJson::ToJson(PlayerDoc()));
    const auto inventory = DocumentJson::Load<Inventory>(DocumentJson::ToJson(InventoryDoc()));
    const auto state = DocumentJson::Load<State>(DocumentJson::ToJson(StateDoc()));
    // The loaded documents are separate objects, so equal hashes show that the hash depends on
    // content and not on identity.
    EXPECT_EQ(DocumentHash::Of(*player, *inventory, *state), hash);
    // Gold is the single value changed, in one of the three documents, and that must be enough to
    // alter the hash.
    player->SetGold(player->Gold() + 1);
    EXPECT_NE(DocumentHash::Of(*player, *inventory, *state), hash);
}

// These suites use no fixture: the functions are static and need neither a server nor a push.
TEST(PlayerCharacterTextTest, ConvertNumberToString)
{
    // The expected texts contain a decimal point, which some cultures write as a comma, so the
    // culture is fixed first and set again at the end.
    Engine::Format::SetCurrentCulture("en-US");
    // From 1000 on, a number keeps about three significant digits: 1234 gives 1.23K, 12345678
    // gives 12.3M. The unit is chosen before rounding, so 999999 becomes 1000K and not 1.00M.
    const std::vector<std::pair<int64_t, std::string>> cases{
        {0, "0"},         {999, "999"},      {1000, "1.00K"},     {1234, "1.23K"},
        {123456, "123K"}, {999999, "1000K"}, {12345678, "12.3M"}, {1234567890, "1.23B"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(PlayerCharacter::ConvertNumberToString(number), text) << number;
    Engine::Format::SetCurrentCulture("");
}

TEST(PlayerCharacterTextTest, IconNamesAndColours)
{
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Diamond), "ICON_zuanshi");
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::CNY), "ICON_zuanshi");
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Ticket), "ICON_duihuan");
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType::Gold), "ICON_qian");
    // Stages 1 to 10 have their own icon, both ends included; every other stage shows the tenth.
    for (const auto& [stage, icon] : std::vector<std::pair<int32_t, std::string>>{
             {1, "1"}, {3, "3"}, {10, "10"}, {0, "10"}, {11, "10"}, {-1, "10"}})
        EXPECT_EQ(PlayerCharacter::ConvertWingmanStageIcon(stage), "ICON_shengji_duanwei_" + icon) << stage;
    // Eight hex digits are read in the order red, green, blue, alpha: FF is 255/255, 80 is
    // 128/255, and the final 00 makes the colour fully transparent.
    const Engine::Color c = PlayerCharacter::HexToColor("FF800000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 0.0f);

    Payment price;
    price.Currency = CurrencyType::Diamond;
    price.Price = 1500;
    // The places take the icon name, the size and the amount, in that order. Amounts are shortened
    // differently here than in ConvertNumberToString: 1500 becomes 1.5A, not 1.50K.
    const std::optional<std::string> format("<sprite={0} size={1}>{2}");
    EXPECT_EQ(PlayerCharacter::ConverPaymentString(&price, format, 40, 1.0f), "<sprite=ICON_zuanshi size=40>1.5A");
    EXPECT_EQ(PlayerCharacter::ConverPaymentString(static_cast<const IPaymentConvert*>(nullptr), format, 40, 1.0f), "");
    // The last argument scales the price: 1500 * 0.5 = 750, which is small enough to be written
    // without a unit. Several payments are joined without a separator.
    EXPECT_EQ(PlayerCharacter::ConverPaymentString(std::vector<Payment>{price, price}, format, 1, 0.5f),
              "<sprite=ICON_zuanshi size=1>750<sprite=ICON_zuanshi size=1>750");
    const Reward box(ItemType::Package, "P", 1);
    EXPECT_EQ(PlayerCharacter::ConverRewardString(&box, format, 1, 1.0f), "") << "only currencies";
}

} // namespace
