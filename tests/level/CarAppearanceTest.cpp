// Car appearance on the shipped cars and parts: the parts a car item shows and reloads, the body
// lookup, and the armour mounted on the player car's pivots.
#include "client/mirrors/BagManager.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/carvisual/CarAppearanceComponents.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/player/CarArmorManager.h"
#include "tests/level/PlayerCarFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace CarAppearanceTestViews {

// A garage view's model: the car it shows.
class CarView : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CarView)
    std::shared_ptr<Corvane::Zandrel::CharacterItemModel> OwnerModel() const { return owner; }
    // The name given with the change has to match the one registered in the reflection block
    // below, as the binding of the car model follows this property by name.
    void SetOwnerModel(std::shared_ptr<Corvane::Zandrel::CharacterItemModel> v) { SetProperty(owner, v, "OwnerModel"); }
    std::shared_ptr<Corvane::Zandrel::CharacterItemModel> owner;
};

} // namespace CarAppearanceTestViews

ZANDREL_REFLECT(CarAppearanceTestViews::CarView, Corvane::DataBinding::BindableObject)
{
    // Getter and setter are registered under one name, so a binding can read the car and a change
    // can be matched to it.
    prop("OwnerModel", &CarAppearanceTestViews::CarView::OwnerModel, &CarAppearanceTestViews::CarView::SetOwnerModel);
}

namespace {

using Corvane::Zandrel::AppearanceLocation;
using Corvane::Zandrel::BagManager;
using Corvane::Zandrel::CharacterItem;
using Corvane::Zandrel::CharacterItemModel;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::ItemLockStatus;
using Corvane::Zandrel::WeaponItemModel;
using Engine::Vector3;

// The three weapon locations and the five armour locations, one slot each in MakeCustom. Tank is
// left out, and the test of the invalid location relies on that.
constexpr AppearanceLocation Slots[] = {AppearanceLocation::Center,         AppearanceLocation::Left,
                                        AppearanceLocation::Right,          AppearanceLocation::ArmorFront,
                                        AppearanceLocation::ArmorLeftFront, AppearanceLocation::ArmorRightFrount,
                                        AppearanceLocation::ArmorLeftBack,  AppearanceLocation::ArmorRightBack};

// Works on the numeric order of the enumeration: the armour values have to stay together between
// ArmorFront and ArmorRightBack. A different kind of location inserted into that range would be
// taken for armour.
bool IsArmor(AppearanceLocation l)
{
    return l >= AppearanceLocation::ArmorFront && l <= AppearanceLocation::ArmorRightBack;
}

// Fixture on the shipped game data. The tests search the bag for items that suit them instead of
// naming ids, so they depend on the data offering such an item and assert that it does.
class CarAppearanceTest : public PlayerCarFixture {
protected:
    void SetUp() override
    {
        PlayerCarFixture::SetUp();
        GameDataSet::Instance().Init();
        // Stops SetUp before the bag is created when the tables did not load. googletest then
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(GameDataSet::Instance().Initialized());
        BagManager::Instance().CreateInstance();
    }
    void TearDown() override
    {
        // Puts an empty factory in place of the templates this test registered, so that they are
        // not left behind for a later test.
        for (const auto& path : registered) Engine::Resources::RegisterPrefab(path, {});
        BagManager::Instance().ClearInstance();
        PlayerCarFixture::TearDown();
    }
    // Gives null for an id the bag does not know, which is also how a car lacking that part shows
    // up. Callers that search through cars have to check the result before using it.
    std::shared_ptr<WeaponItemModel> Part(const std::string& id) const
    {
        const auto& parts = BagManager::Instance().WeaponItemDic();
        const auto it = parts.find(id);
        return it == parts.end() ? nullptr : it->second;
    }
    // A template for every part name the shipped parts use at these stages.
    void RegisterParts(const std::vector<int32_t>& stages)
    {
        // A set, because different parts or stages may give the same asset name and one template
        // per name is enough. Empty names, where a part has nothing for a side, are left out.
        std::set<std::string> names;
        for (const auto& [id, part] : BagManager::Instance().WeaponItemDic())
            for (int32_t bt : stages)
                for (const std::string& n :
                     {part->GetAssetName(bt), part->GetArmorLeftAssetName(bt), part->GetArmorRightAssetName(bt),
                      part->GetSecondlyWeaponRightAssetName(bt)})
                    if (!n.empty()) names.insert(n);
        for (const auto& n : names) {
            const std::string path = "MainMenu/" + n;
            // The factory takes its own copy of n. The loop variable refers into the local set,
            // which is gone by the time the prefab is asked for.
            Engine::Resources::RegisterPrefab(path, [n] { return Engine::GameObject::CreatePrefab(n); });
            registered.push_back(path);
        }
    }
    // With `configure` run before its Awake.
    Engine::Ref<CharacterCustomManager> MakeCustom(const std::function<void(CharacterCustomManager&)>& configure = {})
    {
        // The slots are filled inside the callback, because the component needs them in place when
        // it wakes. The configure function is optional and is skipped when empty.
        return Make<CharacterCustomManager>("CarModel", [&](CharacterCustomManager& c) {
            if (configure) configure(c);
            for (AppearanceLocation l : Slots) {
                CharacterCustomManager::BodyConfig slot;
                slot.location = l;
                // Each slot gets a pivot object of its own, named after the number of its
                // location, so parts of different slots do not share a parent.
                slot.parentNode = Engine::Ref<Engine::Transform>(
                    &Engine::GameObject::Create("Pivot" + std::to_string(int(l)))->transform());
                c.bodyConfigs.push_back(slot);
            }
        });
    }
    // Makes the car count as owned, which it must before its parts will load: names of an unowned
    // car are filtered to empty. The message is filled before it is attached, and it is returned
    // so that a test can change the stage or colour later and watch the model react.
    static std::shared_ptr<CharacterItem> Own(CharacterItemModel& car, int32_t bt)
    {
        auto item = std::make_shared<CharacterItem>();
        item->SetItemID(car.ItemID());
        item->SetLockStatus(ItemLockStatus::Unlock);
        item->SetBreakThroughTime(bt);
        car.SetCharacterItemModelMsg(item);
        return item;
    }

