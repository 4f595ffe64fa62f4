/*
 * Pairs each game document class with its JSON converters, DocumentJson::ToJson for writing and
 * DocumentJson::Load for reading, so the store can handle all three through type-erased functions.
 */
#include "server/save/GameSaveDocuments.h"

#include <memory>
#include <string>
#include <string_view>

#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"

namespace Corvane::Zandrel {

namespace {

// D is named at each call, since the name argument alone can not deduce it.
template <class D> SaveDocumentType TypeOf(const char* name)
{
    return SaveDocumentType::Of<D>(
        name, [](const D& document) { return DocumentJson::ToJson(document); },
        [](std::string_view json) { return DocumentJson::Load<D>(json); });
}

} // namespace

SaveDocumentTypes GameSaveDocuments()
{
    SaveDocumentTypes types;
    types.player = TypeOf<Player>("Player");
    types.inventory = TypeOf<Inventory>("Inventory");
    types.state = TypeOf<State>("State");
    return types;
}

} // namespace Corvane::Zandrel
