#pragma once
// Helpers for the document tests: pushing a document's buffer into a mirror, and a log of what a
// mirror announced (collection changes of its observable dictionaries and property changes of its
// entries and of the mirror itself), each as one line of text.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "core/util/JsonExtension.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/INotifyPropertyChanged.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"
#include "engine/NetBuffer.h"
#include "engine/net/NetOutgoingMessage.h"
#include "gamedata/model/DeltaMessage.h"
#include "tests/gamedata/MessageTestSupport.h"

namespace DocumentTest {

using Corvane::DataBinding::CollectionChangedHandler;
using Corvane::DataBinding::INotifyCollectionChanged;
using Corvane::DataBinding::INotifyPropertyChanged;
using Corvane::DataBinding::NotifyCollectionChangedAction;
using Corvane::DataBinding::NotifyCollectionChangedEventArgs;
using Corvane::DataBinding::PropertyChangedHandler;
using Corvane::DataBinding::PropertyName;

// A new message of type M with every field set from the seed (MessageTest::Fill).
template <class M> std::shared_ptr<M> Filled(int seed)
{
    auto m = std::make_shared<M>();
    MessageTest::Fill(*m, seed);
    return m;
}

// Writes the document's push and applies it to the mirror; returns the pushed bytes.
template <class Document, class Mirror> std::vector<uint8_t> Push(Document& document, Mirror& mirror)
{
    auto buffer = document.GetMessageBuffer();
    auto reader = MessageTest::Reader(*buffer);
    mirror.Deserialize(reader);
    EXPECT_EQ(reader.RemainingBits(), 0u) << "the mirror read less than was written";
    return buffer->ToBytes();
}

template <class K> std::string KeyText(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return std::to_string(key);
}

class ChangeLog {
public:
    std::vector<std::string> lines;

    // The entries present are watched too.
    // "<name> Add <key>", "<name> Remove <key>", "<name> Replace <key>", "<name> Reset"; every entry
    // added is watched as "<name>[<key>].<Property>".
    template <class D> void WatchDictionary(D& dictionary, const std::string& name)
    {
        for (const auto& [key, message] : dictionary) WatchMessage(*message, name + "[" + KeyText(key) + "]");
        dictionary.AddCollectionChanged(CollectionChangedHandler(
            [this, name](INotifyCollectionChanged*, const NotifyCollectionChangedEventArgs& e) {
                const char* action = "?";
                const auto* items = e.NewItems();
                switch (e.Action()) {
                case NotifyCollectionChangedAction::Add:
                    action = "Add";
                    break;
                case NotifyCollectionChangedAction::Remove:
                    action = "Remove";
                    items = e.OldItems();
                    break;
                case NotifyCollectionChangedAction::Replace:
                    action = "Replace";
                    break;
                default:
                    lines.push_back(name + " Reset");
                    return;
                }
                for (const auto& item : *items) {
                    auto pair = item.template To<typename D::Pair>();
                    ASSERT_TRUE(pair.has_value());
                    lines.push_back(name + " " + action + " " + KeyText(pair->first));
                    if (e.Action() == NotifyCollectionChangedAction::Add)
                        WatchMessage(*pair->second, name + "[" + KeyText(pair->first) + "]");
                }
            }));
    }

    // "<prefix>.<Property>" for every PropertyChanged of the message.
    void WatchMessage(INotifyPropertyChanged& message, const std::string& prefix)
    {
        message.AddPropertyChanged(PropertyChangedHandler([this, prefix](INotifyPropertyChanged*, PropertyName name) {
            lines.push_back(prefix + "." + std::string(name ? *name : "*"));
        }));
    }

    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Every dictionary of a mirror message, by its section name.
template <class Mirror> void WatchSections(ChangeLog& log, Mirror& mirror)
{
    std::apply(
        [&](const auto&... section) {
            (log.WatchDictionary(mirror.*(section.dictionary), std::string(section.name)), ...);
        },
        Mirror::Sections());
}

// A null text leaves the server as the empty text, so mirrors are compared with nulls read as "".
inline void NullsAsEmpty(nlohmann::json& j)
{
    if (j.is_null())
        j = "";
    else if (j.is_structured())
        for (auto& child : j) NullsAsEmpty(child);
}

template <class M> nlohmann::json Json(const M& message)
{
    nlohmann::json j = message;
    NullsAsEmpty(j);
    return j;
}

} // namespace DocumentTest
