/*
 * Turns entries of the material list into engine materials and teaches the prefab reader and
 * writer to handle materials and shaders by name. ParseMaterial does the work and reports a bad
 * list by throwing. LoadMaterial turns that into a log line and nullptr, while the prefab form
 * lets the exception pass to its caller. Nothing is cached, so each lookup reads and parses the
 * text again.
 */
#include "level/render/RenderContent.h"

#include "engine/Log.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

Engine::Color ColorOf(const nlohmann::json& v)
{
    // The alpha is required: [1, 0, 0] is refused, not completed with 1. An element that is not a
    // number makes get throw a json exception instead.
    if (!v.is_array() || v.size() != 4) throw std::invalid_argument("a colour is [r, g, b, a]");
    return Engine::Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
}

Engine::Vector4 VectorOf(const nlohmann::json& v)
{
    if (!v.is_array() || v.size() != 4) throw std::invalid_argument("a vector is [x, y, z, w]");
    return Engine::Vector4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
}

// The material of that name from the list; throws std::runtime_error for a bad list.
std::shared_ptr<Engine::Material> ParseMaterial(const std::string& name)
{
    const auto text = Engine::Resources::LoadText(RenderContent::MaterialsPath);
    if (!text) throw std::runtime_error(std::string("missing ") + RenderContent::MaterialsPath);
    try {
        const auto root = nlohmann::json::parse(*text);
        for (const auto& row : root.at("materials")) {
            // The first row with the name wins, and later duplicates are not reached. A row
            // without a name throws, so it breaks lookups of the materials listed after it but not
            // of those before it.
            if (row.at("name").get<std::string>() != name) continue;
            auto material =
                std::make_shared<Engine::Material>(Engine::Shader::Find(row.value("shader", std::string())));
            material->SetName(name);
            if (row.contains("floats"))
                for (const auto& [key, value] : row.at("floats").items()) material->SetFloat(key, value.get<float>());
            if (row.contains("colors"))
                for (const auto& [key, value] : row.at("colors").items()) material->SetColor(key, ColorOf(value));
            if (row.contains("vectors"))
                for (const auto& [key, value] : row.at("vectors").items()) material->SetVector(key, VectorOf(value));
            if (row.contains("keywords"))
                for (const auto& keyword : row.at("keywords")) material->EnableKeyword(keyword.get<std::string>());
            return material;
        }
    } catch (const nlohmann::json::exception& e) {
        // Both handlers rethrow as runtime_error with the path in front, so a caller sees one
        // exception type for a bad list. This one covers syntax errors, missing keys and wrong
        // types; the next adds the material's name for a colour or vector of the wrong shape.
        throw std::runtime_error(std::string(RenderContent::MaterialsPath) + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string(RenderContent::MaterialsPath) + ": " + name + ": " + e.what());
    }
    // An unknown name is not an error here: it gives nullptr without an exception, so LoadMaterial
    // logs nothing for it.
    return nullptr;
}

} // namespace

std::shared_ptr<Engine::Material> RenderContent::LoadMaterial(const std::string& name)
{
    try {
        return ParseMaterial(name);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
        return nullptr;
    }
}

void RenderContent::RegisterForms()
{
    Engine::PrefabJson::RegisterAssetType(
        Engine::Type::Of<Engine::Material>(),
        [](const std::string& name) {
            auto material = ParseMaterial(name);
            return material ? Engine::Value::From(material) : Engine::Value();
        },
        [](const Engine::Value& value) -> std::optional<std::string> {
            auto material = value.To<std::shared_ptr<Engine::Material>>();
            // Tests the conversion first, then the pointer it holds. A material without a name
            // gives nullopt, since a name is the sole thing the text form can store.
            if (!material || !*material || (*material)->name().empty()) return std::nullopt;
            return (*material)->name();
        });
    Engine::PrefabJson::RegisterAssetType(
        Engine::Type::Of<Engine::Shader>(),
        [](const std::string& name) {
            auto shader = Engine::Shader::Find(name);
            return shader ? Engine::Value::From(shader) : Engine::Value();
        },
        [](const Engine::Value& value) -> std::optional<std::string> {
            auto shader = value.To<std::shared_ptr<Engine::Shader>>();
            if (!shader || !*shader) return std::nullopt;
            return (*shader)->name();
        });
}

namespace {
// The comma expression runs the registration during static initialisation and yields true; the
// variable exists just to trigger it.
[[maybe_unused]] const bool formsRegistered = (RenderContent::RegisterForms(), true);
} // namespace
