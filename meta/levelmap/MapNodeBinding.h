#pragma once
// What the map canvases share: reading node metadata texts into records, and the data context of a
// node's view.
//
// A metadata record is a JSON object read with type names; its record type is registered only as
// itself, so a "$type" naming any other type is refused. A text that does not read is logged once
// (when the canvas loads its dictionary) and its nodes stay unbound.
#include <map>
#include <memory>
#include <string>

#include "core/util/JsonExtension.h"
#include "databinding/IDataContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Value.h"
#include "ui/widgets/CanvasData.h"

namespace Corvane::Zandrel::MapNodeBinding {

// The record of a metadata text (type names honoured); null for a text that does not read.
template <class M> std::shared_ptr<M> ReadTyped(const std::string& text, std::string* error = nullptr)
{
    try {
        return JsonExtension::FromJsonWithTypeName<std::shared_ptr<M>>(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// The record of a metadata text read without type names; null for a text that does not read.
template <class M> std::shared_ptr<M> ReadPlain(const std::string& text)
{
    if (text.empty()) return nullptr;
    try {
        return JsonExtension::FromJson<std::shared_ptr<M>>(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Each distinct non-empty text of the map once, in node order; a text that does not read is kept
// as null and logged (once).
template <class M> std::map<std::string, std::shared_ptr<M>> LoadDictionary(const CanvasData* data, const char* owner)
{
    std::map<std::string, std::shared_ptr<M>> dictionary;
    if (!data) return dictionary;
    for (const auto& node : data->nodeList) {
        if (!node || node->metadata.empty() || dictionary.count(node->metadata)) continue;
        std::string error;
        auto record = ReadTyped<M>(node->metadata, &error);
        if (!record)
            Engine::Debug::LogWarning(std::string(owner) + ": node metadata '" + node->metadata + "' does not read (" +
                                      error + "); the node stays unbound");
        dictionary.emplace(node->metadata, std::move(record));
    }
    return dictionary;
}

// Sets the source of the view's data context, when it has one.
inline void SetSource(const Engine::Ref<Engine::GameObject>& view, const Engine::Value& source)
{
    if (!view) return;
    if (auto context = view->GetComponent<DataBinding::IDataContext>()) context->SetSource(source);
}

} // namespace Corvane::Zandrel::MapNodeBinding
