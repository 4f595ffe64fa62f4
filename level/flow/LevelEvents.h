#pragma once
// The level's events: raised by the car, the enemies, the pickups and the drops where a thing
// happens, heard by whoever keeps or shows the run (the HUD's view model, the KPIs, the missions,
// the combo). Each is raised inside the caller's call and reaches its listeners in the order they
// subscribed; with no listener nothing happens.
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

#include <cstdint>
#include <string>

namespace Corvane::Zandrel {

struct LevelEvents {
    // An enemy car was killed with credit: its kill score (base and its own bonus).
    Engine::Event<float> EnemyKilled;
    // A kill counted for the run's score (the combo counts it).
    Engine::Event<> KillScored;
    // The player car died (true), or left its dead state (false).
    Engine::Event<bool> CarDead;
    // A pickup was collected from a drop (a drop-collection point).
    Engine::Event<> DropCollected;
    // A pickup put an item in the run's bag: its id, type and count.
    Engine::Event<const std::string&, ItemType, int32_t> PickupCollected;
    // A coin pickup: its kind and amount.
    enum class Coin { Diamond, Ruble, Exp };
    Engine::Event<Coin, int32_t> CoinCollected;
    // The section's boss died.
    Engine::Event<> BossBeaten;
    // The level controller's announcements: the boss comes, the king comes, the king was beaten.
    Engine::Event<> BossComing;
    Engine::Event<> KingComing;
    Engine::Event<> KingBeaten;
    // The player car went into its fever (sprint) state.
    Engine::Event<> FeverStarted;
    // The run starts: the power-ups chosen in the start box are used (once per level).
    Engine::Event<> StartPropsUsed;
    // The run is complete: the car drives its finish.
    Engine::Event<> RunCompleted;
    // The run ended and goes to its settlement.
    Engine::Event<> RunEnded;
    // The revive screen's answers: the player gave the run up, or took the revive (after the
    // level revived the car).
    Engine::Event<> RunGivenUp;
    Engine::Event<> ReviveTaken;
    // The settlement screen opened with the run's result.
    Engine::Event<> SettlementOpened;
};

} // namespace Corvane::Zandrel