    // Paths registered by RegisterParts, kept for TearDown.
    std::vector<std::string> registered;
};

TEST_F(CarAppearanceTest, ABreakThroughChangingOnlyTheArmourReloadsTheFiveArmourSlots)
{
    // A shipped car whose armour name changes from one stage to the next; each weapon slot reloads
    // exactly when its own name changes too.
    std::shared_ptr<CharacterItemModel> found;
    int32_t stage = 0;
    for (const auto& [id, car] : BagManager::Instance().CharacterItemDic()) {
        const auto& data = *car->NestCharacterItemData();
        const auto armor = Part(data.Armor), weapon = Part(data.MasterWeapon), secondly = Part(data.SecondlyWeapon);
        // The three parts are used without further checks below, so a car that lacks one of them
        // is passed over.
        if (!armor || !weapon || !secondly) continue;
        // Compares stage bt with bt + 1, from 0 and 1 up to 4 and 5, and stops at the first pair
        // with different armour names. The lower stage of the pair is kept.
        for (int32_t bt = 0; bt < 5 && !found; ++bt)
            if (armor->GetAssetName(bt) != armor->GetAssetName(bt + 1)) {
                found = car;
                stage = bt;
            }
        if (found) break;
    }
    ASSERT_TRUE(found) << "no shipped car changes its armour at a break-through";
    const auto& data = *found->NestCharacterItemData();
    // Worked out from the data rather than assumed, since a stage that changes the armour may
    // change a weapon name as well.
    const bool weaponChanges =
        Part(data.MasterWeapon)->GetAssetName(stage) != Part(data.MasterWeapon)->GetAssetName(stage + 1);
    const bool secondlyChanges =
        Part(data.SecondlyWeapon)->GetAssetName(stage) != Part(data.SecondlyWeapon)->GetAssetName(stage + 1);
    // Both stages are needed: with just the first, the reload after the break-through would have
    // no template to load.
    RegisterParts({stage, stage + 1});
    auto custom = MakeCustom();
    // Ownership comes before the car is shown, so that the first load already finds valid names.
    auto message = Own(*found, stage);
    custom->SetOwnerCharacterModel(found);

    std::map<AppearanceLocation, Engine::Ref<Engine::GameObject>> before;
    for (AppearanceLocation l : Slots) {
        // Each slot has to hold a part now; the comparison after the break-through would mean
        // little between two empty references.
        before[l] = custom->Slot(l)->model;
        EXPECT_TRUE(before[l]) << Engine::EnumToString(l);
    }
    const auto armor = Part(found->NestCharacterItemData()->Armor);
    EXPECT_EQ(custom->Slot(AppearanceLocation::ArmorFront)->assetName, armor->GetAssetName(stage));
    // One armour item supplies all five slots, with separate names for the front, left and right
    // pieces.
    EXPECT_EQ(custom->Slot(AppearanceLocation::ArmorLeftBack)->assetName, armor->GetArmorLeftAssetName(stage));

    // Nothing is called on the model here. It has to learn of the new stage from the message
    // alone.
    message->SetBreakThroughTime(stage + 1);
    for (AppearanceLocation l : Slots) {
        const auto now = custom->Slot(l)->model;
        // The centre slot carries the master weapon, while left and right both carry the secondary
        // one. If just the armour name changes, five slots reload and three keep their object.
        const bool reloads = IsArmor(l) || (l == AppearanceLocation::Center ? weaponChanges : secondlyChanges);
        // Compares the objects, not their names, so a part that was needlessly loaded again under
        // the same name would fail here too.
        EXPECT_EQ(now != before[l], reloads) << Engine::EnumToString(l);
    }
    EXPECT_EQ(custom->Slot(AppearanceLocation::ArmorFront)->assetName, armor->GetAssetName(stage + 1));
    EXPECT_EQ(custom->Slot(AppearanceLocation::ArmorRightFrount)->assetName, armor->GetArmorRightAssetName(stage + 1));

    // An unowned car keeps the loaded parts: its names are filtered to empty.
    std::shared_ptr<CharacterItemModel> unowned;
    for (const auto& [id, car] : BagManager::Instance().CharacterItemDic())
        if (car != found && !car->IsOwnItem()) unowned = car;
    ASSERT_TRUE(unowned);
    std::map<AppearanceLocation, Engine::Ref<Engine::GameObject>> shown;
    // The parts are recorded again because the break-through has replaced some of those in before.
    for (AppearanceLocation l : Slots) shown[l] = custom->Slot(l)->model;
    custom->SetOwnerCharacterModel(unowned);
    for (AppearanceLocation l : Slots) EXPECT_EQ(custom->Slot(l)->model, shown[l]) << Engine::EnumToString(l);
    // The unowned car is the current owner at this point, so even a plain non-empty name comes
    // back empty.
    EXPECT_EQ(custom->ConverterValidAssetName("Part"), "");

    // A location without a slot is logged.
    logs.clear();
    custom->RefreshModelBodyMaterial(AppearanceLocation::Tank, "Red");
    EXPECT_EQ(CountLogs("Invalid location : Tank"), 1u);
}

TEST_F(CarAppearanceTest, TheModelFollowsTheOwnerModelOfItsDataContext)
{
    std::vector<std::shared_ptr<CharacterItemModel>> cars;
    for (const auto& [id, car] : BagManager::Instance().CharacterItemDic()) cars.push_back(car);
    ASSERT_GE(cars.size(), 2u);
    auto view = std::make_shared<CarAppearanceTestViews::CarView>();
    view->SetOwnerModel(cars[0]);
    auto garage = Engine::GameObject::Create("Garage");
    // The context sits on the parent object, and both models are placed under it, which is how
    // they come to see the view.
    garage->AddComponent<Corvane::DataBinding::DataContext>()->SetSource(Engine::Value(view));
    auto custom = MakeCustom();
    custom->transform().SetParent(&garage->transform(), false);
    auto master = MakeCustom();
    // Set after Make has returned, yet still in time, because the binding is made in the first
    // frame and not when the component is created.
    master->isMasterModel = true;
    master->transform().SetParent(&garage->transform(), false);
    EXPECT_FALSE(custom->OwnerCharacterModel()) << "bound when started";

    Frames(1, Dt);
    EXPECT_EQ(custom->OwnerCharacterModel(), cars[0]);
    // The new car arrives as part of the setter call; no frame is run in between.
    view->SetOwnerModel(cars[1]);
    EXPECT_EQ(custom->OwnerCharacterModel(), cars[1]);
    EXPECT_FALSE(master->OwnerCharacterModel()) << "a master model follows no item";

    // Unbound with the component: a later change of the view reaches no destroyed model.
    Engine::Object::DestroyImmediate(custom);
    view->SetOwnerModel(cars[0]);
}

TEST_F(CarAppearanceTest, APartTakesAColourOnlyWhenItChanges)
{
    auto material = [](const char* name) {
        auto m = std::make_shared<Engine::Material>();
        m->SetName(name);
        return m;
    };
    // Painted is kept out of colorItems. It marks the renderer, so seeing it after a call means
    // that the call set nothing.
    const auto red = material("Red"), blue = material("Blue"), painted = material("Painted");
    auto part = Make<WeaponCustomManager>("Gun", [&](WeaponCustomManager& w) {
        w.targetRenderer = w.gameObject().AddComponent<Engine::MeshRenderer>();
        // A colour is found by the material's own name, which is why the helper above sets it.
        w.colorItems = {red, blue};
    });
    auto renderer = part->targetRenderer;
    // Each step repaints the renderer by hand first, so that only a real setting shows.
    struct Case {
        const char* color;
        std::shared_ptr<Engine::Material> shown; // after the call
    };
    const Case cases[] = {
        {"Red", red},       // a new colour
        {"Red", painted},   // the same colour twice: set once
        {"Green", painted}, // no such material: remembered, nothing shown
        {"Blue", blue},     // known again
        {"Green", painted}, // a change back to the unknown one still shows nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        renderer->SetSharedMaterial(painted);
        part->ChangeWeaponColor(c.color);
        EXPECT_EQ(renderer->sharedMaterial(), c.shown);
        // The colour is remembered even when no material matches: after "Green" the renderer is
        // untouched but currentColor has changed, so the next "Blue" counts as a change.
        EXPECT_EQ(part->currentColor, c.color);
    }
    part->targetRenderer = nullptr; // without a renderer nothing changes
    // Without a renderer the call ends before the colour is remembered, so currentColor keeps the
    // "Green" of the last case.
    part->ChangeWeaponColor("Red");
    EXPECT_EQ(part->currentColor, "Green");
}

TEST_F(CarAppearanceTest, AnUnknownBodyIsLogged)
{
    CarBodyAppearanceConfig config;
    auto body = Engine::GameObject::CreatePrefab("Car_Known");
    // The entry holds no separate key: the body is looked up by the name of its prefab.
    config.carAppearanceDatas.push_back({body, {}});
    logs.clear();
    // An unknown name gives an empty reference and one message instead of falling back to another
    // body.
    EXPECT_FALSE(config.GetAppearanceObjectInGame("Car_Unknown", ""));
    EXPECT_EQ(CountLogs("Car model name is error: Car_Unknown"), 1u);
    auto made = config.GetAppearanceObjectInGame("Car_Known", "");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->activeInHierarchy());
}

