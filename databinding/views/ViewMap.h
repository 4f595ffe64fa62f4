#pragma once
// ViewMap: the element -> view map of a collection binding, in insertion order. Elements are
// boxed values compared as .NET Equals does (objects by identity, values by value).
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/reflection/Value.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {

class ViewMap {
public:
    using Entry = std::pair<Engine::Value, Engine::Ref<Engine::GameObject>>;

    // The element's view; null when the element has none.
    const Engine::Ref<Engine::GameObject>* Find(const Engine::Value& element) const
    {
        for (const Entry& e : entries)
            if (e.first == element) return &e.second;
        return nullptr;
    }
    bool Contains(const Engine::Value& element) const { return Find(element) != nullptr; }
    // Adds the element, or replaces its view.
    void Set(const Engine::Value& element, Engine::Ref<Engine::GameObject> view)
    {
        for (Entry& e : entries)
            if (e.first == element) {
                e.second = std::move(view);
                return;
            }
        entries.emplace_back(element, std::move(view));
    }
    bool Remove(const Engine::Value& element)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == element) {
                entries.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { entries.clear(); }
    int32_t Count() const { return static_cast<int32_t>(entries.size()); }
    bool Empty() const { return entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

} // namespace Corvane::DataBinding
