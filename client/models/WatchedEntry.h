#pragma once
// WatchedEntry<M>: the pushed entry an item model holds, with the model's handler on the entry's
// property changes. Replacing or dropping the entry (or destroying the holder) unsubscribes, so an
// entry that outlives its model never calls into it.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "databinding/INotifyPropertyChanged.h"

namespace Corvane::Zandrel {

template <class M> class WatchedEntry {
public:
    // Called with the changed property's name (empty when every property may have changed).
    using OnChange = std::function<void(std::string_view)>;

    WatchedEntry() = default;
    WatchedEntry(const WatchedEntry&) = delete;
    WatchedEntry& operator=(const WatchedEntry&) = delete;
    ~WatchedEntry() { Reset(); }

    void Set(std::shared_ptr<M> next, OnChange onChange)
    {
        Reset();
        entry = std::move(next);
        if (!entry) return;
        handler = DataBinding::PropertyChangedHandler(
            [onChange = std::move(onChange)](DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name) {
                if (onChange) onChange(name ? *name : std::string_view());
            });
        entry->AddPropertyChanged(handler);
    }
    void Reset()
    {
        if (entry) entry->RemovePropertyChanged(handler);
        entry.reset();
        handler = nullptr;
    }
    const std::shared_ptr<M>& Get() const { return entry; }
    M* operator->() const { return entry.get(); }
    explicit operator bool() const { return entry != nullptr; }

private:
    std::shared_ptr<M> entry;
    DataBinding::PropertyChangedHandler handler;
};

// A change handler that announces each change of the entry again on the model, under the same name.
// When `source` is given, a change of it also announces `dependent` (a model property computed from
// it). The handler keeps the two views: pass names that outlive it (literals).
template <class Model>
std::function<void(std::string_view)> ForwardChanges(Model* model, std::string_view source = {},
                                                     std::string_view dependent = {})
{
    return [model, source, dependent](std::string_view name) {
        if (name.empty()) {
            model->PubNotifyAllPropertiesChanged();
            return;
        }
        model->PubNotifyPropertyChanged(name);
        if (!source.empty() && name == source) model->PubNotifyPropertyChanged(dependent);
    };
}

} // namespace Corvane::Zandrel
