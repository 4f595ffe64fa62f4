#pragma once
// PlayerLoadout: what the player car takes into a run, built once while the car is created.
//
//   auto loadout = PlayerLoadout::BuildFromMirrors(testSettings, store, model);
//
// From the selected car (its level and break-through when the inventory holds it), its weapons, the
// equipped wingman, the collected power-ups and the car's fixed abilities it
//   - fills the attribute store: HealthPoint of the car's level and break-through, each collect-prop
//     power-up's value at its level under its AttributeID, each fixed ability under its AbilityID
//     (values add up);
//   - builds the weapon table: a launcher name and a WeaponInternalAbility per mount. The weapons sit
//     at Center (main), Left and Right (secondary) and on the five armour mounts; their names come
//     from the weapon's InGameAssetNames at the car's break-through count (0 when not owned), and the
//     main and secondary ones carry DamagePoint from the car's level and break-through when owned.
//     The wingman sits at ExternalLeft and ExternalRight with the first and the second of its
//     EquipAssetName and its attribute rows at its level (1 when not owned). Each ability is logged
//     as "player{0}:abilityConfig:{1}{2}";
//   - names the body material: the in-game asset of the car's colour decoration, else of its decal;
//   - initialises the player model with the store, last.
// An absent inventory counts as owning nothing. Decorations add no attribute. Missing configuration
// rows log the database's lookup warning and leave out what they would have given.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "level/carvisual/AppearanceLocation.h"

class WeaponInternalAbility;

namespace Corvane::Zandrel {

class GameDataSet;
class PlayerMessage;
class InventoryMessage;
class IModifierController;
class AttributeModel_Player;
struct CharacterItemData;

class PlayerLoadout {
public:
    // The level controller's test settings: while runTestMode is on, defaultCharacter and wingman
    // stand for the player's selection.
    struct LevelTestSettings {
        bool runTestMode = false;
        std::string defaultCharacter;
        std::string wingman;
    };

    using WeaponDic = std::map<AppearanceLocation, std::optional<std::string>>;
    using WeaponAbilityDic = std::map<AppearanceLocation, std::shared_ptr<WeaponInternalAbility>>;

    struct Result {
        std::string characterID;
        std::shared_ptr<const CharacterItemData> characterData; // null when the car has no record
        std::optional<std::string> bodyMaterial;
        WeaponDic playerEquipedWeaponDic;
        WeaponAbilityDic playerDefaultWeaponAbilityDic;
    };

    // player and inventory are the mirrored messages (either may be null); model may be null.
    static Result Build(const PlayerMessage* player, const InventoryMessage* inventory,
                        const LevelTestSettings& testSettings, const GameDataSet& data,
                        Engine::Ref<IModifierController> store, AttributeModel_Player* model);
    // The same from the client mirrors (PlayerCharacter, BagManager) and GameDataSet::Instance().
    static Result BuildFromMirrors(const LevelTestSettings& testSettings, Engine::Ref<IModifierController> store,
                                   AttributeModel_Player* model);
};

} // namespace Corvane::Zandrel