TEST_F(CarAppearanceTest, TheArmourManagerHangsTheDefaultLaunchersUnderTheirPivots)
{
    Build();
    // Two locations are equipped, but the level gets an equipment config for the front armour
    // alone, and the manager below has no place for the centre.
    car->playerEquipedWeaponDic[AppearanceLocation::ArmorFront] = std::string("Armor_F_1");
    car->playerEquipedWeaponDic[AppearanceLocation::Center] = std::string("Gun_1");
    auto config = std::make_shared<CarEquipmentConfig>();
    config->carAppearanceDatas.push_back({"Armor_F_1", Engine::GameObject::CreatePrefab("ArmorFront"), nullptr});
    level->playerEquipmentConfigDatas.push_back({AppearanceLocation::ArmorFront, config});

    auto pivot = Engine::GameObject::Create("FrontPivot");
    pivot->transform().SetPosition(Vector3(1, 2, 3));
    auto other = Engine::GameObject::Create("LeftPivot");
    auto armor = Make<CarArmorManager>("Armour", [&](CarArmorManager& m) {
        // The third member is the default armour id. It starts out empty and is filled by the
        // manager from what the car has equipped at that location.
        m.lancherConfigs.push_back(
            {AppearanceLocation::ArmorFront, Engine::Ref<Engine::Transform>(&pivot->transform()), {}});
        m.lancherConfigs.push_back(
            {AppearanceLocation::ArmorLeftBack, Engine::Ref<Engine::Transform>(&other->transform()), {}});
    });
    // The car, the level's configs and the pivots have to be ready before this frame, in which the
    // manager fills the ids and hangs the parts.
    Frames(1, Dt);
    EXPECT_EQ(armor->lancherConfigs[0].defaultArmorID, "Armor_F_1");
    EXPECT_EQ(armor->lancherConfigs[1].defaultArmorID, "");
    ASSERT_EQ(pivot->transform().childCount(), 1);
    // The pivot was moved away from the origin so that this check has meaning: the part must take
    // over the pivot's position, with no offset of its own.
    EXPECT_TRUE(pivot->transform().GetChild(0).position() == Vector3(1, 2, 3));
    // The car has nothing equipped at ArmorLeftBack, so that entry keeps an empty id and its pivot
    // stays bare.
    EXPECT_EQ(other->transform().childCount(), 0);
}

