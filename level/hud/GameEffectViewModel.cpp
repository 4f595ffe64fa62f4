/*
 * Relays the player car's injury event to an animator trigger offered to the HUD's bindings. Start
 * looks the car up once and registers the binding source, and OnDestroy undoes both. Without a car
 * at that moment the source is still registered, but no injury reaches the trigger.
 */
#include "level/hud/GameEffectViewModel.h"

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT(GameEffectViewModel, Corvane::DataBinding::BindableComponent)
{
    prop("PlayerBeInjuredTrigger", &GameEffectViewModel::PlayerBeInjuredTrigger);
}

GameEffectViewModel::GameEffectViewModel()
    : playerBeInjuredTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

// The copy gets its own trigger and no subscription; it subscribes in its own Start.
GameEffectViewModel::GameEffectViewModel(const GameEffectViewModel& other)
    : Cloneable(other), playerBeInjuredTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

GameEffectViewModel::~GameEffectViewModel() = default;

void GameEffectViewModel::Start()
{
    if (auto car = PlayerController::Find())
        playerBeInjured = car->OnPlayerBeInjured.Subscribe([this] { playerBeInjuredTrigger->SetTrigger(); });
    BindUtility::AddSource(*this, BindName);
}

void GameEffectViewModel::OnDestroy()
{
    playerBeInjured.Reset();
    BindUtility::RemoveSource(*this);
}
