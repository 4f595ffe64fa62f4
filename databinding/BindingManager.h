#pragma once
// BindingManager: the process-wide registry of named binding sources and of the data contexts
// waiting for them. Whichever comes first, a context gets its source as soon as both are
// registered, and loses it when either goes away.
//
//   BindingManager::Instance().AddSource(BindingUtility::ObjectValue(*this), "ShopViewModel");
//   BindingManager::Instance().AddDataContext(dataContextRef, "ShopViewModel");
//
// Misuse throws std::invalid_argument: a null (nullopt) name ("name is null", "sourceName is
// null"), a null source ("source is null" / "source"), a null data context ("dataContext is null").
// Setup mistakes are logged and change nothing: "Source {0} is already added." (warning),
// "DataContext {0} is already registered.", "DataContext {0} is unregistered.".
// A source that is an engine object which was destroyed, and a data context that was destroyed,
// count as gone: they are dropped from the registry when next met.
// With enableDebug set, every operation writes a trace line to the engine's plain log.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "databinding/IDataContext.h"
#include "engine/Ref.h"
#include "engine/reflection/Value.h"

namespace Corvane::DataBinding {

class BindingManager {
public:
    static BindingManager& Instance();

    BindingManager() = default;
    BindingManager(const BindingManager&) = delete;
    BindingManager& operator=(const BindingManager&) = delete;

    void AddSource(const Engine::Value& source, std::optional<std::string_view> name);
    void RemoveSource(const Engine::Value& source);
    // The source registered under the name, or null.
    Engine::Value GetSource(std::optional<std::string_view> name);
    // Unbinds and binds again every context waiting for this source.
    void RefreshSource(const Engine::Value& source);
    void AddDataContext(const Engine::Ref<IDataContext>& dataContext, std::optional<std::string_view> sourceName);
    void RemoveDataContext(const Engine::Ref<IDataContext>& dataContext);
    // Clears the source of every registered context, then forgets everything.
    void Clear();

    // The name the source is registered under (nullopt when it is not).
    std::optional<std::string> GetSourceName(const Engine::Value& source);
    // The contexts waiting for a name, in the order they registered.
    std::vector<Engine::Ref<IDataContext>> GetDataContexts(std::string_view sourceName);

    bool enableDebug = false;

private:
    void BindSource(const std::string& sourceName);
    void UnbindSource(const std::string& sourceName);
    void Trace(const std::string& line) const;
    void DropDeadSources();
    void DropDeadDataContexts();
    std::vector<std::pair<Engine::Ref<IDataContext>, std::string>>::iterator FindDataContext(const IDataContext* dc);
    std::vector<std::pair<Engine::Value, std::string>>::iterator FindSource(const Engine::Value& source);

    // Name -> contexts waiting for it (an entry only while its list is not empty).
    std::map<std::string, std::vector<Engine::Ref<IDataContext>>, std::less<>> dataContextDictionary;
    // Context -> the name it waits for, in registration order.
    std::vector<std::pair<Engine::Ref<IDataContext>, std::string>> dataContextNameDictionary;
    std::map<std::string, Engine::Value, std::less<>> sourceDictionary;
    std::vector<std::pair<Engine::Value, std::string>> sourceNameDictionary;
};

} // namespace Corvane::DataBinding
