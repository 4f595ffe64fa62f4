/*
 * Creates the document's message, passes bit set changes on to it, finds and adds level entries,
 * and writes the message to a buffer. The values kept by the document alone never enter that
 * buffer, because only the message is serialised.
 */
#include "gamedata/model/State.h"

#include "core/util/TimeUtility.h"
#include "engine/net/NetOutgoingMessage.h"

namespace Corvane::Zandrel {

State::State() : message(std::make_shared<StateMessageEx>()) {}

void State::SetTriggerTutorialState(uint32_t value)
{
    // The message holds the value; the document supplies the comparison with the current one and
    // its own dirty bit.
    SetProperty(
        message->TriggerTutorialState(), value, [this](uint32_t v) { message->SetTriggerTutorialState(v); },
        TriggerTutorialStateBit);
}

void State::SetGameStorageFlagState(uint32_t value)
{
    SetProperty(
        message->GameStorageFlagState(), value, [this](uint32_t v) { message->SetGameStorageFlagState(v); },
        GameStorageFlagStateBit);
}

std::shared_ptr<LevelState> State::GetLevelState(int32_t levelID) const
{
    auto it = LevelStates().find(levelID);
    return it == LevelStates().end() ? nullptr : it->second;
}

std::shared_ptr<SubLevelState> State::GetSubLevelState(int32_t levelID) const
{
    auto it = SubLevelStates().find(levelID);
    return it == SubLevelStates().end() ? nullptr : it->second;
}

void State::AddLevelItem(int32_t itemID)
{
    if (LevelStates().count(itemID)) return;
    auto level = std::make_shared<LevelState>();
    level->SetLevelID(itemID);
    level->SetLastStarLevel(LevelStarNumber::None);
    level->SetBestStarLevel(LevelStarNumber::None);
    level->SetBestScore(0);
    level->SetUnlockState(LevelUnlockState::Lock);
    level->SetStartTime(TimeUtility::Now());
    LevelStates().emplace(itemID, std::move(level));
}

std::shared_ptr<Engine::NetOutgoingMessage> State::GetMessageBuffer()
{
    auto buffer = CreateDocumentBuffer();
    // Serialising clears the message's dirty set, so this is no mere read: a second call without
    // changes in between flags neither bit set.
    message->Serialize(*buffer);
    return buffer;
}

} // namespace Corvane::Zandrel
