// Pickups collected by the shipped car in "GameScene" of sub-level 104 (variant at 1500 points and
// 10 s): what each kind grants through the HUD view model and the in-level KPIs.
#include "level/items/Collectables.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/items/BaseEffect.h"
#include "level/items/DropManager.h"
#include "level/items/GameElementSplineMove.h"
#include "level/items/ItemEffectManager.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "level/road/GameElementController.h"
#include "level/weapons/BulletLauncherManager.h"
#include "tests/level/PlayerCarFixture.h"
#include "tests/level/StoryLevelFixture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Corvane::Zandrel::ItemType;
using Corvane::Zandrel::KPIType;

// Calls a pickup's trigger entry the way the physics step does.
struct TriggerAccess : CollectableItem {
    // The pointer is formed by naming the handler through the derived struct, which is the form
    // C++ demands when a base member is protected. Its type still belongs to the base that
    // declares the handler, so it can be applied to any CollectableItem, not just to a
    // TriggerAccess.
    static auto Enter() { return &TriggerAccess::OnTriggerEnter; }
};

// Runs pickups against a live level. A test that needs the car calls Load first, because Spawn
// places pickups relative to `car` and Enter takes the collider from it. Tests that look only at
// prefabs can skip Load.
class CollectablesTest : public StoryLevelFixture {
protected:
    // Simulated seconds per frame, so Frames(50, Dt) lets one second of game time pass.
    static constexpr float Dt = 0.02f;

    void SetUp() override
    {
        StoryLevelFixture::SetUp();
        // The manager is handed the address of a fixture member, so the recorder has to be
        // unregistered before the fixture is destroyed; TearDown does this before the base class
        // takes the level down.
        InGameKPIManager::Instance().RegisterContainer(&kpi);
    }
    void TearDown() override
    {
        InGameKPIManager::Instance().UnRegisterContainer(&kpi);
        StoryLevelFixture::TearDown();
    }

    // Brings up the level in the order the scene depends on: level info and character first, then
    // the scene, then the run. The asserts need a function returning void, and a failed one leaves
    // Load only.
    void Load()
    {
        auto go = Engine::GameObject::Create("GameGlobalManager");
        // Keeps the object alive through the LoadScene call below, so the level info set on it is
        // still there when the scene starts.
        Engine::Object::DontDestroyOnLoad(go);
        Corvane::Zandrel::GameGlobalManager::GlobalLevelMessage info;
        info.curLevelID = 104;
        info.curStartLevelType = Corvane::Zandrel::StartLevelType::Normal;
        go->AddComponent<Corvane::Zandrel::GameGlobalManager>()->SetGlobalLevelInfo(info);
        Corvane::Zandrel::PlayerCharacter::Instance().CreateInstance();
        // The character is chosen before the scene loads, so the choice is already in place when
        // the scene's objects come up.
        Corvane::Zandrel::PlayerCharacter::Instance().PlayerMsg()->SetSelectedCharacter(std::string("C2"));
        Engine::SceneManager::LoadScene("GameScene");
        Frames(2, Dt);
        StartRun();
        car = PlayerController::Instance();
        hud = GameMenuViewModel::Instance();
        ASSERT_TRUE(car && hud);
        // Waits for the car to reach the state in which it can be injured, for at most 500 frames
        // (10 s of game time). The bound turns a car that never gets there into a failed assert
        // instead of an endless loop.
        for (int guard = 0; guard < 500 && !car->InCanBeInjuredState(); ++guard) Frames(1, Dt);
        ASSERT_TRUE(car->InCanBeInjuredState());
    }
    // A pickup from the road element pool, well off the car's path.
    template <class T = CollectableItem> Engine::Ref<T> Spawn(const std::string& path)
    {
        // A prefab that cannot be loaded records a failure and gives an empty Ref. This helper
        // returns a value, so it cannot use ASSERT and returns early by hand instead.
        auto templateObject = Engine::Resources::LoadPrefab(path);
        EXPECT_TRUE(templateObject) << path;
        if (!templateObject) return {};
        auto object = GameElementController::Instance()->CreatFromPool(templateObject);
        // 60 units ahead and 3.15 to the side keeps the car from reaching the pickup by itself, so
        // a grant seen in a test comes from the explicit Enter call.
        object->transform().SetPosition(car->transform().position() + Engine::Vector3(-3.15f, 0, 60));
        return object->GetComponent<T>();
    }
    void Enter(CollectableItem& item)
    {
        // The car's CharacterController plays the part of the collider that touched the trigger,
        // so the pickup sees the same kind of contact as on the road.
        auto collider = car->gameObject().GetComponent<Engine::CharacterController>();
        ASSERT_TRUE(collider);
        (item.*TriggerAccess::Enter())(*collider);
    }

