#pragma once
// ItemEffectManager (binding source BindName, "ItemEffectManager" by default): the player car's
// timed item effects, started by name.
//
// Each template of `templates` carries one BaseEffect; the manager keeps a pool of instances per
// template name under effectNode (one made when it starts, more only while several of a name run
// at once). AddEffect resets and loads a free instance by the display type, then either folds it
// into the first running instance of that name (a kind that merges, IEffectCombinable: the spare
// goes back to the pool) or starts it beside the others. Starts are refused while the car is dead
// or settling and while the level controller's NonEffectState holds.
//
// Each frame every running effect is advanced once, in start order; those whose time ended are
// removed after the pass. The car's death removes the IsDeadRemove effects; the level entering a
// no-effect phase, the game process reaching End and CancelEffect remove the
// WillCancelOnSpecailState ones.
//
// The HUD binds CurrentEffectList (the models of the shown effects, in the order first shown) and
// CurrentDisplayEffect (the most recently started or merged shown effect; empty once that effect
// is removed). None and Wingman starts, "ReviveInvincibleEffect" and effects without a duration
// are never shown. BoughtEffect stays empty in a level.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Corvane::DataBinding {
template <class T> class ObservableList;
}
class BaseEffect;
class ItemEffectModel;
class ItemEffectModelWrapper;
class MagnetEffect;

ZANDREL_ENUM(EffectDisplayType, int32_t,
             (None, 0)(Collected, 1)(Bought, 2)(GameStartProp, 3)(FixableProp, 4)(Wingman, 5))

class ItemEffectManager : public Engine::Cloneable<ItemEffectManager, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ItemEffectManager)
    using EffectList = Corvane::DataBinding::ObservableList<std::shared_ptr<ItemEffectModel>>;

    static constexpr const char* ReviveInvincibleEffect = "ReviveInvincibleEffect";

    ItemEffectManager();
    // A copy takes the scene settings; its tables and models start empty.
    ItemEffectManager(const ItemEffectManager& other);
    ~ItemEffectManager() override;

    // ---- scene settings ----
    std::string BindName = "ItemEffectManager";
    Engine::Ref<Engine::Transform> effectNode;
    Engine::Ref<MagnetEffect> magnet;
    std::vector<Engine::Ref<Engine::GameObject>> templates;
    bool enableDebug = false;
    int32_t windowID = 0;
    Engine::Rect windowRect;

    // The running (or merged-into) instance; none when refused.
    Engine::Ref<BaseEffect> AddEffect(const std::string& effectName, EffectDisplayType type, bool force);
    // False when the instance is not running.
    bool RemoveEffect(const Engine::Ref<BaseEffect>& effect);
    // Ends every running instance of the name; false when the name was never started.
    bool RemoveEffect(const std::string& effectName);
    void CancelEffect();
    bool CheckEffectActived(const std::string& effectName) const;
    bool CheckHasSameFixedTypeEffect(const BaseEffect& effect) const;
    // Whether effects may start now.
    bool CheckStateValid(const std::string& effectName) const;

    // ---- bindable ----
    const std::shared_ptr<ItemEffectModelWrapper>& CurrentDisplayEffect() const { return currentDisplayEffect; }
    void SetCurrentDisplayEffect(const std::shared_ptr<ItemEffectModelWrapper>& value)
    {
        SetProperty(currentDisplayEffect, value, "CurrentDisplayEffect");
    }
    const std::shared_ptr<ItemEffectModelWrapper>& BoughtEffect() const { return boughtEffect; }
    void SetBoughtEffect(const std::shared_ptr<ItemEffectModelWrapper>& value)
    {
        SetProperty(boughtEffect, value, "BoughtEffect");
    }
    const std::shared_ptr<EffectList>& CurrentEffectList() const { return currentEffectList; }
    void SetCurrentEffectList(const std::shared_ptr<EffectList>& value)
    {
        SetProperty(currentEffectList, value, "CurrentEffectList");
    }

    // ---- state, for the HUD and tests ----
    const std::vector<Engine::Ref<BaseEffect>>& UpdateList() const { return updateList; }
    // The free instances of a name (empty for an unknown name).
    size_t FreeCount(const std::string& effectName) const;
    // The running instances of a name.
    std::vector<Engine::Ref<BaseEffect>> RunningEffects(const std::string& effectName) const;

    // ---- event handlers ----
    void DeadRemove();
    void OnLevelControllerStateChangedRemove(const std::string& oldStateName, const std::string& newStateName);
    void OnGameProcessStateChangedRemove(int32_t process);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The tables, the pools and the models; once, when the component starts or at the first start
    // of an effect, whichever comes first.
    void SetUp();
    Engine::Ref<BaseEffect> GetEffectInstance(const std::string& effectName);
    void SetFreeInstance(const std::string& effectName, const Engine::Ref<BaseEffect>& instance);
    void UpdateView(EffectDisplayType type, BaseEffect& effect);
    Engine::Ref<Engine::Transform> EffectParent();
    // Every running instance of which `pick` holds, over the names in table order.
    template <class Pick> std::vector<Engine::Ref<BaseEffect>> Gather(Pick pick) const;
    void RemoveAll(const std::vector<Engine::Ref<BaseEffect>>& effects);
    void RemoveCancelable();

    std::map<std::string, std::vector<Engine::Ref<BaseEffect>>> itemEffectContainer;
    std::map<std::string, Engine::Ref<Engine::GameObject>> itemTemplateDictionary;
    std::map<std::string, std::vector<Engine::Ref<BaseEffect>>> nameDictionary;
    std::vector<Engine::Ref<BaseEffect>> updateList;
    std::vector<Engine::Ref<BaseEffect>> pendingList;
    std::vector<Engine::Ref<BaseEffect>> passList;
    std::vector<Engine::Ref<BaseEffect>> cancelableEffectList;
    std::shared_ptr<EffectList> currentEffectList;
    std::shared_ptr<ItemEffectModelWrapper> currentDisplayEffect;
    std::shared_ptr<ItemEffectModelWrapper> boughtEffect;
    Engine::SubscriptionSet subscriptions_;
    bool started_ = false;
};
