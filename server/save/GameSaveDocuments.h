#pragma once
// The game's three documents as the save store keeps them: Player, Inventory and State in their
// JSON save form (DocumentJson).
#include "server/save/SaveDocumentType.h"

namespace Corvane::Zandrel {

SaveDocumentTypes GameSaveDocuments();

} // namespace Corvane::Zandrel
