/*
 * Runs the item effects on the car, from start to removal, and reuses their objects. AddEffect
 * takes an instance from the free pool of its name, loads its data and puts it into the running
 * lists; Update advances these and hands ended effects to RemoveEffect, which returns them to the
 * pool. nameDictionary holds the running instances by name, updateList holds them in starting
 * order, and the display wrappers and currentEffectList mirror them for the bound views. SetUp
 * must come before all of this, so Start and AddEffect both call it.
 */
#include "level/items/ItemEffectManager.h"

#include "databinding/BindUtility.h"
#include "databinding/ObservableList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelController.h"
#include "level/items/BaseEffect.h"
#include "level/items/ItemEffectModel.h"
#include "level/items/ItemEffects.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModelCustomConfig.h"

#include <algorithm>
#include <cmath>

ZANDREL_REFLECT(ItemEffectManager, Corvane::DataBinding::BindableComponent)
{
    using C = ItemEffectManager;
    setting("BindName", &C::BindName);
    setting("effectNode", &C::effectNode);
    setting("magnet", &C::magnet);
    setting("templates", &C::templates);
    setting("enableDebug", &C::enableDebug);
    setting("windowID", &C::windowID);
    setting("windowRect", &C::windowRect);
    prop("CurrentDisplayEffect", &C::CurrentDisplayEffect, &C::SetCurrentDisplayEffect);
    prop("BoughtEffect", &C::BoughtEffect, &C::SetBoughtEffect);
    prop("CurrentEffectList", &C::CurrentEffectList, &C::SetCurrentEffectList);
}

namespace {

bool Contains(const std::vector<Engine::Ref<BaseEffect>>& list, const BaseEffect* effect)
{
    // Compares the objects themselves, so two running instances of one effect name stay distinct.
    return std::any_of(list.begin(), list.end(), [effect](const auto& e) { return e.Get() == effect; });
}

void Erase(std::vector<Engine::Ref<BaseEffect>>& list, const BaseEffect* effect)
{
    std::erase_if(list, [effect](const auto& e) { return e.Get() == effect; });
}

void ResetPlacement(Engine::Transform& t)
{
    t.SetLocalPosition(Engine::Vector3::zero());
    t.SetLocalScale(Engine::Vector3::one());
    t.SetLocalRotation(Engine::Quaternion::identity());
}

} // namespace

ItemEffectManager::ItemEffectManager() = default;

// Only the settings are copied. Pools, running lists and subscriptions stay with their own
// manager, so a copy builds its own in SetUp.
ItemEffectManager::ItemEffectManager(const ItemEffectManager& other)
    : Cloneable(other), BindName(other.BindName), effectNode(other.effectNode), magnet(other.magnet),
      templates(other.templates), enableDebug(other.enableDebug), windowID(other.windowID),
      windowRect(other.windowRect)
{
}

ItemEffectManager::~ItemEffectManager() = default;

Engine::Ref<Engine::Transform> ItemEffectManager::EffectParent()
{
    return effectNode ? effectNode : Engine::Ref<Engine::Transform>(&transform());
}

void ItemEffectManager::Start()
{
    SetUp();
}

void ItemEffectManager::SetUp()
{
    // Whichever of Start and the first AddEffect comes earlier does the work; the other call ends
    // here.
    if (started_) return;
    started_ = true;
    // List and wrappers exist before the manager is announced as a binding source at the end, so a
    // view that binds finds them in place.
    SetCurrentEffectList(std::make_shared<EffectList>());
    SetCurrentDisplayEffect(std::make_shared<ItemEffectModelWrapper>());
    SetBoughtEffect(std::make_shared<ItemEffectModelWrapper>());
    const Engine::Ref<ItemEffectManager> self(this);
    for (const auto& templateObject : templates) {
        if (!templateObject) continue;
        const std::string& name = templateObject->name();
        // The first template of a name is kept; a later one is skipped entirely and adds no
        // instance to the pool.
        if (!itemTemplateDictionary.emplace(name, templateObject).second) {
            Engine::Debug::LogWarning("Duplicate item effect template " + name, this);
            continue;
        }
        auto instance = Engine::Object::Instantiate(templateObject, EffectParent(), false);
        // The object must carry the plain effect name, because RemoveEffect finds the running list
        // by it.
        instance->SetName(name);
        ResetPlacement(instance->transform());
        instance->SetActive(false);
        // Known to its manager only once it rests in the pool: an effect acts on the car only
        // when its manager starts it.
        auto effect = instance->GetComponent<BaseEffect>();
        if (effect) effect->EffectManager = self;
        itemEffectContainer[name].push_back(effect);
        if (!effect) Engine::Debug::LogWarning("The item effect template " + name + " is invalid", this);
    }
    // The handlers capture this, so the subscriptions are kept and cleared in OnDestroy; otherwise
    // an event could call into a destroyed manager.
    if (auto car = PlayerController::Find()) subscriptions_ += car->OnPlayerDead.Subscribe([this] { DeadRemove(); });
    if (auto level = LevelController::Instance()) {
        subscriptions_ += level->OnLevelHsmStateChanged.Subscribe(
            [this](const std::string& o, const std::string& n) { OnLevelControllerStateChangedRemove(o, n); });
        subscriptions_ += level->OnGameProcessStateChanged.Subscribe(
            [this](LevelController::GameProcess p) { OnGameProcessStateChangedRemove(static_cast<int32_t>(p)); });
    }
    BindUtility::AddSource(*this, BindName);
}

