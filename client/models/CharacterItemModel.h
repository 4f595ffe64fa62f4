#pragma once
// CharacterItemModel: one car of the car table as the screens see it: its configuration records
// (car, level columns, break-through steps), the car's inventory entry and its fragment entry once
// they arrive in a push. Every value is computed on demand; the model announces again what a change
// of its entries or of the language alters.
//
// A car row without its level or break-through row logs one warning when the model is built; prices
// then read empty, values 0, and the three fractions read 1 when their divisor is 0.
//
// CharacterStarItemModel is one pip of the break-through display; CharacterShowAbilityItemModel sums
// a car's fixed abilities and its weapons' ability rows for the car screen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct CharacterItemData;
struct CharacterLevelData;
struct CharacterBreakThroughData;
class BigNumberPayment;
class CharacterItem;
class FragmentItem;
class WeaponItem;
class WeaponItemModel;


class CharacterStarItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CharacterStarItemModel)
    CharacterStarItemModel() = default;
    CharacterStarItemModel(std::string owner, int32_t number, bool small)
        : ownerCarID(std::move(owner)), number(number), small(small)
    {
    }
    const std::string& OwnerCarID() const { return ownerCarID; }
    int32_t Number() const { return number; }
    bool Small() const { return small; }

private:
    std::string ownerCarID;
    int32_t number = 0;
    bool small = false;
};

class CharacterItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CharacterItemModel)
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using StarList = DataBinding::ObservableList<std::shared_ptr<CharacterStarItemModel>>;

    struct StepValues {
        int32_t maxLevel = 0;
        int32_t atk = 0;
        int32_t life = 0;
        float offLine = 0.0f;
        float energy = 0.0f;
    };

    explicit CharacterItemModel(std::shared_ptr<const CharacterItemData> data);
    ~CharacterItemModel() override;

    // Attaches the car's inventory entry and follows it; a null entry is ignored. Makes
    // UnlockCarCommand.
    void SetCharacterItemModelMsg(std::shared_ptr<CharacterItem> message);
    // Attaches the car's fragment entry and follows its Amount; a null entry is ignored.
    void SetCharacterItemFragModelMsg(std::shared_ptr<FragmentItem> message);
    // Refills the three pip lists from the break-through count.
    void RefreshBreakThroughStar();

    const std::shared_ptr<const CharacterItemData>& NestCharacterItemData() const { return data; }
    const std::shared_ptr<CharacterItem>& NestCharacterItemMsg() const { return itemMsg.Get(); }
    const std::shared_ptr<FragmentItem>& NestCharacterFragMsg() const { return fragMsg.Get(); }
    const std::shared_ptr<FragmentItem>& NestCharacterFragmentItemMsg() const { return fragMsg.Get(); }

    // ---- identity, art and state ----
    const std::string& ItemID() const;
    std::string Name() const;
    const std::string& IconName() const;
    const std::string& CarImageName() const;
    const std::string& AssetName() const;
    CharacterQualityStatus Quality() const;
    std::string FrameIcon() const;
    std::string PutFrameIcon() const;
    const std::string& UnlockEnemyCarIcon() const;
    bool IsNew() const;
    std::string DecorateColorID() const;
    bool Dispatch() const;
    // The entry has an item id and is not locked.
    bool IsOwnItem() const;
    // The car in use (the player's selected car).
    bool Select() const;

    // ---- fragments and unlocking ----
    const std::string& CharacterFragID() const;
    int64_t FragCount() const;
    int64_t FragAmount() const { return FragCount(); }
    int32_t UnlockFragNeed() const;
    bool CanUnlock() const;
    float UnlockFragProgress() const;
    std::string UnlockFragProgressString() const;

    // ---- level and break-through ----
    int32_t CurLevel() const;
    int32_t Level() const { return CurLevel(); }
    int32_t MaxLevel() const;
    bool IsMaxLevl() const;
    int32_t CurBreakThroughTime() const;
    int32_t MaxBreakThroughTime() const;
    bool IsMaxBreakThrough() const;
    StepValues CurBreakThroughAttributeData() const;
    StepValues NextBreakThroughAttributeData() const;
    int32_t BreakMaxLevel() const;
    int32_t NextBreakMaxLevel() const;
    bool NeedBreakThrough() const;
    bool CanUpgrade() const;
    // The price of the next level (null without a level row or price).
    std::shared_ptr<const BigNumberPayment> UpGradeCurrencyNeed() const;
    std::string UpLevelConsumeFormat() const;
    int32_t BreakThroughFragNeed() const;
    float BreakThroughFragProgress() const;
    std::string BreakThroughFragString() const;
    const BigNumberPayment* BreakThroughCurrencyNeed() const;
    std::string BreakThroughCurrencyNeedString() const;
    // The price is affordable, the level is at the cap and there are strictly more fragments than
    // the step costs.
    bool CanBreakThrough() const;
    std::string CurLevelFormat() const;
    float CurLevelNextBreakProgress() const;
    std::string CurLevelNextBreakProgressString() const;
    std::string LevelNameString() const;
    std::string NameLevelString() const;

    // ---- attributes ----
    int32_t LevelAtk() const;
    int32_t LevelLife() const;
    int32_t NextLevelAtk() const;
    int32_t NextLevelLife() const;
    int32_t BreakThroughAtk() const;
    int32_t BreakThroughLife() const;
    int32_t NextBreakThroughAtk() const;
    int32_t NextBreakThroughLife() const;
    float CarEnergy() const;
    float NextBreakCarEnergy() const;
    float LevelOffLine() const;
    float NextLevelOffLine() const;
    float BreakThroughOffLine() const;
    float NextBreakThroughOffLine() const;
    int32_t BattlePoint() const;
    int32_t NextLevelBattlePoint() const;
    int32_t NextBreakBattlePoint() const;
    std::string LevelOffLineString() const;
    // sqrt(atk) * life^0.3 / 1.5 in double precision, truncated toward zero.
    static int32_t BattlePointOf(int64_t atk, int64_t life);
    // "P0" in the current language's culture.
    static std::string Percent(float value);

    // ---- display texts ----
    std::string BattlePointToNextLevelString() const;
    std::string CarEnergyToNextLevelString() const;
    std::string CarEnergyToNextBreakString() const;
    std::string AtkToNextLevelString() const;
    std::string LifeToNextLevelString() const;
    std::string OffLineToNextLevelString() const;
    std::string OffLineToNextBreakString() const;
    std::string BreakMaxLevelString() const;
    std::string NextBreakMaxLevelString() const;
    std::string BattlePointBreakString() const;
    std::string BattlePointNextBreakString() const;
    std::string CarEnergyBreakString() const;
    std::string CarEnergyNextBreakString() const;
    std::string AtkBreakString() const;
    std::string AtkNextBreakString() const;
    std::string LifeBreakString() const;
    std::string LifeNextBreakString() const;
    bool CanPayment() const { return false; }
    const std::string& PaymentFormat() const { return paymentFormat; }
    void MakePaymentFormat() {}
    // A cost text: each price with text 903, then the fragment cost with text 904 when frag > 0.
    std::string GetConsumeFormatString(const std::vector<const BigNumberPayment*>& payments, int32_t frag) const;

    // ---- view state ----
    bool Choose() const { return choose; }
    void SetChoose(bool value);
    int32_t AddFragCount() const { return addFragCount; }
    void SetAddFragCount(int32_t value);
    const Trigger& LevelUpTrigger() const { return levelUpTrigger; }
    void SetLevelUpTrigger(Trigger value);
    const Trigger& UnlockFxTrigger() const { return unlockFxTrigger; }
    void SetUnlockFxTrigger(Trigger value);
    const Trigger& LevelUpFxTrigger() const { return levelUpFxTrigger; }
    void SetLevelUpFxTrigger(Trigger value);
    const std::shared_ptr<StarList>& CharacterStarItemModels() const { return smallStars; }
    const std::shared_ptr<StarList>& CharacterBreakCurStarItemModels() const { return curStars; }
    const std::shared_ptr<StarList>& CharacterStarBreakNextItemModels() const { return nextStars; }
    const Command& SelectCommand() const { return selectCommand; }
    void SetSelectCommand(Command value) { selectCommand = std::move(value); }
    const Command& UnlockCarCommand() const { return unlockCarCommand; }
    const CharacterItemModel* OwnerModel() const { return this; }

