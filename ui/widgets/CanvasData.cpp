/*
 * Turns the JSON text of a map into a CanvasData and checks its shape on the way. Load fetches the
 * asset and hands its text to FromJson, which reads the members through the small Read helpers,
 * nodes before sections, and finally calls OnEnable to link sections to nodes. The helpers signal
 * bad input by throwing; FromJson puts a common prefix on the message, and Load turns the
 * exception into a log line and nullptr.
 */
#include "ui/widgets/CanvasData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
using nlohmann::json;

float ReadFloat(const json& j, const char* name, float fallback = 0.0f)
{
    // Only a missing member takes the fallback; a null is present but not a number, so it throws.
    if (!j.contains(name)) return fallback;
    const json& v = j.at(name);
    if (!v.is_number()) throw std::invalid_argument(fmt::format("{0} must be a number", name));
    return v.get<float>();
}

std::vector<float> ReadFloats(const json& j, const char* name, size_t count)
{
    std::vector<float> out(count, 0.0f);
    if (!j.contains(name)) return out;
    const json& v = j.at(name);
    // The length must match exactly, since ReadVector2 and ReadRect index the result without
    // checking it: a rect of three numbers is an error, not one padded with a zero.
    if (!v.is_array() || v.size() != count)
        throw std::invalid_argument(fmt::format("{0} must be a list of {1} numbers", name, count));
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number())
            throw std::invalid_argument(fmt::format("{0} must be a list of {1} numbers", name, count));
        out[i] = v[i].get<float>();
    }
    return out;
}

Engine::Vector2 ReadVector2(const json& j, const char* name)
{
    auto f = ReadFloats(j, name, 2);
    return {f[0], f[1]};
}

Engine::Rect ReadRect(const json& j, const char* name)
{
    auto f = ReadFloats(j, name, 4);
    return {f[0], f[1], f[2], f[3]};
}

std::string ReadString(const json& j, const char* name)
{
    // Unlike the number readers, this one treats null like a missing member; both give an empty
    // string.
    if (!j.contains(name) || j.at(name).is_null()) return {};
    if (!j.at(name).is_string()) throw std::invalid_argument(fmt::format("{0} must be a text", name));
    return j.at(name).get<std::string>();
}

const json& Object(const json& j, const char* what)
{
    if (!j.is_object()) throw std::invalid_argument(fmt::format("{0} must be an object", what));
    return j;
}
} // namespace

std::string CanvasData::Node::ToString() const
{
    return fmt::format("(Node: {0}_{1})", template_, index);
}

void CanvasData::OnEnable()
{
    if (nodeList.empty()) return;
    for (auto& section : sectionList) {
        // Cleared first so that a repeated call does not add the same children twice.
        section.children.clear();
        // The entries are positions in nodeList, not the nodes' own index values. The sign is
        // tested before the cast, because -1 as size_t would be a huge number. Positions out of
        // range are skipped here, while FromJson rejects them.
        for (int32_t i : section.nodeIndexList)
            if (i >= 0 && static_cast<size_t>(i) < nodeList.size()) section.children.push_back(nodeList[i]);
    }
}

std::shared_ptr<CanvasData> CanvasData::FromJson(std::string_view text)
{
    try {
        const json root = json::parse(text);
        Object(root, "the map");
        auto data = std::make_shared<CanvasData>();
        data->width = ReadFloat(root, "width");
        data->height = ReadFloat(root, "height");
        data->sectionWidth = ReadFloat(root, "sectionWidth");
        data->sectionHeight = ReadFloat(root, "sectionHeight");
        if (root.contains("horizontalSectionCount"))
            data->horizontalSectionCount =
                Engine::ReadInteger<int32_t>(root.at("horizontalSectionCount"), "horizontalSectionCount");
        // A null background counts as none and leaves the optional empty.
        if (root.contains("backGroundInfo") && !root.at("backGroundInfo").is_null()) {
            const json& b = Object(root.at("backGroundInfo"), "backGroundInfo");
            data->backGroundInfo = BackGroundInfo{ReadString(b, "template"), ReadVector2(b, "anchoredPosition"),
                                                  ReadVector2(b, "sizeDelta"), ReadRect(b, "rect")};
        }
        if (root.contains("nodeList")) {
            const json& list = root.at("nodeList");
            if (!list.is_array()) throw std::invalid_argument("nodeList must be a list");
            for (const json& n : list) {
                Object(n, "a node");
                auto node = std::make_shared<Node>();
                // The default is the node's position, as the list has not grown yet: 0 for the
                // first node. An explicit index may differ from that position; it serves for the
                // node's name and drawing order, while sections refer to nodes by position.
                node->index = static_cast<int32_t>(data->nodeList.size());
                if (n.contains("index")) node->index = Engine::ReadInteger<int32_t>(n.at("index"), "index");
                if (n.contains("lowDepth")) {
                    if (!n.at("lowDepth").is_boolean()) throw std::invalid_argument("lowDepth must be true or false");
                    node->lowDepth = n.at("lowDepth").get<bool>();
                }
                node->template_ = ReadString(n, "template");
                node->anchoredPosition = ReadVector2(n, "anchoredPosition");
                node->sizeDelta = ReadVector2(n, "sizeDelta");
                // Guarded because ReadFloats returns four zeros for a missing member, which would
                // overwrite the identity rotation.
                if (n.contains("localRotation")) {
                    auto q = ReadFloats(n, "localRotation", 4);
                    node->localRotation = Engine::Quaternion(q[0], q[1], q[2], q[3]);
                }
                node->metadata = ReadString(n, "metadata");
                node->rect = ReadRect(n, "rect");
                data->nodeList.push_back(std::move(node));
            }
        }
        if (root.contains("sectionList")) {
            const json& list = root.at("sectionList");
            if (!list.is_array()) throw std::invalid_argument("sectionList must be a list");
            for (const json& s : list) {
                Object(s, "a section");
                Section section;
                section.rect = ReadRect(s, "rect");
                if (s.contains("nodeIndexList")) {
                    const json& indexes = s.at("nodeIndexList");
                    if (!indexes.is_array()) throw std::invalid_argument("nodeIndexList must be a list");
                    for (const json& i : indexes) {
                        const auto index = Engine::ReadInteger<int32_t>(i, "nodeIndexList");
                        // The nodes have been read by now, wherever nodeList stands in the text,
                        // so with three nodes 2 is accepted and 3 is refused.
                        if (index < 0 || static_cast<size_t>(index) >= data->nodeList.size())
                            throw std::invalid_argument(fmt::format("node index {0} is not in nodeList", index));
                        section.nodeIndexList.push_back(index);
                    }
                }
                data->sectionList.push_back(std::move(section));
            }
        }
        data->OnEnable();
        return data;
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(fmt::format("CanvasData: {0}", e.what()));
    } catch (const json::exception& e) {
        // Errors of the JSON library, such as a syntax error found by parse, leave as the same
        // type that is used for wrong members.
        throw std::invalid_argument(fmt::format("CanvasData: {0}", e.what()));
    }
}

std::shared_ptr<CanvasData> CanvasData::Load(const std::string& path)
{
    auto asset = Engine::Resources::Load(path);
    if (!asset) return nullptr;
    try {
        return FromJson(asset->text());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(fmt::format("{0} ({1})", e.what(), path));
        return nullptr;
    }
}
