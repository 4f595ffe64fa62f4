// The player car's timed effects on the shipped HUD of "GameScene": one entry per shown effect
// (icon, whole seconds left, the share of the time used) and the display slot with the latest one,
// read back through the UI tree.
#include "core/state/HierarchicalStateMachine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/items/BaseEffect.h"
#include "level/items/ItemEffectManager.h"
#include "level/player/PlayerController.h"
#include "tests/level/StoryLevelFixture.h"

#include <string>
#include <vector>

namespace {

constexpr float Dt = 0.02f;

struct EffectWidget {
    std::string icon;
    std::string count;
    float fill = -1.0f;
    bool shown = false;
};

EffectWidget Read(Engine::Transform& view)
{
    EffectWidget out;
    out.shown = view.gameObject().activeInHierarchy();
    if (auto icon = view.Find("Icon")) {
        out.shown = out.shown && icon->gameObject().activeInHierarchy();
        if (auto image = icon->gameObject().GetComponent<Engine::Image>(); image && image->sprite())
            out.icon = image->sprite()->name();
    }
    if (auto count = view.Find("Count"))
        if (auto text = count->gameObject().GetComponent<Engine::Text>()) out.count = text->text();
    if (auto fill = view.Find("Fill"))
        if (auto image = fill->gameObject().GetComponent<Engine::Image>()) out.fill = image->fillAmount();
    return out;
}

// An object of the HUD canvas by name, active or not.
Engine::Transform* FindOnHud(Engine::Transform& from, const std::string& name)
{
    if (from.gameObject().name() == name) return &from;
    for (int32_t i = 0; i < from.childCount(); ++i)
        if (auto found = FindOnHud(from.GetChild(i), name)) return found;
    return nullptr;
}
Engine::Transform* FindOnHud(const std::string& name)
{
    auto canvas = Engine::GameObject::Find("GameGUICanvas");
    return canvas ? FindOnHud(canvas->transform(), name) : nullptr;
}

// The active entries of the HUD's effect list, in order.
std::vector<EffectWidget> ListEntries()
{
    std::vector<EffectWidget> out;
    auto list = FindOnHud("EffectList");
    if (!list) return out;
    for (int32_t i = 0; i < list->childCount(); ++i)
        if (list->GetChild(i).gameObject().activeSelf()) out.push_back(Read(list->GetChild(i)));
    return out;
}

EffectWidget DisplaySlot()
{
    auto slot = FindOnHud("DisplayEffect");
    return slot ? Read(*slot) : EffectWidget{};
}

class HudEffectsTest : public StoryLevelFixture {};

TEST_F(HudEffectsTest, RunningEffectsShowInTheListAndTheSlotUntilTheyEnd)
{
    LoadGameScene();
    Frames(2, Dt);
    StartRun();
    auto car = PlayerController::Instance();
    if (!car || !car->playerEffectManager)
        for (const auto& e : logs) ADD_FAILURE() << e.message;
    ASSERT_TRUE(car && car->playerEffectManager);
    for (int guard = 0; guard < 500 && !car->InCanBeInjuredState(); ++guard) Frames(1, Dt);
    ASSERT_TRUE(car->InCanBeInjuredState());
    // The car stays put from here, so that nothing on the road ends the run or the effects.
    car->prepareDuration = 1e9f;
    car->HSM()->ForceChangeState(PlayerController::PlayerState::NoneState);
    ASSERT_TRUE(FindOnHud("EffectBar")) << "the HUD carries the effect list";
    EXPECT_TRUE(ListEntries().empty());
    EXPECT_FALSE(DisplaySlot().shown) << "an empty slot shows nothing";

    auto& effects = *car->playerEffectManager;
    // Bought starts load only the template durations: 10 s for the magnet, 15 s for the doubler.
    auto magnet = effects.AddEffect("MagnetEffect", EffectDisplayType::Bought, false);
    auto doubler = effects.AddEffect("DoubleScoreEffect", EffectDisplayType::Bought, false);
    ASSERT_TRUE(magnet && doubler);
    Frames(25, Dt); // 0.5 s

    auto entries = ListEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].icon, "Icon_MagnetEffect");
    EXPECT_EQ(entries[0].count, "10");
    EXPECT_EQ(entries[1].icon, "Icon_DoubleScoreEffect");
    EXPECT_EQ(entries[1].count, "15");
    auto slot = DisplaySlot();
    EXPECT_TRUE(slot.shown);
    EXPECT_EQ(slot.icon, "Icon_DoubleScoreEffect") << "the slot shows the latest start";
    EXPECT_EQ(slot.count, "15");

    // The counts follow the timers.
    Frames(50, Dt); // 1.5 s in all
    entries = ListEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].count, "9");
    EXPECT_EQ(entries[1].count, "14");
    EXPECT_NEAR(entries[0].fill, 0.15f, 0.005f) << "the share of its time used";
    EXPECT_NEAR(entries[1].fill, 0.1f, 0.005f);
    EXPECT_EQ(DisplaySlot().count, "14");
    EXPECT_NEAR(DisplaySlot().fill, 0.1f, 0.005f);

    // The doubler now has a second to go: once it ends, its entry goes and the slot empties, while
    // the magnet keeps its entry.
    doubler->ModifyDuration(1.0f);
    Frames(30, Dt);
    EXPECT_EQ(ListEntries().size(), 2u);
    Frames(30, Dt);
    EXPECT_FALSE(effects.CheckEffectActived("DoubleScoreEffect"));
    entries = ListEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].icon, "Icon_MagnetEffect");
    EXPECT_EQ(entries[0].count, "8");
    EXPECT_FALSE(DisplaySlot().shown);

    // The magnet goes on removal as well.
    EXPECT_TRUE(effects.RemoveEffect(std::string("MagnetEffect")));
    Frames(1, Dt);
    EXPECT_TRUE(ListEntries().empty());
}

} // namespace
