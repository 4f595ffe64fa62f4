#pragma once
// BindUtility: shortcuts over BindingManager::Instance() for view models. Registering under a
// name that is taken, or a null source, is skipped without a message.
//
//   void Start() override { BindUtility::AddSource(*this, "ShopViewModel"); }
//   void OnDestroy() override { BindUtility::RemoveSource(*this); }
#include <string_view>

namespace Engine {
class Object;
class Value;
} // namespace Engine

class BindUtility {
public:
    static void AddSource(const Engine::Value& source, std::string_view name);
    static void AddSource(const Engine::Object& source, std::string_view name);
    static void RemoveSource(const Engine::Value& source);
    static void RemoveSource(const Engine::Object& source);
};
