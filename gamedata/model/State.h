#pragma once
// State (Corvane.Zandrel.State): the server's document of the player's progress. It wraps one
// StateMessageEx. The nine dictionary properties (document bits 0 to 8) are replaced only by a
// different dictionary (other keys or other message instances), which marks the bit; the two bit
// sets (document bits 9 and 10) forward a different value to the message's setter (message bits 0
// and 1, which notify). Equal values do nothing.
//
// The document-only values (the AI counters, the generated ranking rivals and their dates, the
// pending grants) are plain read and write, never synchronised, only saved. The JSON save form is
// in DocumentJson.h.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/records/MarkableObject.h"
#include "engine/DateTime.h"
#include "gamedata/model/FakePlayerItem.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/StateMessage.h"

namespace Engine {
class NetOutgoingMessage;
}

namespace Corvane::Zandrel {

// Ranking rivals by instance id.
using FakePlayerDictionary = std::map<int64_t, std::shared_ptr<FakePlayerItem>>;

class State : public MarkableObject {
public:
    static constexpr int TriggerTutorialStateBit = 9;
    static constexpr int GameStorageFlagStateBit = 10;

    State();

    StateMessageEx& Message() { return *message; }
    const StateMessageEx& Message() const { return *message; }

    // ---- kept by the document alone
    int32_t AIAttackAmount() const { return aiAttackAmount; }
    void SetAIAttackAmount(int32_t value) { aiAttackAmount = value; }
    int32_t AIRobbedAmount() const { return aiRobbedAmount; }
    void SetAIRobbedAmount(int32_t value) { aiRobbedAmount = value; }
    int32_t FakePlayerLevelID() const { return fakePlayerLevelID; }
    void SetFakePlayerLevelID(int32_t value) { fakePlayerLevelID = value; }
    Engine::DateTime NewFakePlayerDate() const { return newFakePlayerDate; }
    void SetNewFakePlayerDate(Engine::DateTime value) { newFakePlayerDate = value; }
    Engine::DateTime LevelRankRefreshDate() const { return levelRankRefreshDate; }
    void SetLevelRankRefreshDate(Engine::DateTime value) { levelRankRefreshDate = value; }
    FakePlayerDictionary& FakePlayerItems() { return fakePlayerItems; }
    const FakePlayerDictionary& FakePlayerItems() const { return fakePlayerItems; }
    void SetFakePlayerItems(FakePlayerDictionary value) { fakePlayerItems = std::move(value); }
    bool RankIsNew() const { return rankIsNew; }
    void SetRankIsNew(bool value) { rankIsNew = value; }
    Engine::DateTime RankNewFakePlayerDate() const { return rankNewFakePlayerDate; }
    void SetRankNewFakePlayerDate(Engine::DateTime value) { rankNewFakePlayerDate = value; }
    Engine::DateTime RankRefreshDate() const { return rankRefreshDate; }
    void SetRankRefreshDate(Engine::DateTime value) { rankRefreshDate = value; }
    FakePlayerDictionary& RankFakePlayerItems() { return rankFakePlayerItems; }
    const FakePlayerDictionary& RankFakePlayerItems() const { return rankFakePlayerItems; }
    void SetRankFakePlayerItems(FakePlayerDictionary value) { rankFakePlayerItems = std::move(value); }
    // Rewards the server decided and a screen hands over later (a robbery's reward, which the master
    // map grants with AddInventoryData): one entry per item, empty when nothing is pending. Saved
    // only while not empty, so a save without the member has nothing pending.
    std::vector<Reward>& PendingGrants() { return pendingGrants; }
    const std::vector<Reward>& PendingGrants() const { return pendingGrants; }
    void SetPendingGrants(std::vector<Reward> value) { pendingGrants = std::move(value); }
    // The luck spin: the time of the last free spin (the zero date when there was none) and the prize
    // drawn by the last spin and not yet credited (ItemType None when nothing is pending). Both are
    // saved only while set, so a save without them has never spun for free and has nothing pending.
    Engine::DateTime LastFreeLuckSpinTime() const { return lastFreeLuckSpinTime; }
    void SetLastFreeLuckSpinTime(Engine::DateTime value) { lastFreeLuckSpinTime = value; }
    const Reward& PendingLuckSpinPrize() const { return pendingLuckSpinPrize; }
    bool HasPendingLuckSpinPrize() const { return pendingLuckSpinPrize.ItemType != ItemType::None; }
    void SetPendingLuckSpinPrize(Reward value) { pendingLuckSpinPrize = std::move(value); }
    void ClearPendingLuckSpinPrize() { pendingLuckSpinPrize = Reward(); }

    // ---- synchronised
    ZANDREL_DOCUMENT_PROPERTIES(StateMessageEx, ZANDREL_STATE_DICTIONARIES)

    // The setter of dictionary I (its bit), for code that walks the list of dictionaries: a different
    // dictionary replaces the message's and marks the bit.
    template <int I>
    using SectionDictionary = typename std::tuple_element_t<I, decltype(StateMessageEx::Sections())>::Dictionary;
    template <int I> void SetSection(SectionDictionary<I> value)
    {
        constexpr auto section = std::get<I>(StateMessageEx::Sections());
        auto& current = (*message).*(section.dictionary);
        if (current == value) return;
        current = std::move(value);
        MarkDirty(I);
    }

    uint32_t TriggerTutorialState() const { return message->TriggerTutorialState(); }
    void SetTriggerTutorialState(uint32_t value);
    uint32_t GameStorageFlagState() const { return message->GameStorageFlagState(); }
    void SetGameStorageFlagState(uint32_t value);

    // The entry, or null.
    std::shared_ptr<LevelState> GetLevelState(int32_t levelID) const;
    std::shared_ptr<SubLevelState> GetSubLevelState(int32_t levelID) const;
    // Adds a locked level (LevelID, no stars, BestScore 0, StartTime = the local time now) when the
    // level has no entry; an existing entry is left as it is.
    void AddLevelItem(int32_t itemID);

    // A new outgoing buffer (see CreateDocumentBuffer) holding StateMessageEx.Serialize.
    std::shared_ptr<Engine::NetOutgoingMessage> GetMessageBuffer();

private:
    std::shared_ptr<StateMessageEx> message;
    int32_t aiAttackAmount = 0;
    int32_t aiRobbedAmount = 0;
    int32_t fakePlayerLevelID = 0;
    Engine::DateTime newFakePlayerDate;
    Engine::DateTime levelRankRefreshDate;
    FakePlayerDictionary fakePlayerItems;
    bool rankIsNew = false;
    Engine::DateTime rankNewFakePlayerDate;
    Engine::DateTime rankRefreshDate;
    FakePlayerDictionary rankFakePlayerItems;
    std::vector<Reward> pendingGrants;
    Engine::DateTime lastFreeLuckSpinTime;
    Reward pendingLuckSpinPrize;
};

} // namespace Corvane::Zandrel