TEST_F(CarAppearanceTest, TheBodyTakesTheColourOfTheCarsMessageOnlyWhenItChanges)
{
    // Two shipped decorations with materials of their asset names, and one without a material.
    std::vector<std::pair<std::string, std::string>> decorations; // id, asset name
    std::set<std::string> assets;
    // The insert comes last in the condition, so null and nameless decorations are not recorded.
    // It succeeds once per asset name, which keeps the list free of two ids that would show the
    // same material.
    for (const auto& [id, decoration] : BagManager::Instance().DecorateItemDic())
        if (decoration && !decoration->AssetName().empty() && assets.insert(decoration->AssetName()).second)
            decorations.emplace_back(id, decoration->AssetName());
    // Two colours need a material and a third must go without one.
    ASSERT_GE(decorations.size(), 3u);
    auto material = [](const std::string& name) {
        auto m = std::make_shared<Engine::Material>();
        m->SetName(name);
        return m;
    };
    const auto first = material(decorations[0].second), second = material(decorations[1].second);
    const auto painted = material("Painted");
    auto custom = MakeCustom([&](CharacterCustomManager& c) {
        c.bodyMeshRender = c.gameObject().AddComponent<Engine::MeshRenderer>();
        // The third decoration's material is missing on purpose; that colour is valid but has
        // nothing to show.
        c.bodyMaterials = {first, second};
    });
    auto renderer = custom->bodyMeshRender;
    const auto car = BagManager::Instance().CharacterItemDic().begin()->second;
    RegisterParts({0});
    auto message = Own(*car, 0);
    custom->SetOwnerCharacterModel(car);

    // Each step repaints the body by hand first, so that only a real setting shows.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::shared_ptr<Engine::Material> shown;
    };
    // The message carries a decoration id, the id leads to an asset name, and the body shows the
    // material of that name. So SetColor(decorations[0].first) is expected to show the material
    // called decorations[0].second. The steps build on one another: going back to the first colour
    // is a change just because another colour came in between.
    const Case cases[] = {
        {"a colour", [&] { message->SetColor(decorations[0].first); }, first},
        {"another part of the message, same colour", [&] { message->SetDecal(decorations[1].first); }, painted},
        {"another colour", [&] { message->SetColor(decorations[1].first); }, second},
        {"a colour without a material", [&] { message->SetColor(decorations[2].first); }, painted},
        {"back to the first", [&] { message->SetColor(decorations[0].first); }, first},
        {"no colour", [&] { message->SetColor(std::string()); }, painted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also undoes the result of the previous step, so a colour that was already showing cannot
        // pass for a new setting.
        renderer->SetSharedMaterial(painted);
        c.change();
        EXPECT_EQ(renderer->sharedMaterial(), c.shown);
    }

    // A master model follows no message.
    auto master = MakeCustom([&](CharacterCustomManager& c) {
        // Set through configure, so the flag is already there when the component wakes.
        c.isMasterModel = true;
        c.bodyMeshRender = c.gameObject().AddComponent<Engine::MeshRenderer>();
        c.bodyMaterials = {first, second};
    });
    master->SetOwnerCharacterModel(car);
    // Painted after the car is assigned, so that what the assignment may have done to the renderer
    // does not matter and the message is tested alone.
    master->bodyMeshRender->SetSharedMaterial(painted);
    // The last case above left the message without a colour, so this is a real change, one that an
    // ordinary model would answer with the second material.
    message->SetColor(decorations[1].first);
    EXPECT_EQ(master->bodyMeshRender->sharedMaterial(), painted);
}