void ItemEffectManager::OnDestroy()
{
    subscriptions_.Clear();
    // The source is registered only by SetUp, so a manager that was never set up has nothing to
    // take back.
    if (started_) BindUtility::RemoveSource(*this);
}

bool ItemEffectManager::CheckStateValid(const std::string& /*effectName*/) const
{
    // A missing car or level does not block an effect; only a state that forbids effects does.
    if (auto car = PlayerController::Find())
        if (car->InDeadState() || car->InSettlementState()) return false;
    auto level = LevelController::Instance();
    return !level || !level->NonEffectState();
}

Engine::Ref<BaseEffect> ItemEffectManager::GetEffectInstance(const std::string& effectName)
{
    auto& freeList = itemEffectContainer[effectName];
    // Entries whose object is gone, or that never had a BaseEffect, are thrown away on the way to
    // a usable one. When the pool runs dry, a new copy is made below, so the number of instances
    // per name is not limited.
    while (!freeList.empty()) {
        auto instance = freeList.front();
        freeList.erase(freeList.begin());
        if (!instance) continue;
        instance->gameObject().SetActive(true);
        return instance;
    }
    const auto it = itemTemplateDictionary.find(effectName);
    if (it == itemTemplateDictionary.end() || !it->second) return {};
    auto copy = Engine::Object::Instantiate(it->second, EffectParent(), false);
    copy->SetName(effectName);
    ResetPlacement(copy->transform());
    auto effect = copy->GetComponent<BaseEffect>();
    if (!effect) return effect;
    // Switched off and on around the assignment, so that the effect is enabled with its manager
    // known, just as an instance from the pool is.
    copy->SetActive(false);
    effect->EffectManager = Engine::Ref<ItemEffectManager>(this);
    copy->SetActive(true);
    return effect;
}

void ItemEffectManager::SetFreeInstance(const std::string& effectName, const Engine::Ref<BaseEffect>& instance)
{
    if (!instance) return;
    instance->gameObject().SetActive(false);
    itemEffectContainer[effectName].push_back(instance);
}

Engine::Ref<BaseEffect> ItemEffectManager::AddEffect(const std::string& effectName, EffectDisplayType type, bool force)
{
    SetUp();
    // force overrides only the state check; a name without a template is still refused below.
    if (!CheckStateValid(effectName) && !force) return {};
    const auto templateIt = itemTemplateDictionary.find(effectName);
    if (templateIt == itemTemplateDictionary.end()) return {};
    auto instance = GetEffectInstance(effectName);
    if (!instance) {
        Engine::Debug::LogWarning("The item effect template " + effectName + " is invalid", this);
        return {};
    }
    // A pooled instance still holds the data of its last run, so it is reset before the loading
    // step below fills it.
    instance->ResetData();
    // Props and wingmen load the fixable prop data, collected pickups load their ordinary data,
    // and other types go on with what ResetData leaves.
    switch (type) {
    case EffectDisplayType::GameStartProp:
    case EffectDisplayType::FixableProp:
    case EffectDisplayType::Wingman:
        instance->OnLoadFixablePropData();
        break;
    case EffectDisplayType::Collected:
        instance->OnLoadData();
        break;
    default:
        break;
    }
    if (enableDebug) Engine::Debug::Log("Add item effect " + effectName, this);

    auto& running = nameDictionary[effectName];
    std::erase_if(running, [](const auto& e) { return !e; });
    if (!running.empty())
        if (auto* combinable = dynamic_cast<IEffectCombinable*>(instance.Get())) {
            (void)combinable;
            // A combinable effect runs once per name. The new instance only passes its data to the
            // one already running and goes straight back to the pool, and the caller receives the
            // running one, not the new one.
            auto first = running.front();
            if (auto* target = dynamic_cast<IEffectCombinable*>(first.Get())) target->CombineEffect(*instance);
            SetFreeInstance(effectName, instance);
            UpdateView(type, *first);
            return first;
        }
    // Listed before OnAddEffect runs, so a query made from inside it, such as CheckEffectActived,
    // already finds the effect.
    running.push_back(instance);
    updateList.push_back(instance);
    instance->OnAddEffect();
    // RemoveEffect does not touch cancelableEffectList, so a reused instance can still be in it
    // from an earlier run; the test keeps it to one entry.
    if (instance->WillCancelOnSpecailState() && !Contains(cancelableEffectList, instance.Get()))
        cancelableEffectList.push_back(instance);
    UpdateView(type, *instance);
    return instance;
}

