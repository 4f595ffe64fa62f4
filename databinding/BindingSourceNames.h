/*
 * Gives compile-time names for the keys that sources and data contexts must share, each as a
 * constant of its own and once more in a list that can be iterated.
 */
#pragma once
// BindingSourceNames: the names under which the game's binding sources register with
// BindingManager, and which the scenes' DataContextRegister settings ask for. A view model
// registers under its class name, except StartupController ("Startup"), PlayerCharacter
// ("PlayerInfo") and AttributeModel_Player ("AttributeModify_Player"); ItemEffectManager uses its
// BindName setting, "ItemEffectManager" by default.
#include <array>
#include <string_view>

namespace Corvane::DataBinding {

// BindingManager compares these texts exactly, including case. A context that asks for a name no
// source uses logs no error; it simply stays without a source, so a spelling difference shows up
// only as a screen that does not fill. A name also holds one live source at a time: a second
// object added under it is refused with a warning until the first is removed or destroyed.
struct BindingSourceNames {
    // In each constant the identifier and the text are the same. Renaming the identifier alone
    // leaves the key unchanged, while changing the text also requires the scene settings that ask
    // for it to change. Being static constexpr members, the constants are implicitly inline and
    // need no definition in a source file.
    static constexpr std::string_view AdRewardViewModel = "AdRewardViewModel";
    static constexpr std::string_view AdvertisementViewModel = "AdvertisementViewModel";
    static constexpr std::string_view AttributeModify_Player = "AttributeModify_Player";
    static constexpr std::string_view CharacterViewModel = "CharacterViewModel";
    static constexpr std::string_view ChooseItemViewModel = "ChooseItemViewModel";
    static constexpr std::string_view ComboController = "ComboController";
    static constexpr std::string_view DailyAndWeeklyMissionViewModel = "DailyAndWeeklyMissionViewModel";
    static constexpr std::string_view DailyRewardViewModel = "DailyRewardViewModel";
    static constexpr std::string_view DecorateViewModel = "DecorateViewModel";
    static constexpr std::string_view EnsureViewModel = "EnsureViewModel";
    static constexpr std::string_view ExitGameViewModel = "ExitGameViewModel";
    static constexpr std::string_view GameAudioManager = "GameAudioManager";
    static constexpr std::string_view GameEffectViewModel = "GameEffectViewModel";
    static constexpr std::string_view GameInput = "GameInput";
    static constexpr std::string_view GameLevelLoader = "GameLevelLoader";
    static constexpr std::string_view GameLogin = "GameLogin";
    static constexpr std::string_view GameMenuViewModel = "GameMenuViewModel";
    static constexpr std::string_view GameSettingViewModel = "GameSettingViewModel";
    static constexpr std::string_view GameSettlementViewModel = "GameSettlementViewModel";
    static constexpr std::string_view GameTutorialManager = "GameTutorialManager";
    static constexpr std::string_view GarageViewModel = "GarageViewModel";
    static constexpr std::string_view GraphicQualityManager = "GraphicQualityManager";
    static constexpr std::string_view HomeViewModel = "HomeViewModel";
    static constexpr std::string_view InGameMissionViewModel = "InGameMissionViewModel";
    // This matches only the default of the BindName setting. If a scene sets another value,
    // contexts that ask for this constant keep waiting.
    static constexpr std::string_view ItemEffectManager = "ItemEffectManager";
    static constexpr std::string_view LevelMapViewModel = "LevelMapViewModel";
    static constexpr std::string_view LevelViewModel = "LevelViewModel";
    static constexpr std::string_view LuckSpinViewModel = "LuckSpinViewModel";
    static constexpr std::string_view MainMenuViewModel = "MainMenuViewModel";
    static constexpr std::string_view MasterMapViewModel = "MasterMapViewModel";
    // PlayerInfo and PlayerViewModel are separate keys with separate context lists, and one object
    // cannot serve both, since AddSource refuses a second name for the same object.
    static constexpr std::string_view PlayerInfo = "PlayerInfo";
    // The capital L matters: "PlayerOfflineViewModel" would be a different key.
    static constexpr std::string_view PlayerOffLineViewModel = "PlayerOffLineViewModel";
    static constexpr std::string_view PlayerViewModel = "PlayerViewModel";
    static constexpr std::string_view PowerupViewModel = "PowerupViewModel";
    static constexpr std::string_view RedPointManager = "RedPointManager";
    static constexpr std::string_view ReviveViewModel = "ReviveViewModel";
    static constexpr std::string_view ScoreAddController = "ScoreAddController";
    static constexpr std::string_view ShopViewModel = "ShopViewModel";
    static constexpr std::string_view StartGamePropViewModel = "StartGamePropViewModel";
    // Stands after StartGamePropViewModel because the order is by character code, where 'G' (71)
    // comes before 'u' (117).
    static constexpr std::string_view Startup = "Startup";
    static constexpr std::string_view ToastController = "ToastController";
    static constexpr std::string_view ToastViewModel = "ToastViewModel";
    static constexpr std::string_view TouchInputDebug = "TouchInputDebug";
    static constexpr std::string_view UnlockItemViewModel = "UnlockItemViewModel";
    static constexpr std::string_view UnlockSimpleItemViewModel = "UnlockSimpleItemViewModel";
    static constexpr std::string_view WeaponViewModel = "WeaponViewModel";
    static constexpr std::string_view WingmanViewModel = "WingmanViewModel";

    // Repeats the constants above in the same order, which is ascending by character code. A new
    // name needs three edits: the constant, its place in this list and the count. With 48
    // initialisers and a count of 47 the code does not compile; with a count of 48 and only 47
    // initialisers it does compile, and the last element is an empty view.
    static constexpr std::array<std::string_view, 47> All = {
        AdRewardViewModel,
        AdvertisementViewModel,
        AttributeModify_Player,
        CharacterViewModel,
        ChooseItemViewModel,
        ComboController,
        DailyAndWeeklyMissionViewModel,
        DailyRewardViewModel,
        DecorateViewModel,
        EnsureViewModel,
        ExitGameViewModel,
        GameAudioManager,
        GameEffectViewModel,
        GameInput,
        GameLevelLoader,
        GameLogin,
        GameMenuViewModel,
        GameSettingViewModel,
        GameSettlementViewModel,
        GameTutorialManager,
        GarageViewModel,
        GraphicQualityManager,
        HomeViewModel,
        InGameMissionViewModel,
        ItemEffectManager,
        LevelMapViewModel,
        LevelViewModel,
        LuckSpinViewModel,
        MainMenuViewModel,
        MasterMapViewModel,
        PlayerInfo,
        PlayerOffLineViewModel,
        PlayerViewModel,
        PowerupViewModel,
        RedPointManager,
        ReviveViewModel,
        ScoreAddController,
        ShopViewModel,
        StartGamePropViewModel,
        Startup,
        ToastController,
        ToastViewModel,
        TouchInputDebug,
        UnlockItemViewModel,
        UnlockSimpleItemViewModel,
        WeaponViewModel,
        WingmanViewModel,
    };
};

} // namespace Corvane::DataBinding