    KPIRecorder kpi;
    Engine::Ref<PlayerController> car;
    Engine::Ref<GameMenuViewModel> hud;
};

// All rows share one loaded level and run in the order listed, so state carries over from one to
// the next. That is why most checks compare with a value read just before the pickup and not with
// a fixed total. A failed ASSERT inside a row returns from that lambda only, and the following
// rows still run.
TEST_F(CollectablesTest, EachKindGrantsOnTheShippedCar)
{
    Load();
    auto store = car->attributeController;
    using Row = std::pair<const char*, std::function<void()>>;
    const std::vector<Row> rows = {
        {"a coin entered twice in one frame is granted once",
         [&] {
             auto coin = Spawn("Items/Coin_Diamond");
             const int32_t before = hud->CollectDiamond();
             const float dropScore = hud->DropCollectionScore();
             Enter(*coin);
             // No frame passes between the two calls, so the coin itself has to remember that it
             // was already taken; the count must rise by 1, not 2.
             Enter(*coin);
             EXPECT_EQ(hud->CollectDiamond(), before + 1);
             EXPECT_EQ(hud->DropCollectionScore(), dropScore) << "coins add no drop score";
             EXPECT_TRUE(coin->splineMove) << "it flies to its counter";
             Frames(50, Dt);
             EXPECT_FALSE(coin->splineMove) << "landed and back in the pool";
         }},
        {"the sixth coin while five fly is granted at once",
         [&] {
             auto mover = GameElementSplineMove::Find();
             ASSERT_TRUE(mover);
             auto single = Spawn("Items/Coin_Ruble");
             const int32_t start = hud->CollectRuble();
             Enter(*single);
             // Measures what a single ruble coin is worth, so the row holds for any positive value
             // per coin.
             const int32_t one = hud->CollectRuble() - start;
             EXPECT_GT(one, 0);
             // Lets the measuring coin land first, otherwise it would still occupy one of the five
             // flight places counted below.
             Frames(50, Dt);
             // Coins of the road the car drives through may be flying too.
             const int32_t flying = mover->currentSplineMoveItemCount;
             ASSERT_LT(flying, 5);
             std::vector<Engine::Ref<CollectableItem>> coins;
             // All six are taken out before the first is entered. A coin that goes straight back
             // to the pool could otherwise be handed out again as a later one, and two entries
             // would be the same object.
             for (int i = 0; i < 6; ++i) coins.push_back(Spawn("Items/Coin_Ruble"));
             const int32_t before = hud->CollectRuble();
             for (const auto& coin : coins) Enter(*coin);
             EXPECT_EQ(hud->CollectRuble() - before, 6 * one) << "all six granted";
             EXPECT_EQ(mover->currentSplineMoveItemCount, 5);
             // Only the free flight places are filled. With none flying beforehand, coins 0 to 4
             // stay active and coin 5 is pooled; with two flying, coins 0 to 2 fly and 3 to 5 are
             // pooled.
             for (int i = 0; i < 6; ++i)
                 EXPECT_EQ(coins[i]->gameObject().activeSelf(), i < 5 - flying) << "no sixth flight: back to the pool";
             Frames(50, Dt);
             // Landed and pooled (the road may have taken them out again since).
             for (const auto& coin : coins) EXPECT_FALSE(coin->splineMove);
         }},
        {"a Random effect pickup never starts the ruble or experience doubler",
         [&] {
             // A fixed seed makes the 400 draws the same on each run, so the set of drawn effects
             // cannot vary by chance.
             Engine::Random::InitState(11);
             std::set<EffectType> drawn;
             for (int i = 0; i < 400; ++i) drawn.insert(CollectableEffectItem::ChooseEffect(EffectType::Random));
             // The set drops repeats, so this counts distinct effects: exactly seven kinds can
             // come out of Random here.
             EXPECT_EQ(drawn.size(), 7u);
             EXPECT_FALSE(drawn.count(EffectType::DoubleRubleEffect) ||
                          drawn.count(EffectType::DoubleExperienceEffect));
             EXPECT_TRUE(drawn.count(EffectType::ReviveInvincibleEffect));
             // A concrete type is passed through unchanged; the draw applies to Random.
             EXPECT_EQ(CollectableEffectItem::ChooseEffect(EffectType::ShieldEffect), EffectType::ShieldEffect);
             const float dropScore = hud->DropCollectionScore();
             Enter(*Spawn("Items/DropItem_Magnet"));
             EXPECT_TRUE(car->playerEffectManager->CheckEffectActived("MagnetEffect"));
             EXPECT_GT(hud->DropCollectionScore(), dropScore) << "other pickups add the drop score";
         }},
        {"+45 HP for 10, 0.5 and 20, capped",
         [&] {
             // The expected gain fits (20 + 10) * (1 + 0.5) = 45: the flat bonus joins the base
             // amount of 20 before the ratio is applied. Adding the 10 after the ratio would give
             // 40.
             store->SetAttributeValue("Prop_HpAddValue", 10.0f);
             store->SetAttributeValue("HpAddValueRatio", 0.5f);
             const int32_t max = car->attributeDataModel->MaxHpInt();
             car->SetHP(max - 100);
             Enter(*Spawn("Items/DropItem_HP"));
             EXPECT_EQ(car->HP(), max - 55);
             // Starting 10 below the maximum, a gain of 45 would end 35 above it, so this case
             // shows the cap.
             car->SetHP(max - 10);
             Enter(*Spawn("Items/DropItem_HP"));
             EXPECT_EQ(car->HP(), max);
         }},
        {"valuable weights 1 and 3",
         [&] {
             auto item = Engine::GameObject::Create("Valuable")->AddComponent<ValuableDropItem>();
             // Known weights are set by hand so the expected ratio does not depend on the shipped
             // item's table.
             item->valuableItemDropDatas = {{1.0f, Corvane::Zandrel::ValuableItemType::V1, 1, ""},
                                            {3.0f, Corvane::Zandrel::ValuableItemType::V2, 2, ""}};
             Engine::Random::InitState(5);
             int first = 0, second = 0;
             for (int i = 0; i < 4000; ++i) {
                 // The draw spans the summed weight, 1 + 3 = 4. Pick returns a pointer into
                 // valuableItemDropDatas, which is why the entry can be told by its address; the
                 // list must not be changed while such a pointer is in use.
                 const auto* pick = item->Pick(Engine::Random::Range(0.0f, 4.0f));
                 ASSERT_TRUE(pick);
                 (pick == &item->valuableItemDropDatas[0] ? first : second)++;
             }
             EXPECT_FLOAT_EQ(item->totalWeight, 4.0f);
             // About 1000 first and 3000 second picks are expected. The ratio scatters by roughly
             // 0.11 at 4000 draws, so 0.35 leaves about three standard deviations.
             EXPECT_NEAR(static_cast<float>(second) / first, 3.0f, 0.35f);
             EXPECT_EQ(item->valuableItemDropDatas[0].itemID, "Valuable_Watch");
             EXPECT_EQ(item->valuableItemDropDatas[1].itemID, "Valuable_Ring");
             const int32_t before = hud->CollectValuable();
             Enter(*Spawn("Items/DropItem_Valuable"));
             EXPECT_EQ(hud->CollectValuable(), before + 1);
         }},
        {"fragments and campaign pickups",
         [&] {
             Enter(*Spawn("Items/DropItem_DispatchToken_Two"));
             // The HUD files the item under its own id, without the "DropItem_" prefix of the
             // prefab.
             const auto* token = hud->GetCollCollectItem("DispatchToken_Two");
             ASSERT_TRUE(token);
             EXPECT_EQ(token->ItemType, ItemType::Fragment);
             Enter(*Spawn("Items/DropItem_ScrapMetal"));
             EXPECT_TRUE(hud->GetCollCollectItem("ScrapMetal"));
             const int campaign = kpi.Count(KPIType::DropCollectCount);
             Enter(*Spawn("Items/DropItem_Campaign"));
             EXPECT_EQ(kpi.Count(KPIType::DropCollectCount), campaign + 1);
         }},
        {"a wingman pickup mounts a timed wingman on an outer slot",
         [&] {
             auto wingman = Spawn<WingmanItem>("Items/DropItem_Wingman");
             ASSERT_TRUE(wingman);
             // Compares with the level's own answer and not with true or false, so the check holds
             // whether or not the level allows a wingman at this moment.
             EXPECT_EQ(wingman->CheckDrop(), LevelController::Instance()->CheckWingmanDropAvailable());
             // Fixes which wingman is mounted; it has to be set before Enter, since the choice is
             // made when the pickup is taken.
             wingman->useTestWingman = true;
             wingman->testWingmanName = "W2_Left";
             auto body = car->CustomModelConfig()->bulletLauncherController;
             ASSERT_TRUE(body);
             Enter(*wingman);
             const auto* left = body->Slot(Corvane::Zandrel::AppearanceLocation::ExternalLeft);
             const auto* right = body->Slot(Corvane::Zandrel::AppearanceLocation::ExternalRight);
             ASSERT_TRUE(left && right);
             // Either outer slot may receive the wingman. If neither did, this falls to the right
             // slot and the name check below reports what is there.
             const auto* mounted = left->launcherName == "W2_Left" ? left : right;
             EXPECT_EQ(mounted->launcherName, "W2_Left");
             EXPECT_FALSE(mounted->isDefaultLauncher);
             EXPECT_FALSE(wingman->gameObject().activeSelf());
         }},
        {"an energy pickup flies its particle to the HUD's energy target",
         [&] {
             auto gui = GameGUIInstance::Instance();
             auto mover = GameElementSplineMove::Find();
             ASSERT_TRUE(gui && mover);
             // The flight needs a destination, so the target is put in place before the pickup is
             // entered.
             gui->energyTarget =
                 Engine::Ref<Engine::Transform>(&Engine::GameObject::Create("EnergyTarget")->transform());
             auto energy = Spawn<Energy>("Items/DropItem_Energy");
             const size_t before = mover->FlightCount();
             Enter(*energy);
             // FlightCount includes the energy particle, while currentSplineMoveItemCount, checked
             // below, must not grow from it; otherwise energy would use up the places limited to
             // five coins.
             EXPECT_EQ(mover->FlightCount(), before + 1);
             EXPECT_FALSE(energy->gameObject().activeSelf()) << "the pickup itself goes back at once";
             const int32_t coins = mover->currentSplineMoveItemCount;
             Frames(50, Dt);
             EXPECT_LE(mover->currentSplineMoveItemCount, coins) << "no coin flight counted";
             EXPECT_TRUE(Engine::GameObject::Find("MoveOver(Clone)")) << "the end object shows at the target";
         }},
        {"the variant pickup waits for the level's score and time and for the road to be clear",
         [&] {
             auto variant = Spawn<VariantItem>("Items/DropItem_Sprint");
             ASSERT_TRUE(variant);
             auto drops = DropManager::Find();
             ASSERT_TRUE(drops);
             ASSERT_TRUE(hud->LevelData());
             // The two thresholds are confirmed first, because the cases below sit exactly on them
             // or one short.
             EXPECT_EQ(hud->LevelData()->VarianScore, 1500);
             EXPECT_EQ(hud->LevelData()->VarianTime, 10);
             // Not while the car sprints, however far the run is.
             car->SetCurrentSprintType(car->CurrentSprintType() | PlayerController::SprintSpeedUpType::PowerUpSprint);
             // Gives the car time to act on the changed sprint type before its state is read.
             Frames(2, Dt);
             ASSERT_TRUE(car->InInvincibleSprintState())
                 << car->TargetState() << " " << static_cast<int>(car->CurrentSprintType()) << " hp " << car->HP();
             // Score and time are both raised to their thresholds, which leaves the sprint as the
             // reason for the refusal.
             hud->SetTotalDamageScore(1500.0f);
             hud->SetTotalGameTime(10.0f);
             EXPECT_FALSE(variant->CheckDrop()) << "in the sprint";
             car->SetCurrentSprintType(PlayerController::SprintSpeedUpType::None);
             Frames(2, Dt);
             ASSERT_FALSE(car->InInvincibleSprintState());
             // From here one condition is missed at a time: 1499 with 20 s, then 1500 with 9 s. At
             // exactly 1500 and 10 s the drop is allowed, so both limits are inclusive.
             hud->SetTotalDamageScore(1499.0f);
             hud->SetTotalGameTime(20.0f);
             EXPECT_FALSE(variant->CheckDrop()) << "below VarianScore";
             hud->SetTotalDamageScore(1500.0f);
             hud->SetTotalGameTime(9.0f);
             EXPECT_FALSE(variant->CheckDrop()) << "below VarianTime";
             hud->SetTotalGameTime(10.0f);
             EXPECT_TRUE(variant->CheckDrop());
             // Listing the pickup as lying on the road blocks a second one, although score and
             // time still qualify.
             drops->AddDropItemInCollectableList(Engine::Ref<Engine::GameObject>(&variant->gameObject()));
             EXPECT_FALSE(variant->CheckDrop()) << "one lies on the road";
             // Collecting marks the variant as pending on the car and also clears the road list,
             // which is what would let another drop be considered.
             Enter(*variant);
             EXPECT_TRUE(car->pendingVariantFlag);
             EXPECT_TRUE(drops->CollectableList().empty()) << "collected: off the road";
             EXPECT_EQ(drops->FindConfig("DropItem_Sprint")->dropCount, 1);
         }},
    };
    for (const auto& [name, body] : rows) {
        // Puts the row's name into each failure message, since the rows are not separate tests.
        SCOPED_TRACE(name);
        body();
    }
}

} // namespace