void ItemEffectManager::UpdateView(EffectDisplayType type, BaseEffect& effect)
{
    // Effects turned away here and in the next two tests run as usual; they just do not appear in
    // the views.
    if (type == EffectDisplayType::None || type == EffectDisplayType::Wingman) return;
    if (effect.EffectName() == ReviveInvincibleEffect || effect.gameObject().name() == ReviveInvincibleEffect) return;
    if (std::fabs(effect.EffectDuration()) < 0.001f) return;
    const auto& model = effect.Model();
    // A combined effect comes through here again with the same model, which must not be listed
    // twice.
    if (!currentEffectList->Contains(model)) currentEffectList->Add(model);
    // A model that is on display and still running is left alone; an ended one is set again.
    if (currentDisplayEffect->ValidSource() && currentDisplayEffect->SourceModel() == model && !model->IsTimeEnd())
        return;
    currentDisplayEffect->ReplaceSource(model);
}

bool ItemEffectManager::RemoveEffect(const Engine::Ref<BaseEffect>& effect)
{
    if (!effect) return false;
    const std::string name = effect->gameObject().name();
    const auto it = nameDictionary.find(name);
    // Refuses an effect that is not running. Without this a second removal would put the same
    // instance into the pool twice, and two later starts would share it.
    if (it == nameDictionary.end() || !Contains(it->second, effect.Get())) return false;
    Erase(updateList, effect.Get());
    // Taken out of both lists before OnRemoveEffect, so a nested removal of the same effect from
    // there returns false instead of running again.
    Erase(it->second, effect.Get());
    effect->OnRemoveEffect();
    SetFreeInstance(name, effect);
    const auto& model = effect->Model();
    // A wrapper is emptied only if it shows this very model; a display that has moved on to
    // another effect stays.
    if (currentDisplayEffect->ValidSource() && currentDisplayEffect->SourceModel() == model)
        currentDisplayEffect->ReplaceSource(nullptr);
    if (boughtEffect->ValidSource() && boughtEffect->SourceModel() == model) boughtEffect->ReplaceSource(nullptr);
    currentEffectList->Remove(model);
    if (enableDebug) Engine::Debug::Log("Remove item effect " + name, this);
    return true;
}

bool ItemEffectManager::RemoveEffect(const std::string& effectName)
{
    const auto it = nameDictionary.find(effectName);
    if (it == nameDictionary.end()) return false;
    // Walks a copy, since each removal erases from the list in the dictionary. The result is true
    // for a name with an entry there, even if nothing of it runs at the moment.
    const auto running = it->second;
    for (const auto& effect : running) RemoveEffect(effect);
    return true;
}