TEST_F(CarAppearanceTest, ACarWithoutArmourLoadsItsWeaponsAndLeavesTheArmourSlots)
{
    // A shipped car with both weapons, its armour taken away.
    std::shared_ptr<CharacterItemModel> shipped;
    for (const auto& [id, car] : BagManager::Instance().CharacterItemDic()) {
        const auto& data = *car->NestCharacterItemData();
        if (Part(data.MasterWeapon) && Part(data.SecondlyWeapon)) {
            shipped = car;
            break;
        }
    }
    ASSERT_TRUE(shipped);
    // Works on a copy of the car's data. Clearing the armour on the original would change the item
    // held by the bag.
    auto data = std::make_shared<Corvane::Zandrel::CharacterItemData>(*shipped->NestCharacterItemData());
    data->Armor.clear();
    // This model is not in the bag itself, but the weapon ids it carries still are, so their parts
    // are found there.
    auto car = std::make_shared<CharacterItemModel>(data);
    RegisterParts({0, 1});
    auto custom = MakeCustom();
    auto message = Own(*car, 0);
    custom->SetOwnerCharacterModel(car);

    // Compares the loaded names with those the weapons give for the stage, and checks that the
    // armour slots have neither an object nor a name.
    auto check = [&](int32_t bt) {
        SCOPED_TRACE(bt);
        EXPECT_TRUE(custom->Slot(AppearanceLocation::Center)->model);
        EXPECT_EQ(custom->Slot(AppearanceLocation::Center)->assetName, Part(data->MasterWeapon)->GetAssetName(bt));
        EXPECT_EQ(custom->Slot(AppearanceLocation::Left)->assetName, Part(data->SecondlyWeapon)->GetAssetName(bt));
        for (AppearanceLocation l : Slots) {
            if (!IsArmor(l)) continue;
            EXPECT_FALSE(custom->Slot(l)->model) << Engine::EnumToString(l);
            EXPECT_EQ(custom->Slot(l)->assetName, "") << Engine::EnumToString(l);
        }
    };
    check(0);
    // The second check makes sure that a stage change, too, copes with the missing armour and
    // still brings the weapons to their new names.
    message->SetBreakThroughTime(1);
    check(1);
}

