/*
 * Checks how the player and enemy models derive hit points, speed and display values, and how they
 * announce changes to data binding. The fixture puts the settings and the modifier store on a car
 * and the model on a child object, so a model has to find its owner above itself. Each test adds
 * its model, hands it the store through InitAttribute where attributes matter, and steps the
 * engine where the work is done at start or a frame later. The level data source, the player
 * mirror and the log sink outlive a test unless cleared, so they are released at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "databinding/DataContext.h"
#include "engine/EngineLoop.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeModel.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"
#include "level/player/IAttributeModelOwner.h"
#include "tests/support/TestSupport.h"

namespace attributemodeltest {

// The car a model belongs to, with the settings the model reads.
class TestCar : public Engine::Cloneable<TestCar, Engine::MonoBehaviour>,
                public Corvane::Zandrel::IAttributeModelOwner {
public:
    // The two settings and the car type are plain public fields, so a test can change them between
    // two models on the same car.
    ZANDREL_OBJECT(TestCar)
    int32_t BaseHealthPoint() const override { return baseHealthPoint; }
    float DefaultMoveSpeed() const override { return defaultMoveSpeed; }
    Corvane::Zandrel::CarType CarType() const override { return carType; }
    int32_t baseHealthPoint = 100;
    float defaultMoveSpeed = 0.0f;
    Corvane::Zandrel::CarType carType = Corvane::Zandrel::CarType::PlayerCar;
};

} // namespace attributemodeltest

// Registers the type with its base class. The empty body means that it adds no properties of its
// own.
ZANDREL_REFLECT(attributemodeltest::TestCar, Engine::MonoBehaviour) {}

namespace {

using attributemodeltest::TestCar;
using namespace Corvane::Zandrel;
using Corvane::DataBinding::BindingManager;
using Corvane::DataBinding::BindingUtility;

class AttributeModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        // The sink captures this fixture, so it has to be removed before the fixture goes away.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { log.push_back(e.message); });
        car = Engine::GameObject::Create("Car");
        carSettings = car->AddComponent<TestCar>();
        store = car->AddComponent<AttributeModifierController>();
        // The model sits on a child of the car, as in the car templates.
        modelNode = Engine::GameObject::Create("Model");
        modelNode->transform().SetParent(&car->transform(), false);
    }
    void TearDown() override
    {
        // The source may be a lambda that refers to a local of the finished test, so it is dropped
        // before the reset tears down objects that could still ask for it. The log sink goes last
        // and so still receives what the reset logs.
        AttributeModel_Enemy::SetCurLevelDataSource(nullptr);
        Engine::EngineLoop::Reset();
        Engine::Debug::RemoveSink(sink);
    }

    // Every property change of the model, by name.
    std::vector<std::string>& Watch(AttributeModel& model)
    {
        model.AddPropertyChanged(Corvane::DataBinding::PropertyChangedHandler(
            [this](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
                // A change without a name is recorded as "*", to keep it apart from the named
                // ones.
                changes.push_back(name ? std::string(*name) : "*");
            }));
        return changes;
    }

    int sink = 0;
    std::vector<std::string> log;
    std::vector<std::string> changes;
    Engine::Ref<Engine::GameObject> car;
    Engine::Ref<Engine::GameObject> modelNode;
    Engine::Ref<TestCar> carSettings;
    Engine::Ref<AttributeModifierController> store;
};

// The setter clamps first and compares afterwards: -5 turns 40 into 0 and announces three names,
// while -9 is clamped to the 0 already stored and announces nothing.
TEST_F(AttributeModelTest, HpSetterKeepsZeroOrMoreAndAnnouncesOnlyChanges)
{
    auto model = modelNode->AddComponent<AttributeModel>();
    Watch(*model);
    model->SetHP(40);
    EXPECT_EQ(changes, (std::vector<std::string>{"HP", "HPRatio", "FullHP"}));
    changes.clear();
    model->SetHP(40);
    EXPECT_TRUE(changes.empty()) << "the same value announces nothing";
    model->SetHP(-5);
    EXPECT_EQ(model->HP(), 0);
    EXPECT_TRUE(model->IsDead());
    EXPECT_EQ(changes.size(), 3u);
    changes.clear();
    model->SetHP(-9);
    EXPECT_TRUE(changes.empty()) << "-9 stores 0 again";
    ASSERT_TRUE(model->HurtTrigger());
    EXPECT_EQ(model->MaxHp(), 0.0f);
    // With a maximum of 0 the ratio has to be 0 and not the result of a division by zero.
    EXPECT_EQ(model->HPRatio(), 0.0f) << "no maximum yet";
}

// The health point value is cut toward zero before it is added: 100 with -12.9 gives 88, where
// rounding down would give 87. The sum is kept between 0 and the largest int32_t, so 3e9 ends at
// 2147483647 instead of wrapping.
TEST_F(AttributeModelTest, PlayerHpIsBasePlusTruncatedHealthPoint)
{
    struct Case {
        int32_t base;
        std::optional<float> healthPoint; // none: no store given
        int32_t hp;
    };
    const Case cases[] = {
        {100, 12.9f, 112}, {100, -12.9f, 88}, {100, std::nullopt, 100},
        {100, -500.0f, 0}, {250, 0.0f, 250},  {100, 3e9f, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        carSettings->baseHealthPoint = c.base;
        carSettings->defaultMoveSpeed = 24.0f;
        // The store is shared by all cases and its values add up, so it is emptied before each
        // one.
        store->ClearAttributeValue();
        if (c.healthPoint) store->AddAttributeValue(AttributeType::HealthPoint, *c.healthPoint);
        auto model = modelNode->AddComponent<AttributeModel_Player>();
        // Cleared after the model was added, so the count below covers only what InitAttribute
        // logs.
        log.clear();
        model->InitAttribute(c.healthPoint ? Engine::Ref<IModifierController>(store.Get()) : nullptr);
        EXPECT_EQ(model->HP(), c.hp);
        EXPECT_EQ(model->MaxHp(), static_cast<float>(c.hp));
        // In the overflow case the float maximum is 2147483648, one more than an int32_t can hold,
        // so the way back to an integer has to clamp too.
        EXPECT_EQ(model->MaxHpInt(), c.hp);
        EXPECT_EQ(model->MoveSpeed(), 24.0f);
        EXPECT_EQ(model->defaultSpeed, 24.0f);
        EXPECT_EQ(model->IsDead(), c.hp == 0);
        // A model at 0 of 0 hit points does not count as full.
        EXPECT_EQ(model->FullHP(), c.hp > 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "PlayerHp:" + std::to_string(c.hp)), 1);
        // The next case adds its own model to the same node, so this one has to be gone at once
        // and not at the end of a frame.
        Engine::Object::DestroyImmediate(model);
    }
}

TEST_F(AttributeModelTest, PlayerModelFollowsTheLevelsDifficultyStepsAndRegistersItsSource)
{
    // A story record whose sub-level has steps at 0 s and 30 s.
    auto globalGo = Engine::GameObject::Create("GameGlobalManager");
    GameGlobalManager::GlobalLevelMessage info;
    info.curLevelID = 101;
    info.curStartLevelType = StartLevelType::Normal;
    globalGo->AddComponent<GameGlobalManager>()->SetGlobalLevelInfo(info);
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    GameDataSet::Instance().Init();
    ASSERT_TRUE(GameDataSet::Instance().Initialized());
    auto level = Engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    // The controller stays in its start state, so the steps come only through the calls below.

    carSettings->defaultMoveSpeed = 30.0f;
    auto model = modelNode->AddComponent<AttributeModel_Player>();
    model->InitAttribute(store.Get());
    Engine::Step(0.02f); // start: subscribes and registers
    EXPECT_EQ(BindingManager::Instance().GetSource(AttributeModel_Player::BindingName),
              BindingUtility::ObjectValue(*model));

    // Time 1 passes the step at 0 s and time 31 the one at 30 s. Each step puts the speed back to
    // the car's default of 30, whatever a state had set.
    for (const float gameTime : {1.0f, 31.0f}) {
        model->SetMoveSpeed(55.0f); // a state changed it
        level->CaculateDifficultyLevel(gameTime);
        EXPECT_EQ(model->MoveSpeed(), 30.0f) << gameTime;
    }
    model->SetMoveSpeed(55.0f);
    level->CaculateDifficultyLevel(31.0f); // no step left: nothing changes
    EXPECT_EQ(model->MoveSpeed(), 55.0f);

    Engine::Object::Destroy(modelNode);
    // Destroy takes effect during the step, and only then does the model take its source out of
    // the binding manager.
    Engine::Step(0.02f);
    EXPECT_TRUE(BindingManager::Instance().GetSource(AttributeModel_Player::BindingName).IsNull());
}

TEST_F(AttributeModelTest, PlayerHudTextsComeFromThePlayerMirror)
{
    PlayerCharacter::Instance().CreateInstance();
    PlayerCharacter::Instance().PlayerMsg()->SetLevel(7);
    PlayerCharacter::Instance().PlayerMsg()->SetUsername(std::string("Ace"));
    PlayerCharacter::Instance().PlayerMsg()->SetUserIcon(std::string("Head_03"));
    auto model = modelNode->AddComponent<AttributeModel_Player>();
    const Engine::Type& type = model->GetType();
    EXPECT_EQ(type.FindProperty("PlayerLevel")->GetValue(*model).ToString(), "Lv:7");
    EXPECT_EQ(model->PlayerName(), "Ace");
    EXPECT_EQ(model->PlayerIcon(), std::optional<std::string>("Head_03"));
    // The mirror is a singleton, so its data would otherwise carry over into later tests.
    PlayerCharacter::Instance().ClearInstance();
}

// An enemy starts with the base alone and a maximum of 0. One frame later the cut store value is
// added to the hit points of that moment, and the sum becomes the maximum. A hit of 30 in the
// first frame therefore lowers both: 150 - 30 + 80 = 200, and the car still counts as full.
TEST_F(AttributeModelTest, EnemyMaxHpFollowsOneFrameLaterOnTheHpOfThatMoment)
{
    struct Case {
        const char* name;
        bool withStore;
        float healthPoint;
        int32_t hitInFirstFrame;
        int32_t maxHp;
    };
    const Case cases[] = {
        {"store", true, 80.7f, 0, 230},
        {"hit in the first frame", true, 80.0f, 30, 200},
        {"no store", false, 80.0f, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        carSettings->baseHealthPoint = 150;
        carSettings->carType = CarType::KingCar;
        store->ClearAttributeValue();
        auto model = modelNode->AddComponent<AttributeModel_Enemy>();
        // Without a store the later value has no effect, although the component on the car is
        // filled all the same: the model uses only what it was given here.
        model->InitAttribute(c.withStore ? Engine::Ref<IModifierController>(store.Get()) : nullptr);
        EXPECT_EQ(model->EnemyCarType(), CarType::KingCar);
        EXPECT_EQ(model->HP(), 150);
        // The spawner fills the store after the car was enabled.
        store->AddAttributeValue(AttributeType::HealthPoint, c.healthPoint);
        model->SetHP(model->HP() - c.hitInFirstFrame);
        EXPECT_EQ(model->MaxHp(), 0.0f);
        Engine::Step(0.02f);
        EXPECT_EQ(model->MaxHp(), static_cast<float>(c.maxHp));
        EXPECT_EQ(model->HP(), c.maxHp);
        EXPECT_TRUE(model->FullHP());
        Engine::Object::DestroyImmediate(model);
    }
}

TEST_F(AttributeModelTest, EnemyDisplayDataAndDataContext)
{
    LevelData level;
    level.MapBadgeIconName = "Badge_02";
    auto context = modelNode->AddComponent<Corvane::DataBinding::DataContext>();
    auto model = modelNode->AddComponent<AttributeModel_Enemy>();
    model->dataContext = context;
    EXPECT_EQ(model->BadgeIconName(), "") << "no HUD level yet";
    // The level is fetched through the callback when the property is read, so the existing model
    // shows the badge without being told.
    AttributeModel_Enemy::SetCurLevelDataSource([&] { return &level; });
    EXPECT_EQ(model->BadgeIconName(), "Badge_02");

    Engine::Step(0.02f); // start
    EXPECT_EQ(context->Source(), BindingUtility::ObjectValue(*model));

    // Watching begins after the start step, so the list holds only the changes made here. The
    // second, equal name adds no entry.
    Watch(*model);
    model->SetEnemyName("Rival");
    model->SetEnemyName("Rival");
    model->SetShowLeaderboardInfo(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"EnemyName", "ShowLeaderboardInfo"}));
    // Going inactive clears the leaderboard flag but keeps the name, so whoever reuses the car has
    // to set a new one.
    modelNode->SetActive(false); // back to the pool
    EXPECT_FALSE(model->ShowLeaderboardInfo());
    EXPECT_EQ(model->EnemyName(), "Rival");

    Engine::Object::DestroyImmediate(model);
    EXPECT_TRUE(context->Source().IsNull());
}

// Bindings look properties up by these strings, so renaming or dropping a registration would still
// compile and fail only at run time.
TEST_F(AttributeModelTest, BoundNamesReachTheModelThroughReflection)
{
    auto model = modelNode->AddComponent<AttributeModel_Enemy>();
    const Engine::Type& type = model->GetType();
    for (const char* name :
         {"HP", "MaxHp", "MaxHpInt", "MoveSpeed", "HurtTrigger", "IsDead", "HPRatio", "FullHP", "ShowLeaderboardInfo",
          "HeadIconName", "EnemyName", "EnemyCarType", "CollectMissionIconName", "BadgeIconName"})
        EXPECT_NE(type.FindProperty(name), nullptr) << name;
    // HP must also be writable this way, and the value has to arrive through the model's own
    // property.
    type.FindProperty("HP")->SetValue(*model, Engine::Value(35));
    EXPECT_EQ(model->HP(), 35);
}

} // namespace