void ItemEffectManager::Update()
{
    if (magnet) magnet->OnUpdate();
    // The pass walks a copy, so that starts and removals made by effects act after it; both lists
    // keep their capacity, so a frame allocates nothing once the level runs.
    passList.assign(updateList.begin(), updateList.end());
    pendingList.clear();
    bool dropped = false;
    bool advanced = false;
    for (const auto& effect : passList) {
        if (!effect) {
            dropped = true;
            continue;
        }
        effect->OnUpdate();
        advanced = true;
        // Ended effects are collected and removed after the pass. One that was already removed
        // during the pass can land here too, and RemoveEffect then just returns false.
        if (effect->IsTimeEnd()) pendingList.push_back(effect);
    }
    for (const auto& effect : pendingList) {
        RemoveEffect(effect);
        Erase(cancelableEffectList, effect.Get());
    }
    pendingList.clear();
    passList.clear();
    // The lists are searched for dead references only after the pass has met one, which spares the
    // work in ordinary frames.
    if (dropped) {
        std::erase_if(updateList, [](const auto& e) { return !e; });
        std::erase_if(cancelableEffectList, [](const auto& e) { return !e; });
        for (auto& [name, running] : nameDictionary) std::erase_if(running, [](const auto& e) { return !e; });
    }
    // The manager follows the car only in frames in which at least one effect was advanced.
    if (!advanced) return;
    auto car = PlayerController::Find();
    const auto& config = car ? car->CustomModelConfig() : Engine::Ref<PlayerModelCustomConfig>();
    if (!config || !config->carBodyNode) return;
    // The effects follow the car body; a manager that carries the body itself stays where it is.
    Engine::Transform& body = *config->carBodyNode;
    // Moving a manager that is the body or its parent would carry the body along and shift it
    // again each frame.
    if (&body == &transform() || body.IsChildOf(transform())) return;
    transform().SetPositionAndRotation(body.position(), body.rotation());
}

template <class Pick> std::vector<Engine::Ref<BaseEffect>> ItemEffectManager::Gather(Pick pick) const
{
    // The result is a separate list, so RemoveAll can take effects out of the dictionary while
    // walking it.
    std::vector<Engine::Ref<BaseEffect>> out;
    for (const auto& [name, running] : nameDictionary)
        for (const auto& effect : running)
            if (effect && pick(*effect)) out.push_back(effect);
    return out;
}

void ItemEffectManager::RemoveAll(const std::vector<Engine::Ref<BaseEffect>>& effects)
{
    for (const auto& effect : effects) RemoveEffect(effect);
}

void ItemEffectManager::DeadRemove()
{
    // Only effects that say they end with the car's death are removed; the others keep running.
    RemoveAll(Gather([](const BaseEffect& e) { return e.IsDeadRemove(); }));
}

void ItemEffectManager::RemoveCancelable()
{
    RemoveAll(Gather([](const BaseEffect& e) { return e.WillCancelOnSpecailState(); }));
}

void ItemEffectManager::OnLevelControllerStateChangedRemove(const std::string&, const std::string&)
{
    auto level = LevelController::Instance();
    // The state names passed in are not used; the level itself is asked whether effects are
    // allowed now.
    if (level && level->NonEffectState()) RemoveCancelable();
}

void ItemEffectManager::OnGameProcessStateChangedRemove(int32_t process)
{
    if (process == static_cast<int32_t>(LevelController::GameProcess::End)) RemoveCancelable();
}

void ItemEffectManager::CancelEffect()
{
    // Works from a copy, so the walk does not depend on what the removals do to the member list.
    // Entries whose effect has already ended make RemoveEffect return false and change nothing.
    const auto cancelable = cancelableEffectList;
    for (const auto& effect : cancelable)
        if (effect) RemoveEffect(effect);
    cancelableEffectList.clear();
}

bool ItemEffectManager::CheckEffectActived(const std::string& effectName) const
{
    const auto it = nameDictionary.find(effectName);
    if (it == nameDictionary.end()) return false;
    // The name alone proves nothing, because its entry stays after the last effect has ended; a
    // live reference must be in the list.
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& e) { return static_cast<bool>(e); });
}

bool ItemEffectManager::CheckHasSameFixedTypeEffect(const BaseEffect& effect) const
{
    const std::string fixedType = effect.EffectFixedType();
    // Effects without a fixed type never match each other.
    if (fixedType.empty()) return false;
    return std::any_of(updateList.begin(), updateList.end(), [&](const Engine::Ref<BaseEffect>& other) {
        // The effect itself is left out, so a running effect can ask whether another one of its
        // type is active.
        return other && other.Get() != &effect && other->EffectFixedType() == fixedType;
    });
}

size_t ItemEffectManager::FreeCount(const std::string& effectName) const
{
    // Uses find, not the index operator, so that asking about an unknown name does not create an
    // empty pool for it.
    const auto it = itemEffectContainer.find(effectName);
    return it == itemEffectContainer.end() ? 0 : it->second.size();
}

std::vector<Engine::Ref<BaseEffect>> ItemEffectManager::RunningEffects(const std::string& effectName) const
{
    const auto it = nameDictionary.find(effectName);
    // Returns a copy, so the caller may remove effects while walking the result; it can contain
    // empty references until the next clean-up.
    return it == nameDictionary.end() ? std::vector<Engine::Ref<BaseEffect>>{} : it->second;
}
