#pragma once
// Prefab files name components by type, and a static library keeps a component's reflection table
// only when something links its object file. A scene builder that loads prefabs calls this once so
// that every binder, selector, collection view and data context of this library can be named.
namespace Corvane::DataBinding {

void LinkPrefabTypes();

} // namespace Corvane::DataBinding