private:
    void OnItemChanged(std::string_view name);
    void OnFragChanged(std::string_view name);
    StepValues StepAt(int32_t count) const;
    std::string Text(int32_t id) const;

    std::shared_ptr<const CharacterItemData> data;
    std::shared_ptr<const CharacterLevelData> levelData;
    std::shared_ptr<const CharacterBreakThroughData> breakData;
    WatchedEntry<CharacterItem> itemMsg;
    WatchedEntry<FragmentItem> fragMsg;
    std::shared_ptr<StarList> smallStars, curStars, nextStars;
    bool choose = false;
    int32_t addFragCount = 0;
    Trigger levelUpTrigger, unlockFxTrigger, levelUpFxTrigger;
    std::string paymentFormat;
    Command selectCommand, unlockCarCommand;
    Engine::Subscription languageChanged;
};

class CharacterShowAbilityItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(CharacterShowAbilityItemModel)
    using Callback = std::function<void(CharacterShowAbilityItemModel*)>;

    explicit CharacterShowAbilityItemModel(std::shared_ptr<CharacterItemModel> owner);
    ~CharacterShowAbilityItemModel() override;

    // Adds a weapon and follows its level; the callback is kept (the last call's wins).
    void SetWeaponModel(std::shared_ptr<WeaponItemModel> model, Callback callback);
    // Adds the car's fixed abilities and each weapon's ability row at its level (without clearing).
    void LoadAbilityData();
    void AddAbilityValue(const std::string& abilityID, float value);
    float GetAbilityValue(const std::string& abilityID) const;
    // Stops following the weapons and drops the callback; the weapons stay listed.
    void ClearWeaponModel();

    const std::shared_ptr<CharacterItemModel>& Owner() const { return owner; }
    const std::vector<std::shared_ptr<WeaponItemModel>>& RequireWeapons() const { return requireWeapons; }

private:
    std::shared_ptr<CharacterItemModel> owner;
    std::vector<std::shared_ptr<WeaponItemModel>> requireWeapons;
    std::vector<std::unique_ptr<WatchedEntry<WeaponItem>>> watches;
    std::map<std::string, float> abilities;
    Callback onAbilityValueChanged;
};

} // namespace Corvane::Zandrel