TEST_F(CarAppearanceTest, TheAnimatorControllerDrivesItsAnimatorsAsOne)
{
    // Four layers, each with "Idle" first and "Null".
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Speed", Engine::AnimatorControllerParameterType::Float},
                              {"Open", Engine::AnimatorControllerParameterType::Bool}};
    for (const char* name : {"Base", "Wheels", "Doors", "Top"}) {
        Engine::AnimatorControllerLayer layer;
        layer.name = name;
        // "Idle" is listed first so that a layer rests in it until something else is played.
        // Finding "Null" in a layer therefore means that it was put there.
        layer.states = {{"Idle", "", 1.0f, true, {}}, {"Null", "", 1.0f, true, {}}};
        controller->layers.push_back(layer);
    }
    // Without a controller the animator is made bare, which the replacement further down is
    // expected to refuse.
    auto animator = [&](const std::string& name, bool withController = true) {
        auto go = Engine::GameObject::Create(name);
        return go->AddComponent<Engine::Animator>(withController ? controller : nullptr);
    };
    // Reports whatever is not "Null" as "Idle", which is enough because the layers have just these
    // two states.
    auto state = [](const Engine::Ref<Engine::Animator>& a, int32_t layer) {
        return a->GetCurrentAnimatorStateInfo(layer).IsName("Null") ? "Null" : "Idle";
    };
    auto a = animator("A"), b = animator("B");
    auto group = Make<CharacterAnimatorController>("Car", [&](CharacterAnimatorController& c) {
        c.subAnimators = {a, nullptr, b}; // an empty entry is passed over
    });

    group->SetFloat("Speed", 2.5f);
    group->SetBool("Open", true);
    // Layer 3 is the last of the four. The replacement below leaves that layer alone, so this
    // state should outlast it.
    group->Play("Null", 3);
    // The states are read after an update, here and after the later replacements, so that what was
    // played has taken effect.
    group->UpdateAnimator(0.1f);
    for (const auto& x : {a, b}) {
        EXPECT_FLOAT_EQ(x->GetFloat("Speed"), 2.5f);
        EXPECT_TRUE(x->GetBool("Open"));
        EXPECT_STREQ(state(x, 3), "Null");
        EXPECT_STREQ(state(x, 1), "Idle");
    }
    group->LogWarning(false);
    EXPECT_FALSE(a->logWarnings());
    EXPECT_FALSE(b->logWarnings());

    // Replacing: nothing without a new animator with a controller; an unknown old one appends the
    // new one as it is; a listed one is replaced in place and every layer but the first and the last
    // of every animator plays "Null".
    const size_t before = group->subAnimators.size();
    group->ReplaceAnimator(nullptr, nullptr);
    group->ReplaceAnimator(a, animator("Bare", false));
    EXPECT_EQ(group->subAnimators.size(), before);
    auto c = animator("C");
    // The stranger is not in the list, so c goes to the end and the size becomes 4. Its layers
    // stay in "Idle", as nothing is reset on this path.
    group->ReplaceAnimator(animator("Stranger"), c);
    ASSERT_EQ(group->subAnimators.size(), before + 1);
    EXPECT_EQ(group->subAnimators.back(), c);
    group->UpdateAnimator(0.1f);
    EXPECT_STREQ(state(c, 1), "Idle") << "appended without a reset";
    auto d = animator("D");
    // Takes the place of a at index 0, so the size stays 4. With four layers the reset covers
    // indices 1 and 2, in the new animator as well as in b and c.
    group->ReplaceAnimator(a, d);
    EXPECT_EQ(group->subAnimators[0], d);
    EXPECT_EQ(group->subAnimators.size(), before + 1);
    group->UpdateAnimator(0.1f);
    for (const auto& x : {d, b, c}) {
        SCOPED_TRACE(x->name());
        EXPECT_STREQ(state(x, 0), "Idle");
        EXPECT_STREQ(state(x, 1), "Null");
        EXPECT_STREQ(state(x, 2), "Null");
    }
    EXPECT_STREQ(state(b, 3), "Null") << "the last layer keeps what it played";
    // The new animator has not played anything in its last layer: the "Null" sent to layer 3
    // earlier went to the animators listed at that time.
    EXPECT_STREQ(state(d, 3), "Idle");
    EXPECT_STREQ(state(a, 1), "Idle") << "the replaced animator is left alone";

    group->ClearSubAnimators();
    EXPECT_TRUE(group->subAnimators.empty());
}

TEST_F(CarAppearanceTest, WithoutAPlayerCarTheArmourManagerHangsNothing)
{
    auto pivot = Engine::GameObject::Create("FrontPivot");
    auto armor = Make<CarArmorManager>("Armour", [&](CarArmorManager& m) {
        m.lancherConfigs.push_back(
            {AppearanceLocation::ArmorFront, Engine::Ref<Engine::Transform>(&pivot->transform()), "Stale"});
    });
    Frames(1, Dt);
    EXPECT_EQ(armor->lancherConfigs[0].defaultArmorID, "");
    EXPECT_EQ(pivot->transform().childCount(), 0);
}

} // namespace