namespace {

// Checks the assets without loading a level: each pickup must carry the tag, component and trigger
// collider that collection relies on, and each effect it starts must have a template.
TEST_F(CollectablesTest, TheShippedPickupsAndEffectTemplates)
{
    for (const char* name : {"Coin_Diamond",
                             "Coin_Ruble",
                             "Coin_Exp",
                             "DropItem_Magnet",
                             "DropItem_Shield",
                             "DropItem_DoubleDamage",
                             "DropItem_InvincibleSpeedUp",
                             "DropItem_DoubleScore",
                             "DropItem_DoubleCoin",
                             "DropItem_Random",
                             "DropItem_HP",
                             "DropItem_DispatchToken_One",
                             "DropItem_DispatchToken_Two",
                             "DropItem_DispatchToken_Three",
                             "DropItem_ScrapMetal",
                             "DropItem_Valuable",
                             "DropItem_Sprint",
                             "DropItem_Wingman",
                             "DropItem_Campaign",
                             "DropItem_Energy"}) {
        SCOPED_TRACE(name);
        auto pickup = Engine::Resources::LoadPrefab(std::string("Items/") + name);
        // This loop is in the test body itself, so a missing prefab ends the whole test and the
        // names after it are not checked.
        ASSERT_TRUE(pickup);
        EXPECT_TRUE(pickup->CompareTag("Collectable"));
        EXPECT_TRUE(pickup->GetComponent<CollectableItem>());
        auto trigger = pickup->GetComponent<Engine::Collider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger());
        // Coins, fragments and the like may lack this component. Random is left out because it is
        // replaced by a concrete effect and has no template of its own to look for.
        if (auto effect = pickup->GetComponent<CollectableEffectItem>())
            if (effect->itemType != EffectType::Random) {
                // The path is built from the enumerator's name: ShieldEffect looks for
                // "Player/Effects/ShieldEffect". Renaming an enumerator therefore means renaming
                // its prefab too.
                auto templateObject =
                    Engine::Resources::LoadPrefab("Player/Effects/" + std::string(Engine::EnumName(effect->itemType)));
                EXPECT_TRUE(templateObject) << "the effect it starts is shipped";
            }
    }
    auto car = Engine::Resources::LoadPrefab("Player/PlayerCar");
    ASSERT_TRUE(car);
    auto manager = car->GetComponentInChildren<ItemEffectManager>(true);
    ASSERT_TRUE(manager);
    std::set<std::string> names;
    for (const auto& templateObject : manager->templates) {
        ASSERT_TRUE(templateObject);
        auto effect = templateObject->GetComponent<BaseEffect>();
        ASSERT_TRUE(effect) << templateObject->name();
        // Effects are asked for by string, as in CheckEffectActived("MagnetEffect"), so the
        // component's name and the template's name have to agree.
        EXPECT_EQ(effect->effectName, templateObject->name());
        names.insert(templateObject->name());
    }
    // Comparing whole sets catches a missing template as well as an extra one, whatever their
    // order. The ruble and experience doublers belong here even though a Random pickup does not
    // draw them.
    EXPECT_EQ(names,
              (std::set<std::string>{"MagnetEffect", "InvincibleSpeedUp", "DoubleScoreEffect", "DoubleDamageEffect",
                                     "DoubleCoinEffect", "ShieldEffect", "DoubleRubleEffect", "DoubleExperienceEffect",
                                     "ReviveInvincibleEffect", "EditorRunInvincibleSprint"}));
}

} // namespace
