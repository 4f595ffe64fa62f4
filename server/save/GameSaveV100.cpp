#include "server/save/GameSaveV100.h"

#include "server/save/DatabaseService.h"

namespace Corvane::Client {

using Corvane::Zandrel::SaveDocKind;

bool GameSaveV100::Load()
{
    playerDoc = store_.LoadFromJson(SaveDocKind::Player);
    inventoryDoc = store_.LoadFromJson(SaveDocKind::Inventory);
    stateDoc = store_.LoadFromJson(SaveDocKind::State);
    return playerDoc && inventoryDoc && stateDoc;
}

void GameSaveV100::Setup()
{
    // The documents were just read from their text, so they are the store's own copies.
    store_.SetDocument(SaveDocKind::Player, playerDoc);
    store_.SetDocument(SaveDocKind::Inventory, inventoryDoc);
    store_.SetDocument(SaveDocKind::State, stateDoc);
}

} // namespace Corvane::Client
