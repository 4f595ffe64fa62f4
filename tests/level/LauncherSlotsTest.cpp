// The launcher slots of a car: defaults mounted at start, timed wingman pickups on the outer slots,
// their time running out, and the player car's death removing the timed weapons only.
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/weapons/BulletLauncherManager.h"
#include "tests/level/WeaponFixture.h"

using Corvane::Zandrel::AppearanceLocation;

namespace {

class LauncherSlotsTest : public WeaponFixture {
protected:
    void SetUp() override
    {
        WeaponFixture::SetUp();
        auto equipment = std::make_shared<CarEquipmentConfig>();
        for (const char* id : {"A", "B", "C", "W_L", "W_R", "X", "Gun"}) {
            auto t = Engine::GameObject::CreatePrefab(id);
            t->AddComponent<BulletLauncher>()->duration = 15.0f;
            equipment->carAppearanceDatas.push_back({id, t, nullptr});
        }
        for (const auto location : {AppearanceLocation::Center, AppearanceLocation::ExternalLeft,
                                    AppearanceLocation::ExternalRight, AppearanceLocation::Top})
            level->playerEquipmentConfigDatas.push_back({location, equipment});
    }

    // A body under the owner with slots at Center, ExternalLeft and ExternalRight.
    Engine::Ref<BulletLauncherManager> Body()
    {
        return Make<BulletLauncherManager>("Body", [&](BulletLauncherManager& m) {
            m.transform().SetParent(&owner->transform(), false);
            for (const auto location :
                 {AppearanceLocation::Center, AppearanceLocation::ExternalLeft, AppearanceLocation::ExternalRight}) {
                auto pivot = Engine::GameObject::Create("Pivot");
                pivot->transform().SetParent(&m.transform(), false);
                BulletLauncherManager::LancherConfig slot;
                slot.position = location;
                slot.pivort = Engine::Ref<Engine::Transform>(&pivot->transform());
                m.lancherConfigs.push_back(slot);
            }
        });
    }
    static std::string Name(BulletLauncherManager& m, AppearanceLocation at)
    {
        auto* slot = m.Slot(at);
        return slot && slot->ownerLauncher ? slot->launcherName : std::string("-");
    }
};

TEST_F(LauncherSlotsTest, WingmanPickupsFillTheOuterSlots)
{
    auto body = Body();
    Step(1);
    struct Row {
        const char* pickup;
        const char* left;
        const char* right;
        float leftTime;
    };
    const Row rows[] = {
        {"A", "A", "-", 15.0f}, // an empty left first
        {"B", "A", "B", 15.0f}, // then an empty right
        {"A", "A", "B", 30.0f}, // the same weapon extends
        {"C", "C", "B", 15.0f}, // a fourth replaces the left
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pickup);
        body->AddExtaLauncher(row.pickup, nullptr);
        EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), row.left);
        EXPECT_EQ(Name(*body, AppearanceLocation::ExternalRight), row.right);
        EXPECT_NEAR(body->Slot(AppearanceLocation::ExternalLeft)->remainTimer, row.leftTime, 1e-4f);
        EXPECT_FALSE(body->Slot(AppearanceLocation::ExternalLeft)->isDefaultLauncher);
    }
    // The replaced weapon went back to the pool; the mounted one hangs on its pivot, mounted.
    auto* left = body->Slot(AppearanceLocation::ExternalLeft);
    auto* mounted = dynamic_cast<BulletLauncher*>(left->ownerLauncher.Get());
    ASSERT_NE(mounted, nullptr);
    EXPECT_EQ(mounted->transform().parent(), left->pivort.Get());
    EXPECT_EQ(mounted->PivortTransform().Get(), left->pivort.Get());
    EXPECT_EQ(mounted->Owner().Get(), static_cast<IBulletLauncherOwner*>(owner.Get()));

    // A slot the car does not have: nothing.
    body->AddLauncher(AppearanceLocation::Top, "A", nullptr);
    EXPECT_EQ(body->Slot(AppearanceLocation::Top), nullptr);

    // Running out with no default: the slot empties and stays empty.
    Step(32 * 16);
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "-");
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalRight), "-");
    Step(32);
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "-");
}

TEST_F(LauncherSlotsTest, AnEquippedWingmanComesBackAfterATimedOne)
{
    owner->defaults = {{AppearanceLocation::Center, "Gun"},
                       {AppearanceLocation::ExternalLeft, "W_L"},
                       {AppearanceLocation::ExternalRight, "W_R"}};
    auto body = Body();
    Step(1);
    EXPECT_EQ(Name(*body, AppearanceLocation::Center), "Gun");
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "W_L");
    EXPECT_TRUE(body->Slot(AppearanceLocation::ExternalLeft)->isDefaultLauncher);

    body->AddExtaLauncher("X", nullptr);
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "X");
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalRight), "W_R");
    Step(32 * 15 + 2);
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "W_L");
    EXPECT_TRUE(body->Slot(AppearanceLocation::ExternalLeft)->isDefaultLauncher);
    Step(32 * 20);
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "W_L") << "a default never times out";
}

TEST_F(LauncherSlotsTest, ThePlayersDeathRemovesTimedWeaponsOnly)
{
    owner->defaults = {{AppearanceLocation::Center, "Gun"}, {AppearanceLocation::ExternalLeft, "W_L"}};
    auto body = Body();
    Step(1);
    body->AddExtaLauncher("X", nullptr); // the empty right
    body->AddExtaLauncher("A", nullptr); // replaces the left default
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalRight), "X");
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "A");
    car->OnPlayerDead.Raise();
    EXPECT_EQ(Name(*body, AppearanceLocation::Center), "Gun");
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalLeft), "-");
    EXPECT_EQ(Name(*body, AppearanceLocation::ExternalRight), "-");
}

} // namespace
