/*
 * Matches named sources with the data contexts that wait for those names, and pushes the source,
 * or null, into them through SetSource. Two pairs of containers are kept in step: name to source
 * with source to name, and name to contexts with context to name; a change to one half needs the
 * same change in the other. Either side may register first, since AddSource ends by binding the
 * contexts already waiting and AddDataContext looks for a source already present. Removing a
 * source leaves its contexts registered, so a later AddSource under that name reaches them again.
 */
#include "databinding/BindingManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "databinding/detail/ObjectText.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

namespace Corvane::DataBinding {

namespace {

std::string ContextText(const Engine::Ref<IDataContext>& dc)
{
    IDataContext* p = dc.Get();
    if (!p) return "null";
    // This casts across to an unrelated base: a context that is not also an engine object gets the
    // fixed word below.
    if (auto* o = dynamic_cast<const Engine::Object*>(p)) return o->ToString();
    return "IDataContext";
}

// Identity of a registered source: the same object (a destroyed engine object matches nothing).
bool SameSource(const Engine::Value& a, const Engine::Value& b)
{
    // Null equals nothing here, not even another null, so a lookup cannot hit an entry whose
    // object has been destroyed.
    if (a.IsNull() || b.IsNull()) return false;
    const Engine::IReflectable* ra = a.AsReflectable();
    const Engine::IReflectable* rb = b.AsReflectable();
    // A reflectable compared with a plain value is a pointer against null, hence unequal. Only
    // when neither side is reflectable does value equality decide, so two equal plain values count
    // as one source.
    if (ra || rb) return ra == rb;
    return a == b;
}

} // namespace

BindingManager& BindingManager::Instance()
{
    struct Nested {
        static BindingManager& Get()
        {
            static BindingManager instance;
            return instance;
        }
    };
    return Nested::Get();
}

void BindingManager::Trace(const std::string& line) const
{
    if (enableDebug) Engine::Debug::Log(line);
}

// A linear scan, because SameSource offers equality but no ordering. The iterator lasts only until
// the vector changes, so callers that go on to modify it copy the name out first.
std::vector<std::pair<Engine::Value, std::string>>::iterator BindingManager::FindSource(const Engine::Value& source)
{
    return std::find_if(sourceNameDictionary.begin(), sourceNameDictionary.end(),
                        [&](const auto& e) { return SameSource(e.first, source); });
}

std::vector<std::pair<Engine::Ref<IDataContext>, std::string>>::iterator
BindingManager::FindDataContext(const IDataContext* dc)
{
    // Without the test on dc, a null argument would match the first entry whose context is gone.
    return std::find_if(dataContextNameDictionary.begin(), dataContextNameDictionary.end(),
                        [&](const auto& e) { return dc && e.first.Get() == dc; });
}

// Both containers are swept together. A dead entry left in sourceDictionary would keep its name
// occupied, and AddSource would refuse the replacement object as already added.
void BindingManager::DropDeadSources()
{
    for (auto it = sourceDictionary.begin(); it != sourceDictionary.end();) {
        if (it->second.IsNull())
            it = sourceDictionary.erase(it);
        else
            ++it;
    }
    std::erase_if(sourceNameDictionary, [](const auto& e) { return e.first.IsNull(); });
}

void BindingManager::DropDeadDataContexts()
{
    std::erase_if(dataContextNameDictionary, [](const auto& e) { return !e.first; });
    for (auto it = dataContextDictionary.begin(); it != dataContextDictionary.end();) {
        // A list holding one live and one dead context keeps its entry with one element; a list
        // holding only dead ones loses the entry too.
        std::erase_if(it->second, [](const Engine::Ref<IDataContext>& r) { return !r; });
        if (it->second.empty())
            it = dataContextDictionary.erase(it);
        else
            ++it;
    }
}

void BindingManager::AddSource(const Engine::Value& source, std::optional<std::string_view> name)
{
    if (!name) throw std::invalid_argument("name is null");
    if (source.IsNull()) throw std::invalid_argument("source is null");
    Trace(fmt::format("AddSource, sourceName={0}, source={1}", *name, source.ToString()));
    // The sweep has to come before the two duplicate checks, so that a destroyed source no longer
    // blocks its name.
    DropDeadSources();
    if (sourceDictionary.find(*name) != sourceDictionary.end()) {
        Engine::Debug::LogWarning(fmt::format("Source {0} is already added.", *name));
        return;
    }
    if (auto it = FindSource(source); it != sourceNameDictionary.end()) {
        // One object, one name: a second name would leave the first one dangling on removal.
        Engine::Debug::LogWarning(fmt::format("Source {0} is already added as {1}.", *name, it->second));
        return;
    }
    const std::string key(*name);
    sourceDictionary.emplace(key, source);
    sourceNameDictionary.emplace_back(source, key);
    // Both containers are filled before binding, because SetSource may run code that calls back
    // into the manager and expects to find the source.
    BindSource(key);
}

void BindingManager::RemoveSource(const Engine::Value& source)
{
    if (source.IsNull()) throw std::invalid_argument("source");
    Trace(fmt::format("RemoveSource, source={0}", source.ToString()));
    auto it = FindSource(source);
    if (it == sourceNameDictionary.end()) return;
    // Copied, because the erase below destroys the string that the iterator refers to.
    const std::string name = it->second;
    sourceNameDictionary.erase(it);
    sourceDictionary.erase(name);
    // Unbinding comes last: a context that registers while it runs no longer finds the departing
    // source.
    UnbindSource(name);
}

Engine::Value BindingManager::GetSource(std::optional<std::string_view> name)
{
    if (!name) throw std::invalid_argument("name is null");
    auto it = sourceDictionary.find(*name);
    // An entry whose object was destroyed is not swept here, but its value reads as null, the same
    // answer as for an unknown name.
    return it != sourceDictionary.end() ? it->second : Engine::Value();
}

std::optional<std::string> BindingManager::GetSourceName(const Engine::Value& source)
{
    // A null source matches nothing and gives nullopt, where RemoveSource and RefreshSource would
    // throw.
    auto it = FindSource(source);
    if (it == sourceNameDictionary.end()) return std::nullopt;
    return it->second;
}

std::vector<Engine::Ref<IDataContext>> BindingManager::GetDataContexts(std::string_view sourceName)
{
    std::vector<Engine::Ref<IDataContext>> out;
    auto it = dataContextDictionary.find(sourceName);
    if (it != dataContextDictionary.end())
        for (const auto& r : it->second)
            if (r) out.push_back(r);
    return out;
}

void BindingManager::RefreshSource(const Engine::Value& source)
{
    if (source.IsNull()) throw std::invalid_argument("source");
    auto it = FindSource(source);
    if (it == sourceNameDictionary.end()) return;
    const std::string name = it->second;
    Trace(fmt::format("RefreshSource, source={0}", source.ToString()));
    // If a context removes the source while being unbound, BindSource finds no entry for the name
    // and stops.
    UnbindSource(name);
    BindSource(name);
}

void BindingManager::BindSource(const std::string& sourceName)
{
    auto list = dataContextDictionary.find(sourceName);
    auto src = sourceDictionary.find(sourceName);
    if (list == dataContextDictionary.end() || src == sourceDictionary.end()) return;
    Trace("BindSource: " + sourceName);
    // Setting a source runs bindings, which may register or remove contexts: walk a snapshot.
    const auto contexts = list->second;
    // The value is copied as well, since a callback may erase the map entry. A context added
    // during the walk is missing from the snapshot, but AddDataContext binds it itself.
    const Engine::Value source = src->second;
    for (const auto& dc : contexts)
        if (IDataContext* p = dc.Get()) p->SetSource(source);
}

void BindingManager::UnbindSource(const std::string& sourceName)
{
    auto list = dataContextDictionary.find(sourceName);
    if (list == dataContextDictionary.end()) return;
    Trace("UnbindSource: " + sourceName);
    const auto contexts = list->second;
    // Get is asked for each context in turn, as an earlier SetSource may have destroyed a later
    // one.
    for (const auto& dc : contexts)
        if (IDataContext* p = dc.Get()) p->SetSource(Engine::Value());
}

void BindingManager::AddDataContext(const Engine::Ref<IDataContext>& dataContext,
                                    std::optional<std::string_view> sourceName)
{
    if (!dataContext) throw std::invalid_argument("dataContext is null");
    if (!sourceName) throw std::invalid_argument("sourceName is null");
    Trace(fmt::format("AddDataContext: {0}, require source: {1}", ContextText(dataContext), *sourceName));
    DropDeadDataContexts();
    // A context waits for one name at a time: asking for a second name is refused until
    // RemoveDataContext has been called.
    if (FindDataContext(dataContext.Get()) != dataContextNameDictionary.end()) {
        Engine::Debug::LogError(fmt::format("DataContext {0} is already registered.", ContextText(dataContext)));
        return;
    }
    const std::string name(*sourceName);
    dataContextDictionary[name].push_back(dataContext);
    dataContextNameDictionary.emplace_back(dataContext, name);
    auto src = sourceDictionary.find(name);
    // Only dead contexts were swept above, so the source found may be a destroyed object; the
    // context then waits for the next AddSource.
    if (src != sourceDictionary.end() && !src->second.IsNull()) dataContext->SetSource(src->second);
}

void BindingManager::RemoveDataContext(const Engine::Ref<IDataContext>& dataContext)
{
    IDataContext* dc = dataContext.Get();
    if (!dc) return;
    Trace(fmt::format("RemoveDataContext: {0}", ContextText(dataContext)));
    auto entry = FindDataContext(dc);
    auto list = entry != dataContextNameDictionary.end() ? dataContextDictionary.find(entry->second)
                                                         : dataContextDictionary.end();
    if (list == dataContextDictionary.end()) {
        Engine::Debug::LogError(fmt::format("DataContext {0} is unregistered.", ContextText(dataContext)));
        return;
    }
    std::erase_if(list->second, [&](const Engine::Ref<IDataContext>& r) { return r.Get() == dc || !r; });
    if (list->second.empty()) dataContextDictionary.erase(list);
    dataContextNameDictionary.erase(entry);
    // SetSource runs after the last use of both iterators, because a callback into the manager
    // could invalidate them.
    dc->SetSource(Engine::Value());
}

void BindingManager::Clear()
{
    // Walks a copy, since SetSource may add or remove contexts and so change the map being
    // iterated.
    const auto lists = dataContextDictionary;
    for (const auto& [name, contexts] : lists)
        for (const auto& dc : contexts)
            if (IDataContext* p = dc.Get()) p->SetSource(Engine::Value());
    dataContextDictionary.clear();
    dataContextNameDictionary.clear();
    sourceDictionary.clear();
    sourceNameDictionary.clear();
}

} // namespace Corvane::DataBinding
