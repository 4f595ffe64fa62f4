#pragma once
// Names the list entries of a panel after their items, so that tests and scripts press them by id
// ("ShopMessageBox/Gold/Items/Shop01_Gold_A/ClickCommand"). An entry is a descendant with a data
// context whose source the given function names; others keep their names.
#include <functional>
#include <optional>
#include <string>

#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Value;
} // namespace Engine

namespace Corvane::Zandrel {

void NameEntriesByItem(const Engine::Ref<Engine::GameObject>& panel,
                       const std::function<std::optional<std::string>(const Engine::Value& source)>& nameOf);

} // namespace Corvane::Zandrel
