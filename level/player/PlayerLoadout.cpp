/*
 * Turns the selected car and wingman into launcher names, weapon abilities, a body material and
 * attribute values. BuildFromMirrors gathers the live inputs and passes them to Build, whose steps
 * depend on each other: the car ID leads to its record and inventory entry, and the entry's level
 * and break-through count then pick values from the data tables. Names and abilities go into the
 * returned Result through Store, while attribute values go straight into the caller's store. The
 * model is initialised last, when the store already holds the values added here.
 */
#include "level/player/PlayerLoadout.h"

#include <array>
#include <cstdint>
#include <utility>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
// The bag's observable lists hold these models; reading them needs the element types complete
// (clang checks this eagerly).
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/ValuableItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeType.h"
#include "level/player/IModifierController.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"

namespace Corvane::Zandrel {

namespace {

// The weapon mounts, in the order they are filled: main and secondary weapons with attack, then the
// armour pieces without.
struct WeaponEntry {
    AppearanceLocation location;
    // Points at the ID field to read from the car record, so one loop serves main weapon,
    // secondary weapon and armour. Left and Right name the same field and therefore get the same
    // launcher name.
    std::string CharacterItemData::*weapon;
    bool withAttack;
};
// Each mount is listed once, which matters because Store replaces whatever a location held before.
constexpr std::array<WeaponEntry, 8> WeaponEntries{{
    {AppearanceLocation::Center, &CharacterItemData::MasterWeapon, true},
    {AppearanceLocation::Left, &CharacterItemData::SecondlyWeapon, true},
    {AppearanceLocation::Right, &CharacterItemData::SecondlyWeapon, true},
    {AppearanceLocation::ArmorFront, &CharacterItemData::Armor, false},
    {AppearanceLocation::ArmorLeftBack, &CharacterItemData::Armor, false},
    {AppearanceLocation::ArmorLeftFront, &CharacterItemData::Armor, false},
    {AppearanceLocation::ArmorRightBack, &CharacterItemData::Armor, false},
    {AppearanceLocation::ArmorRightFrount, &CharacterItemData::Armor, false},
}};

// A column value truncated to 32 bits plus a break-through bonus, as a float.
float LevelPlusBreakThrough(BigNumber levelValue, int32_t breakThroughValue)
{
    // The sum is made in 64 bits because two 32-bit values can exceed the 32-bit range: 2000000000
    // plus 1000000000 is 3000000000 here instead of an overflow. In the usual range, 120 plus a
    // bonus of 30 gives 150.
    return static_cast<float>(static_cast<int64_t>(levelValue.ToInt32()) + breakThroughValue);
}

// A missing key and a key that holds a null pointer both come back as null, so callers need a
// single check for "not owned".
template <class Dictionary>
std::shared_ptr<typename Dictionary::mapped_type::element_type> FindEntry(const Dictionary& dic, const std::string& id)
{
    const auto* entry = dic.Find(id);
    return entry ? *entry : nullptr;
}

// Takes over both arguments and writes the two tables together, so a location has an entry in both
// or in neither. The ability is dereferenced and must not be null.
void Store(PlayerLoadout::Result& result, AppearanceLocation location, std::optional<std::string> launcherName,
           std::shared_ptr<WeaponInternalAbility> ability)
{
    // The logging has to come before the moves below, since ability is null once it has been moved
    // into the result.
    for (const auto& [key, value] : ability->abilityDic)
        Engine::Debug::Log(
            Engine::Format::CompositeIn("", "player{0}:abilityConfig:{1}{2}", Engine::EnumName(location), key, value));
    result.playerEquipedWeaponDic[location] = std::move(launcherName);
    result.playerDefaultWeaponAbilityDic[location] = std::move(ability);
}

} // namespace

PlayerLoadout::Result PlayerLoadout::Build(const PlayerMessage* player, const InventoryMessage* inventory,
                                           const LevelTestSettings& testSettings, const GameDataSet& data,
                                           Engine::Ref<IModifierController> store, AttributeModel_Player* model)
{
    Result result;

    // 1. The car and, when the inventory holds it, its entry.
    if (testSettings.runTestMode)
        result.characterID = testSettings.defaultCharacter;
    else if (player)
        result.characterID = player->SelectedCharacter().value_or(std::string());
    // Without a selection the ID is empty and the lookup still runs with it. A null record skips
    // the weapon table and the fixed abilities further down, but not the wingman.
    result.characterData = data.GetCharacterItemData(result.characterID);
    const std::shared_ptr<CharacterItem> owned =
        inventory ? FindEntry(inventory->CharacterItems(), result.characterID) : nullptr;
    // An unowned car can still be built, for example through the test settings. Its level goes
    // unused below, but the break-through count of 0 still picks its launcher names.
    const int32_t level = owned ? owned->Level() : 0;
    const int32_t breakThroughTime = owned ? owned->BreakThroughTime() : 0;

    // Level and break-through rows, looked up once when an owned car needs them.
    std::shared_ptr<const CharacterLevelData> levelData;
    CharacterBreakThroughData::BreakThroughAttributeData breakThrough;
    if (owned) {
        // A null row is allowed here; the attack and life steps then use a default BigNumber for
        // the level part and still add the break-through bonus.
        levelData = data.GetCharacterLevelData(result.characterID);
        if (const auto breakThroughData = data.GetCharacterBreakThroughData(result.characterID))
            breakThrough = breakThroughData->GetBreakThroughAttributes(breakThroughTime);
    }

    // 2. The body material: the colour decoration's in-game asset, else the decal's.
    if (owned) {
        // The order of the list is the priority. An ID that is unset, empty or without a record
        // falls through to the next one, so an unknown colour with a known decal gives the decal's
        // material.
        for (const NullableString& decorateID : {owned->Color(), owned->Decal()}) {
            if (!decorateID || decorateID->empty()) continue;
            if (const auto decorate = data.GetDecorateItemData(*decorateID)) {
                result.bodyMaterial = decorate->InGameAssetName;
                break;
            }
        }
    }

    // 3. The car's weapons and armour.
    if (result.characterData) {
        for (const WeaponEntry& entry : WeaponEntries) {
            const std::string& weaponID = (*result.characterData).*entry.weapon;
            std::optional<std::string> launcherName;
            // Without an upgrade record the mount is still stored, with no launcher name, so a car
            // with a record has entries for its eight mounts.
            if (const auto upgrade = data.GetWeaponItemUpgradeData(weaponID))
                launcherName = upgrade->InGameAssetNames.GetValue(breakThroughTime);
            auto ability = std::make_shared<WeaponInternalAbility>();
            // Armour, and the weapons of an unowned car, keep an ability object without values
            // rather than a null pointer, which Store relies on.
            if (entry.withAttack && owned) {
                const BigNumber atk = levelData ? levelData->CharacterATKColumn.GetValue(level) : BigNumber();
                // The full value goes to each attacking mount and is not split between them: a
                // level value of 200 and a bonus of 50 put 250 on Center, on Left and on Right.
                ability->AddAbilityValue(std::string(AttributeType::DamagePoint),
                                         LevelPlusBreakThrough(atk, breakThrough.atk));
            }
            Store(result, entry.location, std::move(launcherName), std::move(ability));
        }
    }

    // 4. The wingman, on both outer mounts with the same level and rows.
    std::string wingmanID;
    if (testSettings.runTestMode)
        wingmanID = testSettings.wingman;
    else if (player)
        wingmanID = player->EquipedWingman().value_or(std::string());
    if (!wingmanID.empty()) {
        // Unlike a car mount with no upgrade record, a wingman without a record leaves both outer
        // mounts out of the tables.
        if (const auto wingman = data.GetWingmanData(wingmanID)) {
            const auto wingmanItem = inventory ? FindEntry(inventory->WingmanItems(), wingmanID) : nullptr;
            // A wingman missing from the inventory counts as level 1, while a missing car counts
            // as level 0.
            const int32_t wingmanLevel = wingmanItem ? wingmanItem->Level() : 1;
            const auto upgrade = data.GetWingmanUpgradeData(wingmanID);
            const std::pair<AppearanceLocation, size_t> sides[] = {{AppearanceLocation::ExternalLeft, 0},
                                                                   {AppearanceLocation::ExternalRight, 1}};
            for (const auto& [location, nameIndex] : sides) {
                std::optional<std::string> launcherName;
                // The size check allows a shorter name list: with one name, the left mount gets it
                // and the right mount is stored without a name.
                if (nameIndex < wingman->EquipAssetName.size()) launcherName = wingman->EquipAssetName[nameIndex];
                // Each side gets its own object, so a later change to one side's ability does not
                // reach the other.
                auto ability = std::make_shared<WeaponInternalAbility>();
                if (upgrade) {
                    for (const std::string& attributeID : upgrade->WeaponAbility) {
                        const auto row = data.GetWingmanAttributeData(attributeID);
                        // A missing attribute row drops just that attribute; the remaining ones
                        // are still added.
                        if (!row) continue;
                        ability->AddAbilityValue(
                            row->AbilityAttribute,
                            static_cast<float>(row->AbilityValues.GetValue(wingmanLevel).ToInt32()));
                    }
                }
                Store(result, location, std::move(launcherName), std::move(ability));
            }
        }
    }

    // A null store skips the attribute steps alone. The result is complete without them, and the
    // model below still receives the store as it was passed.
    if (store) {
        // 5. The car's life from its level and break-through.
        if (owned) {
            // A level value of 1000 and a bonus of 150 add 1150 to HealthPoint. An unowned car
            // adds nothing here.
            const BigNumber life = levelData ? levelData->CharacterLifeColumn.GetValue(level) : BigNumber();
            store->AddAttributeValue(AttributeType::HealthPoint, LevelPlusBreakThrough(life, breakThrough.life));
        }
        // 6. Collected power-ups at their level; start-of-game power-ups add nothing here.
        if (inventory) {
            for (const auto& [powerupID, powerup] : inventory->PowerupItemDataDic()) {
                if (!powerup) continue;
                const auto record = data.GetPowerupItemData(powerupID);
                // Unknown power-ups and types other than CollectProp are passed over before their
                // effect is read.
                if (!record || record->PowerUpType != PowerUpType::CollectProp) continue;
                store->AddAttributeValue(record->AttributeID, record->perLevelEffect.GetValue(powerup->Level()));
            }
        }
        // 7. The car's fixed abilities.
        if (result.characterData)
            for (const FixedAbility& ability : result.characterData->FixedAbilitys)
                store->AddAttributeValue(ability.AbilityID, ability.AbilityValue);
    }

    // 8. The model takes the store.
    if (model) model->InitAttribute(store);
    return result;
}

PlayerLoadout::Result PlayerLoadout::BuildFromMirrors(const LevelTestSettings& testSettings,
                                                      Engine::Ref<IModifierController> store,
                                                      AttributeModel_Player* model)
{
    // Build keeps neither raw pointer, so the messages need to live just for the length of this
    // call.
    return Build(PlayerCharacter::Instance().PlayerMsg().get(), BagManager::Instance().InventoryMsg().get(),
                 testSettings, GameDataSet::Instance(), store, model);
}

} // namespace Corvane::Zandrel
